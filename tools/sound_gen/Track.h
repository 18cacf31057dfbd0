#pragma once
// A mono sound being assembled: voices are mixed in at given times, then the whole is levelled.

#include <vector>

namespace sound {

constexpr int kSampleRate = 44100;

class Track {
public:
    explicit Track(float seconds);

    // Mixes `voice` in, starting `at` seconds from the start; what runs past the end is dropped.
    void Add(const std::vector<float>& voice, float at, float gain = 1.0f);
    // The same, but what runs past the end comes round to the start: a track made this way
    // loops without a seam.
    void AddWrapped(const std::vector<float>& voice, float at, float gain = 1.0f);

    // Scales so that the loudest sample is `peak`.
    void Normalize(float peak);
    // Short fades at both ends so the sound starts and stops without a click.
    void Declick(float fadeIn = 0.002f, float fadeOut = 0.01f);

    const std::vector<float>& Samples() const { return s_; }
    float Seconds() const { return static_cast<float>(s_.size()) / kSampleRate; }

private:
    std::vector<float> s_;
};

} // namespace sound
