#pragma once
// Sound playback as components see it. An AudioSource plays one clip (a sound file) once or looping,
// at a volume, optionally after a delay. The sound itself is made by the current AudioDevice: silent
// by default and headless, SDL_mixer in a window (engine/sdl).

#include "engine/Component.h"

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    std::string path; // a WAV/OGG file
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The device behind every AudioSource. Voices are numbered by the device; 0 means none.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Play(const AudioClip& clip, float volume, bool loop, double delaySeconds) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    static AudioDevice& Current();
    // Installs a device (nullptr: back to silence). The caller keeps it alive while installed.
    static void Install(AudioDevice* device);
};

// Plays nothing (headless runs and machines without an audio device).
class SilentAudioDevice : public AudioDevice {
public:
    int Play(const AudioClip&, float, bool, double) override { return 0; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    void Play();
    void PlayDelayed(double seconds);
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

protected:
    void OnDisable() override { Stop(); }

private:
    int voice_ = 0;
};

} // namespace engine
