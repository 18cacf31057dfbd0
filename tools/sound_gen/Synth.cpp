/*
 * Builds each voice sample by sample from sines, filtered noise or both, shaped by an envelope.
 * Strike serves struck sounds and Swell held ones, while Partials does the whole job for Bell and
 * the tonal part of Mallet. Where pitch moves, the code adds up phase step by step, because sin(2
 * * pi * f * t) with a changing f would jump. Flick and Whoosh draw from the caller's generator,
 * so their order and lengths affect whatever is drawn next.
 */
#include "tools/sound_gen/Synth.h"

#include "tools/sound_gen/Biquad.h"
#include "tools/sound_gen/Track.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(kSampleRate);

// Rounds down to whole samples; a negative length gives an empty voice.
std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kRate);
}

float Time(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// Linear rise over `attack` seconds, then exponential fall with time constant `tau`.
float Strike(float t, float attack, float tau) {
    // With a zero attack this branch is never taken for t >= 0, so nothing divides by zero.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// Attack, hold at `sustain` and release over the last `release` seconds.
float Swell(float t, float seconds, float attack, float release, float sustain = 1.0f) {
    float e = sustain;
    // A quarter sine reaches exactly 1 at t == attack, so it meets the hold level without a step.
    if (t < attack) {
        e = sustain * std::sin(static_cast<float>(kTwoPi) * 0.25f * t / attack);
    }
    const float tail = seconds - t;
    // The release multiplies the level instead of replacing it, so a voice too short for both
    // ramps still fades towards zero.
    if (tail < release) {
        e *= std::max(tail, 0.0f) / release;
    }
    return e;
}

struct Partial {
    float ratio, amp, decay; // decay as a fraction of the voice's length
};

// Sums one decaying sine per partial. Amplitudes are not scaled to a common peak, so the result
// may exceed 1 until the track is normalized.
Voice Partials(float hz, float seconds, float attack, std::initializer_list<Partial> partials) {
    Voice v(Frames(seconds));
    for (const Partial& p : partials) {
        const double step = kTwoPi * hz * p.ratio / kRate;
        // A partial close to or above half the sample rate would fold back as a false lower tone,
        // so it is dropped.
        if (hz * p.ratio >= kRate * 0.45f) {
            continue;
        }
        double phase = 0;
        // A 1.2 s bell gives its fundamental (decay 0.4) a time constant of 0.48 s, but its top
        // partial (0.05) just 0.06 s.
        const float tau = seconds * p.decay;
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] += p.amp * Strike(Time(i), attack, tau) * static_cast<float>(std::sin(phase));
            phase += step;
        }
    }
    return v;
}

} // namespace

float Synth::NoteHz(float midi) {
    // Twelve steps double the frequency: 81 gives 880 Hz, 60 about 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Voice Synth::Flick(tools::Random& rng, float pitch, float seconds, float body) {
    Voice v(Frames(seconds));
    Biquad hp = Biquad::HighPass(500, 0.7f, kRate);
    Biquad bp = Biquad::BandPass(pitch, 0.8f, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = Time(i);
        const float noise = bp.Process(hp.Process(rng.Signed()));
        // A fifth of the length as time constant leaves under 1% of the noise at the end.
        const float env = Strike(t, 0.0015f, seconds / 5);
        // The body thump sinks in pitch as the card lands.
        const float thump = static_cast<float>(std::sin(phase)) * std::exp(-t / 0.012f) * body;
        // The thump starts at 220 Hz and sinks towards 130 Hz.
        phase += kTwoPi * (130.0 + 90.0 * std::exp(-t / 0.01)) / kRate;
        v[i] = noise * env * 2.2f + thump;
    }
    return v;
}

Voice Synth::Click() {
    // A local generator with a fixed seed makes every click identical.
    tools::Random rng(99);
    Voice v(Frames(0.035f));
    Biquad hp = Biquad::HighPass(3000, 0.7f, kRate);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = Time(i);
        v[i] = 0.8f * std::sin(static_cast<float>(kTwoPi) * 1900.0f * t) * std::exp(-t / 0.004f) +
               0.45f * std::sin(static_cast<float>(kTwoPi) * 950.0f * t) * std::exp(-t / 0.008f) +
               0.3f * hp.Process(rng.Signed()) * std::exp(-t / 0.0015f);
    }
    return v;
}

Voice Synth::Bell(float hz, float seconds) {
    return Partials(hz, seconds, 0.002f,
                    {{1.0f, 1.0f, 0.4f},
                     {2.0f, 0.45f, 0.25f},
                     {2.76f, 0.35f, 0.16f},
                     {4.07f, 0.18f, 0.11f},
                     {5.4f, 0.12f, 0.08f},
                     {6.8f, 0.06f, 0.05f}});
}

