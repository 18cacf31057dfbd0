#pragma once
// Instrument voices for the game's sounds. Each returns a mono voice at kSampleRate, starting at
// its onset and ending when it has died away; voices are mixed into a Track.

#include "tools/common/Random.h"

#include <vector>

namespace sound {

using Voice = std::vector<float>;

class Synth {
public:
    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteHz(float midi);

    // A card flicking across cloth: a band of noise round `pitch` Hz with a very fast decay, plus
    // a little low body.
    static Voice Flick(tools::Random& rng, float pitch, float seconds, float body);
    // A short soft tick for buttons.
    static Voice Click();
    // A struck bell or glass: inharmonic partials that fade at different rates.
    static Voice Bell(float hz, float seconds);
    // A wooden mallet note (marimba-like).
    static Voice Mallet(float hz, float seconds);
    // A brass note: a band-limited sawtooth whose brightness follows its loudness, with vibrato.
    static Voice Brass(float hz, float seconds, float vibratoCents);
    // A soft sustained pad of three slightly detuned voices.
    static Voice Pad(float hz, float seconds, float attack, float release);
    // Air rushing past: noise through a band-pass swept from f0 to f1 Hz.
    static Voice Whoosh(tools::Random& rng, float seconds, float f0, float f1, float q);
    // A low drum-like thump whose pitch drops as it sounds.
    static Voice Thump(float hz, float seconds);
    // A pure tone sliding from f0 to f1 Hz with a swell and vibrato.
    static Voice Glide(float f0, float f1, float seconds);
};

} // namespace sound
