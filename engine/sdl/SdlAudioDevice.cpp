/*
 * Maps voice numbers to mixer channels and plays clips on them. Play fetches the chunk from the
 * cache, then either starts it at once or leaves the voice in voices_ with a start time, and
 * Update starts it when that time has come. The mixer hands a finished channel to the next sound,
 * so channelVoice_ notes which voice last started on a channel, and IsPlaying trusts a voice's
 * channel only while that note still names it.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr int kChannels = 32;
// Turns a volume of 0 to 1 into the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped first and
// gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : context_(std::make_unique<SdlContext>(SDL_INIT_AUDIO)) {
    if (!context_->ok()) {
        Log::info("no audio device: sound is off");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no audio device: sound is off (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        // Channels stop before their chunks are freed, because a playing channel still reads the
        // samples. context_ is a member and goes after this body, so SDL's audio outlives the
        // mixer.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) {
            if (chunk) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
}

Mix_Chunk* SdlAudioDevice::Load(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::warning("sound " + path + " could not be loaded: " + Mix_GetError());
    }
    // A failed load is kept as null too: the warning comes once per path, and later calls return
    // null without trying the file again.
    chunks_.emplace(path, chunk);
    return chunk;
}

bool SdlAudioDevice::Start(int id, Voice& v) {
    const int channel = Mix_PlayChannel(-1, v.chunk, v.loop ? -1 : 0);
    if (channel < 0) {
        return false; // every channel busy: the sound is dropped
    }
    v.channel = channel;
    Mix_Volume(channel, MixVolume(v.volume));
    if (channel >= static_cast<int>(channelVoice_.size())) {
        channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
    }
    // Takes the channel over from the voice that had it before, whose IsPlaying turns false from
    // here on.
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return true;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop, double delaySeconds) {
    if (!open_ || clip.path.empty()) {
        return 0;
    }
    Mix_Chunk* chunk = Load(clip.path);
    if (!chunk) {
        return 0;
    }
    // Finished voices are forgotten here, so the table stays as small as what is playing.
    std::erase_if(voices_, [this](const auto& kv) { return kv.second.channel >= 0 && !IsPlaying(kv.first); });
    const int id = nextVoice_++;
    Voice v;
    v.chunk = chunk;
    v.volume = volume;
    v.loop = loop;
    if (delaySeconds > 0) {
        // SDL ticks are milliseconds: a delay of 0.25 s is due 250 ticks from now. Until then
        // channel stays -1, which marks the voice as waiting.
        v.startAt = SDL_GetTicks64() + static_cast<std::uint64_t>(std::llround(delaySeconds * 1000));
        voices_.emplace(id, v);
        return id;
    }
    if (!Start(id, v)) {
        return 0;
    }
    voices_.emplace(id, v);
    return id;
}

void SdlAudioDevice::Update() {
    if (!open_) {
        return;
    }
    const std::uint64_t now = SDL_GetTicks64();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Start writes the channel into the stored voice. One that finds no free channel is
        // erased, not tried again.
        if (v.channel < 0 && v.startAt <= now && !Start(it->first, v)) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

double SdlAudioDevice::SecondsToNextStart() const {
    double seconds = std::numeric_limits<double>::infinity();
    const std::uint64_t now = SDL_GetTicks64();
    for (const auto& [id, v] : voices_) {
        if (v.channel < 0) {
            // An overdue voice gives 0, so the caller does not sleep past it.
            seconds = std::min(seconds, v.startAt > now ? static_cast<double>(v.startAt - now) / 1000 : 0.0);
        }
    }
    return seconds;
}

void SdlAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    // IsPlaying also checks who owns the channel, so stopping an old voice cannot cut off the
    // sound that followed it there.
    if (IsPlaying(voice) && it->second.channel >= 0) {
        Mix_HaltChannel(it->second.channel);
    }
    voices_.erase(it);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    // Stored even while the voice waits, because Start sets the channel's volume from it.
    it->second.volume = volume;
    if (it->second.channel >= 0 && IsPlaying(voice)) {
        Mix_Volume(it->second.channel, MixVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return false;
    }
    const Voice& v = it->second;
    if (v.channel < 0) {
        return true; // waiting for its delay
    }
    return channelVoice_[static_cast<std::size_t>(v.channel)] == voice && Mix_Playing(v.channel) != 0;
}

} // namespace engine