Voice Synth::Mallet(float hz, float seconds) {
    Voice v =
        Partials(hz, seconds, 0.003f, {{1.0f, 1.0f, 0.3f}, {3.93f, 0.22f, 0.07f}, {9.2f, 0.06f, 0.03f}});
    // The soft knock of the mallet.
    tools::Random rng(static_cast<std::uint64_t>(hz * 10));
    // The knock sits an octave above the note. Its noise is seeded from the pitch, so a repeated
    // note sounds the same wherever it is used.
    Biquad bp = Biquad::BandPass(hz * 2, 1.5f, kRate);
    // Twenty milliseconds is five time constants, after which the knock is inaudible; the minimum
    // guards voices shorter than that.
    for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), Frames(0.02f)); ++i) {
        v[i] += 0.25f * bp.Process(rng.Signed()) * std::exp(-Time(i) / 0.004f);
    }
    return v;
}

Voice Synth::Brass(float hz, float seconds, float vibratoCents) {
    Voice v(Frames(seconds));
    // Harmonics stop at about 7 kHz: 26 of them for 261.6 Hz, and at least one for very high
    // notes. hz must be above zero.
    const int harmonics = std::max(1, static_cast<int>(7000.0f / hz));
    std::vector<double> phase(static_cast<std::size_t>(harmonics), 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = Time(i);
        // Short notes release over 40% of their length, so 0.16 s gets 0.064 s, and long ones over
        // 0.12 s.
        const float env = Swell(t, seconds, 0.035f, std::min(0.12f, seconds * 0.4f), 1.0f) *
                          (0.82f + 0.18f * std::exp(-t / 0.08f));
        // Vibrato grows in after the attack.
        const float vib =
            vibratoCents * std::min(t / 0.25f, 1.0f) * std::sin(static_cast<float>(kTwoPi) * 5.5f * t);
        // 1200 cents make an octave, so a depth of 12 moves the pitch by about 0.7% either way.
        const double f = hz * std::pow(2.0, vib / 1200.0);
        const float bright = 1.0f + 9.0f * env;
        float s = 0;
        for (int k = 1; k <= harmonics; ++k) {
            // Louder means slower roll-off: the second harmonic weighs 0.18 at env 0 and would
            // reach 0.45 at env 1.
            const float amp = std::exp(-static_cast<float>(k - 1) / bright) / static_cast<float>(k);
            double& ph = phase[static_cast<std::size_t>(k - 1)];
            s += amp * static_cast<float>(std::sin(ph));
            ph += kTwoPi * f * k / kRate;
        }
        v[i] = s * env;
    }
    return v;
}

Voice Synth::Pad(float hz, float seconds, float attack, float release) {
    Voice v(Frames(seconds));
    const float detune[3] = {-7.0f, 0.0f, 6.0f};
    for (float cents : detune) {
        // At 440 Hz the three voices lie near 438.2, 440 and 441.5 Hz; the uneven gaps make the
        // beating irregular.
        const double step = kTwoPi * hz * std::pow(2.0, cents / 1200.0) / kRate;
        double phase = cents; // different start phases keep the voices from beating in step
        for (std::size_t i = 0; i < v.size(); ++i) {
            const float s =
                static_cast<float>(std::sin(phase) + std::sin(3 * phase) / 9.0 + std::sin(2 * phase) / 6.0);
            v[i] += s * Swell(Time(i), seconds, attack, release) / 3.0f;
            phase += step;
        }
    }
    return v;
}

Voice Synth::Whoosh(tools::Random& rng, float seconds, float f0, float f1, float q) {
    Voice v(Frames(seconds));
    Biquad bp = Biquad::BandPass(f0, q, kRate);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(v.size());
        // Redesigning every 32 samples saves work, and Retune keeps the filter's history, which a
        // fresh filter would lose with a click.
        if (i % 32 == 0) {
            // The sweep moves by equal ratios: from 250 to 5000 Hz it passes about 1118 Hz
            // halfway.
            bp.Retune(Biquad::BandPass(f0 * std::pow(f1 / f0, u), q, kRate));
        }
        // u stays below 1, so the sine is never negative, which pow with 1.5 would turn into NaN.
        const float env = std::pow(std::sin(static_cast<float>(kTwoPi) * 0.5f * u), 1.5f);
        v[i] = bp.Process(rng.Signed()) * env;
    }
    return v;
}

Voice Synth::Thump(float hz, float seconds) {
    Voice v(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = Time(i);
        v[i] = static_cast<float>(std::sin(phase)) * Strike(t, 0.002f, seconds / 4);
        // Starts at 2.2 times hz and settles on hz within roughly a tenth of a second.
        phase += kTwoPi * hz * (1.0 + 1.2 * std::exp(-t / 0.03)) / kRate;
    }
    return v;
}

Voice Synth::Glide(float f0, float f1, float seconds) {
    Voice v(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = Time(i), u = t / seconds;
        // Equal ratios again, so a two-octave slide is one octave up at half time, with a 0.6%
        // wobble on top.
        const float f =
            f0 * std::pow(f1 / f0, u) * (1.0f + 0.006f * std::sin(static_cast<float>(kTwoPi) * 6.0f * t));
        v[i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase)) *
               Swell(t, seconds, 0.08f, seconds * 0.3f);
        phase += kTwoPi * f / kRate;
    }
    return v;
}

} // namespace sound
