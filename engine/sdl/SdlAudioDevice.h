#pragma once
// Sound through SDL_mixer for every AudioSource: one-shot and looping voices, volume, a start delay,
// and whether a voice is still playing. Each sound file is loaded once and shared.
//
// When no audio device can be opened the device stays silent: Play returns 0 and nothing plays.
// A delayed voice counts as playing from the moment it is asked for; it starts when Update() (called
// once a frame by the platform) finds its time has come. Voices are numbered from 1 and never reused,
// so a stale number reads as not playing once its channel has gone to another sound.

#include "engine/AudioSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlContext;

class SdlAudioDevice : public AudioDevice {
public:
    // Never null; silent when there is no audio device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    bool IsOpen() const { return open_; }

    int Play(const AudioClip& clip, float volume, bool loop, double delaySeconds) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    // Starts the delayed voices that are due.
    void Update();
    // Seconds until the next delayed voice is due to start (infinity while none waits).
    double SecondsToNextStart() const;

private:
    SdlAudioDevice();
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        int channel = -1; // -1 while waiting for its delay
        float volume = 1;
        bool loop = false;
        std::uint64_t startAt = 0; // SDL ticks
    };
    Mix_Chunk* Load(const std::string& path);
    bool Start(int id, Voice& v);

    std::unique_ptr<SdlContext> context_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, Voice> voices_;
    std::vector<int> channelVoice_; // the voice each channel last started
    int nextVoice_ = 1;
};

} // namespace engine
