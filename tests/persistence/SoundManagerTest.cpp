/*
 * Drives the sound service against a fake audio device that records requests instead of making
 * sound. The fixture writes a small file for each event and for the music, builds the service in a
 * scene and runs one frame so that its switches are available. Tests then call Play, Stop or a
 * switch and compare what the device was asked to play, which sources the service still lists and
 * what was logged. One-shots and loops sit in separate lists with different lifetimes, and a voice
 * ends only when it is stopped or a test finishes it.
 */
#include "PersistenceTestEnv.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "persistence/ButtonSound.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/PersistenceServices.h"
#include "persistence/SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using hearts::SoundManager;
using persistence_test::Env;
using persistence_test::WriteText;
using SoundType = SoundManager::SoundType;

// Records what is played; a voice plays until the test finishes it.
struct FakeAudioDevice : engine::AudioDevice {
    struct Voice {
        std::string path;
        float volume;
        bool loop;
        double delay;
    };
    // Entries stay after a voice stops, so a test can still read its settings; the playing set
    // alone tells whether it is live.
    std::map<int, Voice> voices;
    std::set<int> playing;
    std::vector<std::string> played; // clip file names in order
    // Raised before use, so the first voice is 1, and right after a Play this is the id of the
    // voice just started.
    int next = 0;

    int Play(const engine::AudioClip& clip, float volume, bool loop, double delay) override {
        voices[++next] = Voice{clip.path, volume, loop, delay};
        playing.insert(next);
        // Only the file name is kept, so expectations do not depend on the temporary folder: a
        // path ending in sounds/card_play.wav is recorded as card_play.wav.
        played.push_back(std::filesystem::path(clip.path).filename().string());
        return next;
    }
    // Stopping a voice that has already finished changes nothing, because erasing an absent key is
    // harmless.
    void Stop(int voice) override { playing.erase(voice); }
    void SetVolume(int voice, float volume) override { voices[voice].volume = volume; }
    bool IsPlaying(int voice) const override { return playing.count(voice) > 0; }
    // Ends looping voices as well; the service learns of it through IsPlaying.
    void FinishAll() { playing.clear(); }
};

struct SoundManagerTest : ::testing::Test {
    Env env;
    FakeAudioDevice device;
    engine::LogCapture log;
    // Built from env.folder, so env must stay declared above it.
    std::filesystem::path clips = env.folder / "sounds";

    SoundManagerTest() {
        // Installed before any service exists, so no source can start on another device.
        engine::AudioDevice::Install(&device);
        std::filesystem::create_directories(clips);
        for (std::string_view event : SoundManager::kSoundEvents) {
            // The content is not a playable sound; the fake device never decodes it. Naming each
            // file after its event lets a test work out the expected clip from the event.
            WriteText(clips / (std::string(event) + ".wav"), "RIFF");
        }
        WriteText(clips / "music.wav", "RIFF");
    }
    ~SoundManagerTest() override {
        // Members are destroyed only after this body, so leaving the world to env would let it
        // outlive the installed device.
        env.world.reset(); // sources stop while the device is still installed
        // Uninstalled before the fixture's members go, so no pointer to the destroyed fake
        // remains.
        engine::AudioDevice::Install(nullptr);
    }

    // The service as a scene builds it, after its first frame.
    SoundManager* Make() {
        SoundManager* sound = nullptr;
        {
            engine::World::BuildScope scope(*env.world);
            sound = env.world->CreateObject("sound")->AddComponent<SoundManager>();
            // Set inside the scope, so the folder is known before the service is awoken.
            sound->clipsFolder = clips;
        }
        env.Frame();
        return sound;
    }

    // Returns a reference into the shared settings record, so a change made through it reaches the
    // service without any call to the service.
    hearts::SoundSettings& Switches() {
        return hearts::GameplaySettingsManager::Instance()->GetSettings().SoundSettings();
    }
};

TEST_F(SoundManagerTest, EveryEventPlaysItsOwnClip) {
    SoundManager* sound = Make();
    ASSERT_EQ(sound->soundInfos.size(), SoundManager::kSoundEvents.size() + 1); // and the music
    for (std::string_view event : SoundManager::kSoundEvents) {
        SCOPED_TRACE(std::string(event));
        // Emptied for each event, so a size of 1 proves that a single Play starts exactly one
        // clip.
        device.played.clear();
        sound->Play(event);
        ASSERT_EQ(device.played.size(), 1u);
        EXPECT_EQ(device.played[0], std::string(event) + ".wav");
        EXPECT_FALSE(device.voices[device.next].loop);
        // The newest source is at the back. Sources of earlier events are still in the list, since
        // their voices never finish here and no frame runs.
        EXPECT_EQ(sound->PlayingAudioSources().back().audioSource->GetObject().Name(),
                  "sound_" + std::string(event));
    }
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SoundManagerTest, TheSoundSwitchDecidesTheNextPlay) {
    SoundManager* sound = Make();
    Switches().SetIsSoundEffectsOn(false); // the settings panel, on the shared record
    sound->Play("card_play");
    EXPECT_TRUE(device.played.empty());
    // A muted Play creates no source at all, rather than a silent one.
    EXPECT_TRUE(sound->PlayingAudioSources().empty());

    Switches().SetIsSoundEffectsOn(true);
    sound->Play("card_play");
    EXPECT_EQ(device.played, (std::vector<std::string>{"card_play.wav"}));
}

