/*
 * Sums voices into a buffer of fixed length, then finishes it. Levels are not limited while
 * mixing, so Normalize belongs after the last voice and sets the final peak; Declick then fades
 * the ends.
 */
#include "tools/sound_gen/Track.h"

#include <algorithm>
#include <cmath>

namespace sound {

Track::Track(float seconds) : s_(static_cast<std::size_t>(std::max(seconds, 0.0f) * kSampleRate), 0.0f) {}

void Track::Add(const std::vector<float>& voice, float at, float gain) {
    const auto start = static_cast<std::size_t>(std::max(at, 0.0f) * kSampleRate);
    // Whatever runs past the end of the track is cut off.
    for (std::size_t i = 0; i < voice.size() && start + i < s_.size(); ++i) {
        s_[start + i] += voice[i] * gain;
    }
}

void Track::AddWrapped(const std::vector<float>& voice, float at, float gain) {
    if (s_.empty()) {
        return;
    }
    const auto start = static_cast<std::size_t>(std::max(at, 0.0f) * kSampleRate);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // In a 100-sample track, a 20-sample voice starting at 90 puts its last ten samples on 0
        // to 9.
        s_[(start + i) % s_.size()] += voice[i] * gain;
    }
}

void Track::Normalize(float peak) {
    float top = 0;
    for (float v : s_) {
        top = std::max(top, std::abs(v));
    }
    // A silent track has no peak to divide by and stays as it is.
    if (top > 0) {
        const float k = peak / top;
        for (float& v : s_) {
            v *= k;
        }
    }
}

void Track::Declick(float fadeIn, float fadeOut) {
    const auto in = std::min(static_cast<std::size_t>(fadeIn * kSampleRate), s_.size());
    const auto out = std::min(static_cast<std::size_t>(fadeOut * kSampleRate), s_.size());
    for (std::size_t i = 0; i < in; ++i) {
        // The first sample becomes exactly zero, as does the last one below.
        s_[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        s_[s_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

} // namespace sound
