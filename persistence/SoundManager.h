#pragma once
// The sound service: plays sound events by name from its table, one audio source per play.
//
// Ownership: every play creates an object "sound_<event>" under the service's own object, holding one
// AudioSource. One-shot sources are destroyed in the first frame after they stop playing; looping ones
// live until Stop(). Destroying the service destroys its children, so every source goes with it.
// The switches are the SoundSettings object of the gameplay settings record, shared by reference: a
// change made by the settings panel counts for the next play without telling this service.

#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/Singleton.h"
#include "persistence/SoundSettings.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hearts {

class SoundManager : public Singleton<SoundManager>, public ILocalSingleton {
public:
    using Settings = SoundSettings;

    enum class SoundType : int { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string soundEvent;
        engine::AudioClipPtr audioClip; // null: the event is known but silent
        SoundType type = SoundType::SoundEffect;
        bool playAndLoopOnStart = false;
        float clipVolume = 1;
    };

    struct PlayingSound {
        SoundInfo soundInfo; // a copy of the row, so the table may change while it plays
        engine::Ref<engine::AudioSource> audioSource;
    };

    // Every sound event the game plays.
    static constexpr std::array<std::string_view, 12> kSoundEvents{
        "button_click",    "card_move",     "card_play",         "pass_cards",
        "show_pass_panel", "hearts_broken", "play_queen_spades", "play_jack_diamonds",
        "shoot_the_moon",  "round_end",     "game_win",          "game_lose"};

    // The music track: a looping row started when music is switched on (SetSoundTypeOnOff).
    static constexpr std::string_view kMusicEvent = "music";

    // The table: a one-shot sound effect per event and the music row, each clip "<folder>/<name>.wav".
    // A missing file leaves that row silent, with one line in the debug log.
    static std::vector<SoundInfo> BuildSoundTable(const std::filesystem::path& folder);

    // Where a service made on demand (with no table set) finds its clips; set once by the app.
    static void SetDefaultClipsFolder(std::filesystem::path folder);
    static const std::filesystem::path& DefaultClipsFolder();

    // Scene-set. When soundInfos is empty on creation, the table is built from clipsFolder (or, when
    // that is empty too, from the default clips folder).
    std::vector<SoundInfo> soundInfos;
    std::filesystem::path clipsFolder;

    void Play(std::string_view se) { Play(se, false, 0); }
    void Play(std::string_view se, bool loop, float playDelay);
    void Stop(std::string_view soundEvent);
    void Stop(SoundType type);
    void SetSoundTypeOnOff(SoundType type, bool isOn);

    // The switches in use; null before the first frame. SetSettings lets a scene or test give them
    // before then (the first frame then keeps them).
    const std::shared_ptr<Settings>& GetSettings() const { return settings; }
    void SetSettings(std::shared_ptr<Settings> value) { settings = std::move(value); }

    const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources; }
    const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources; }
    // A sound ends on the audio device's own time: watched frame by frame while one plays.
    engine::FrameWake NextFrameWake() const override {
        return playingAudioSources.empty() ? engine::FrameWake::Idle() : engine::FrameWake::EveryFrame();
    }

protected:
    void OnAwake() override;
    void Start() override;
    void Update() override;

private:
    const SoundInfo* Find(std::string_view se) const;
    template <class Match>
    void StopWhere(Match match);

    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;
    std::shared_ptr<Settings> settings;
};

} // namespace hearts