TEST_F(SoundManagerTest, UnknownEventsAndEarlyPlaysAreSilent) {
    SoundManager* early = nullptr;
    {
        engine::World::BuildScope scope(*env.world);
        early = env.world->CreateObject("sound")->AddComponent<SoundManager>();
        early->clipsFolder = clips;
    }
    early->Play("card_play"); // before its first frame: no switches yet
    EXPECT_TRUE(device.played.empty());
    EXPECT_EQ(log.errors(), 0);

    // The same instance is used again after its frame, so the silence below comes from the unknown
    // id and no longer from missing switches.
    env.Frame();
    early->Play("trumpet");
    EXPECT_TRUE(device.played.empty());
    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: trumpet"));
}

TEST_F(SoundManagerTest, OneShotsGoTheFrameAfterTheyFinishAndLoopsStayUntilStopped) {
    SoundManager* sound = Make();
    sound->Play("round_end");
    sound->Play("hearts_broken", true, 0);
    // The same event looped twice gives two separate sources, and the one Stop call below ends
    // both.
    sound->Play("hearts_broken", true, 0);
    env.Frame();
    // Only round_end counts here: its voice is still playing, so a frame alone does not remove it,
    // and the two loops are held in the other list.
    EXPECT_EQ(sound->PlayingAudioSources().size(), 1u);

    // The loops' voices end here too, yet both stay listed below, because a loop leaves by being
    // stopped and not by falling silent.
    device.FinishAll();
    env.Frame();
    EXPECT_TRUE(sound->PlayingAudioSources().empty());
    EXPECT_EQ(env.world->FindObject("sound/sound_round_end"), nullptr);
    EXPECT_EQ(sound->LoopingAudioSources().size(), 2u);

    sound->Stop("hearts_broken");
    // The list is emptied at once; the child objects are checked only after a further frame.
    EXPECT_TRUE(sound->LoopingAudioSources().empty());
    env.Frame();
    EXPECT_EQ(sound->GetObject().ChildCount(), 0);
}

TEST_F(SoundManagerTest, MusicStartsAndStopsWithItsSwitch) {
    SoundManager* sound = Make();
    // Off to begin with, so the music that starts next is due to the switch call.
    EXPECT_FALSE(Switches().isMusicOn);
    sound->SetSoundTypeOnOff(SoundType::Music, true);
    ASSERT_EQ(sound->LoopingAudioSources().size(), 1u);
    EXPECT_EQ(device.played, (std::vector<std::string>{"music.wav"}));
    EXPECT_TRUE(device.voices[device.next].loop);
    // The call also writes the shared record, so the settings and the sound agree.
    EXPECT_TRUE(Switches().isMusicOn);

    // Sound effects off stops effects only; the music plays on.
    sound->Play("card_move");
    sound->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    // Switching effects off ends card_move immediately, without waiting for its voice to finish or
    // for a frame.
    EXPECT_TRUE(sound->PlayingAudioSources().empty());
    EXPECT_EQ(sound->LoopingAudioSources().size(), 1u);

    sound->SetSoundTypeOnOff(SoundType::Music, true); // already on: nothing more starts
    EXPECT_EQ(sound->LoopingAudioSources().size(), 1u);

    sound->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_TRUE(sound->LoopingAudioSources().empty());
    // Checks the device as well as the list: both the effect and the music must really have been
    // stopped there.
    EXPECT_TRUE(device.playing.empty());
}

TEST_F(SoundManagerTest, AMissingClipIsSilentWithOneLogLine) {
    // Removed before the service is built, because the log line is expected from building it,
    // ahead of any Play.
    std::filesystem::remove(clips / "game_win.wav");
    SoundManager* sound = Make();
    EXPECT_TRUE(log.contains("game_win"));
    sound->Play("game_win");
    sound->Play("game_win");
    EXPECT_TRUE(device.played.empty());
    // A missing clip is reported below error level, and playing it twice does not raise that.
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SoundManagerTest, ButtonsAndTheMatchPlayThroughTheService) {
    // The returned pointer is not needed: the button and the match find the service on their own.
    Make();
    engine::Object* object = env.world->CreateObject("ok");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<hearts::ButtonSound>();
    button->Press();
    EXPECT_EQ(device.played, (std::vector<std::string>{"button_click.wav"}));

    hearts::PersistenceServices services;
    auto installed = services.Install();
    hearts::GameServices::Sound().Play("shoot_the_moon");
    // The button's click is still first in the list, so the match's sound is looked for at the
    // back.
    EXPECT_EQ(device.played.back(), "shoot_the_moon.wav");
}

// Buttons and toggles both click, whichever component the scene added first.
TEST_F(SoundManagerTest, EveryControlClicksWhateverTheOrderItsComponentsWereAdded) {
    Make();
    struct Case {
        const char* name;
        bool toggle;
        bool soundFirst;
    };
    // Covers all four combinations of control kind and order of adding.
    for (const Case& c : {Case{"button", false, false}, Case{"button, sound first", false, true},
                          Case{"toggle", true, false}, Case{"toggle, sound first", true, true}}) {
        device.played.clear();
        engine::Selectable* control = nullptr;
        {
            // Neither component is awoken until the scope closes, so a ButtonSound added first
            // awakens with its control already on the object.
            engine::World::BuildScope scope(*env.world);
            engine::Object* object = env.world->CreateObject(c.name);
            if (c.soundFirst) {
                object->AddComponent<hearts::ButtonSound>();
            }
            // The cast gives the two branches a common type, since a Toggle pointer and a Button
            // pointer do not convert to each other.
            control = c.toggle ? static_cast<engine::Selectable*>(object->AddComponent<engine::Toggle>())
                               : object->AddComponent<engine::Button>();
            if (!c.soundFirst) {
                object->AddComponent<hearts::ButtonSound>();
            }
        }
        control->Press();
        // Comparing the whole list also catches a control that clicks twice.
        EXPECT_EQ(device.played, (std::vector<std::string>{"button_click.wav"})) << c.name;
    }
}

} // namespace
