/*
 * Turns named sound events into playing audio sources. A table with one row per event is built on
 * awake unless rows are already there; Play looks up the row, puts an audio source on a new object
 * and files it in the one-shot or the looping list. Update clears finished one-shots, while
 * looping sounds stay until they are stopped. Play stays silent as long as there are no settings,
 * which Start fetches if none were set before.
 */
#include "persistence/SoundManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "persistence/GameplaySettingsManager.h"

#include <system_error>

namespace hearts {

namespace {

// Created on first use, so the folder can be set before any service exists. It starts out empty,
// which leaves every row without a clip.
std::filesystem::path& defaultFolder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

void SoundManager::SetDefaultClipsFolder(std::filesystem::path folder) {
    defaultFolder() = std::move(folder);
}

const std::filesystem::path& SoundManager::DefaultClipsFolder() {
    return defaultFolder();
}

std::vector<SoundManager::SoundInfo> SoundManager::BuildSoundTable(const std::filesystem::path& folder) {
    std::vector<SoundInfo> table;
    table.reserve(kSoundEvents.size() + 1);
    std::vector<std::string_view> names(kSoundEvents.begin(), kSoundEvents.end());
    names.push_back(kMusicEvent);
    for (std::string_view event : names) {
        SoundInfo row;
        row.soundEvent = std::string(event);
        if (event == kMusicEvent) {
            row.type = SoundType::Music;
            row.playAndLoopOnStart = true;
        }
        std::filesystem::path file = folder / (row.soundEvent + ".wav");
        std::error_code ec;
        // Without the check for an empty folder, the bare file name would be looked up in the
        // working directory. A row with no file is still added, so Play can tell a silent event
        // from an unknown one.
        if (!folder.empty() && std::filesystem::is_regular_file(file, ec)) {
            row.audioClip =
                std::make_shared<engine::AudioClip>(engine::AudioClip{row.soundEvent, file.string()});
        } else {
            engine::Log::info("[SoundManager] No clip for \"" + row.soundEvent + "\" at " + file.string() +
                              "; it stays silent.");
        }
        table.push_back(std::move(row));
    }
    return table;
}

void SoundManager::OnAwake() {
    if (soundInfos.empty()) {
        soundInfos = BuildSoundTable(clipsFolder.empty() ? DefaultClipsFolder() : clipsFolder);
    }
}

void SoundManager::Start() {
    if (!settings) {
        // No service is handed out while the app quits; settings then stays null and Play does
        // nothing.
        if (GameplaySettingsManager* gameplay = GameplaySettingsManager::Instance()) {
            settings = gameplay->GetSettings().SoundSettingsPtr();
        }
    }
}

const SoundManager::SoundInfo* SoundManager::Find(std::string_view se) const {
    for (const SoundInfo& row : soundInfos) {
        if (row.soundEvent == se) {
            return &row;
        }
    }
    return nullptr;
}

void SoundManager::Play(std::string_view se, bool loop, float playDelay) {
    const SoundInfo* row = Find(se);
    if (!row) {
        engine::Log::error("[SoundManager] There is no Sound Info with the given id: " + std::string(se));
        return;
    }
    // The switch checked here is the one for sound effects; a music row passes whatever isMusicOn
    // says.
    if (!settings || (row->type == SoundType::SoundEffect && !settings->isSoundEffectsOn)) {
        return;
    }
    if (!row->audioClip) {
        return; // its missing file was reported when the table was built
    }
    engine::Object* object = GetWorld().CreateObject("sound_" + std::string(se), &GetObject());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = row->audioClip;
    source->loop = loop;
    source->volume = row->clipVolume;
    if (playDelay > 0) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    (loop ? loopingAudioSources : playingAudioSources).push_back(PlayingSound{*row, source});
}

void SoundManager::Update() {
    std::erase_if(playingAudioSources, [this](const PlayingSound& playing) {
        // A null handle means the source is already gone, so its entry is dropped with nothing
        // left to destroy.
        engine::AudioSource* source = playing.audioSource.Get();
        if (source && source->IsPlaying()) {
            return false;
        }
        if (source) {
            GetWorld().Destroy(&source->GetObject());
        }
        return true;
    });
}

// Stops, destroys and unlists each match in one pass over both lists, so Update does not meet
// these sources again.
template <class Match>
void SoundManager::StopWhere(Match match) {
    auto stop = [&](std::vector<PlayingSound>& list) {
        std::erase_if(list, [&](const PlayingSound& playing) {
            if (!match(playing.soundInfo)) {
                return false;
            }
            if (engine::AudioSource* source = playing.audioSource.Get()) {
                source->Stop();
                GetWorld().Destroy(&source->GetObject());
            }
            return true;
        });
    };
    stop(playingAudioSources);
    stop(loopingAudioSources);
}

void SoundManager::Stop(std::string_view soundEvent) {
    StopWhere([soundEvent](const SoundInfo& row) { return row.soundEvent == soundEvent; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([type](const SoundInfo& row) { return row.type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    if (!settings) {
        return;
    }
    bool& flag = type == SoundType::Music ? settings->isMusicOn : settings->isSoundEffectsOn;
    // Turning music on twice would otherwise start a second looping copy over the first.
    if (flag == isOn) {
        return;
    }
    // Set before the loop below, because Play reads the sound effects flag and would refuse those
    // rows while it is still off.
    flag = isOn;
    if (isOn) {
        for (const SoundInfo& row : soundInfos) {
            if (row.type == type && row.playAndLoopOnStart) {
                Play(row.soundEvent, true, 0);
            }
        }
    } else {
        Stop(type);
    }
}

} // namespace hearts
