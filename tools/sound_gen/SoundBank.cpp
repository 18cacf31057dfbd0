#include "tools/sound_gen/SoundBank.h"

#include "tools/common/Random.h"
#include "tools/sound_gen/Synth.h"

#include <cmath>

namespace sound {

namespace {

float Hz(float midi) {
    return Synth::NoteHz(midi);
}

// MIDI numbers of the notes used below.
constexpr float G2 = 43, A2 = 45, C3 = 48, D3 = 50, F3 = 53, A3 = 57;
constexpr float C4 = 60, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71, Fs4 = 66;
constexpr float C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
constexpr float C6 = 84, E6 = 88, Gs6 = 92, B6 = 95, E7 = 100;

} // namespace

std::vector<SoundBank::Entry> SoundBank::All() {
    return {
        {"button_click", ButtonClick},
        {"card_move", CardMove},
        {"card_play", CardPlay},
        {"pass_cards", PassCards},
        {"show_pass_panel", ShowPassPanel},
        {"hearts_broken", HeartsBroken},
        {"play_queen_spades", QueenOfSpades},
        {"play_jack_diamonds", JackOfDiamonds},
        {"shoot_the_moon", ShootTheMoon},
        {"round_end", RoundEnd},
        {"game_win", GameWin},
        {"game_lose", GameLose},
        {"music", Music},
    };
}

Track SoundBank::CardMove() {
    tools::Random rng(1);
    Track t(0.07f);
    t.Add(Synth::Flick(rng, 3800, 0.06f, 0.05f), 0);
    t.Normalize(0.45f);
    t.Declick(0.0005f);
    return t;
}

Track SoundBank::CardPlay() {
    tools::Random rng(2);
    Track t(0.12f);
    t.Add(Synth::Flick(rng, 2600, 0.1f, 0.25f), 0);
    t.Add(Synth::Flick(rng, 5200, 0.03f, 0.0f), 0.004f, 0.4f);
    t.Normalize(0.7f);
    t.Declick(0.0005f);
    return t;
}

Track SoundBank::PassCards() {
    // A quick run of flicks, like cards dealt from the hand one after another.
    tools::Random rng(3);
    Track t(0.42f);
    float at = 0;
    for (int i = 0; i < 5; ++i) {
        const float pitch = rng.Range(2600, 4200);
        t.Add(Synth::Flick(rng, pitch, rng.Range(0.05f, 0.075f), 0.12f), at, rng.Range(0.7f, 1.0f));
        at += rng.Range(0.055f, 0.075f);
    }
    t.Normalize(0.6f);
    t.Declick(0.0005f);
    return t;
}

Track SoundBank::ShowPassPanel() {
    tools::Random rng(4);
    Track t(0.4f);
    t.Add(Synth::Whoosh(rng, 0.3f, 500, 2400, 1.4f), 0, 1.0f);
    t.Add(Synth::Mallet(Hz(A5), 0.25f), 0.13f, 0.25f);
    t.Add(Synth::Mallet(Hz(E6), 0.2f), 0.19f, 0.18f);
    t.Normalize(0.5f);
    t.Declick();
    return t;
}

Track SoundBank::HeartsBroken() {
    // A glassy chime: two bell strokes a fifth apart over a short crackle.
    tools::Random rng(5);
    Track t(1.4f);
    t.Add(Synth::Flick(rng, 6000, 0.05f, 0.0f), 0, 0.35f);
    t.Add(Synth::Flick(rng, 4500, 0.04f, 0.0f), 0.03f, 0.25f);
    t.Add(Synth::Bell(Hz(E6), 1.2f), 0.01f, 0.6f);
    t.Add(Synth::Bell(Hz(B5), 1.1f), 0.13f, 0.5f);
    t.Add(Synth::Bell(Hz(E5), 1.0f), 0.25f, 0.35f);
    t.Normalize(0.7f);
    t.Declick(0.001f, 0.1f);
    return t;
}

Track SoundBank::QueenOfSpades() {
    // A dark sting: low minor brass chord over a drum thump.
    Track t(1.2f);
    t.Add(Synth::Thump(Hz(D3) / 2, 0.6f), 0, 0.9f);
    for (float n : {D3, F3, A3}) {
        t.Add(Synth::Brass(Hz(n), 1.05f, 12), 0.02f, 0.28f);
    }
    t.Add(Synth::Brass(Hz(D3 - 12), 1.05f, 0), 0.02f, 0.25f);
    t.Normalize(0.75f);
    t.Declick(0.001f, 0.12f);
    return t;
}

Track SoundBank::JackOfDiamonds() {
    // A bright rising sparkle: a quick arpeggio of bell notes.
    Track t(0.9f);
    float at = 0;
    for (float n : {E6, Gs6, B6, E7}) {
        t.Add(Synth::Bell(Hz(n), 0.6f), at, 0.4f);
        t.Add(Synth::Mallet(Hz(n - 12), 0.3f), at, 0.3f);
        at += 0.06f;
    }
    t.Normalize(0.6f);
    t.Declick(0.001f, 0.08f);
    return t;
}

Track SoundBank::ShootTheMoon() {
    // A rising whoosh into a shimmering chord.
    tools::Random rng(8);
    Track t(1.9f);
    t.Add(Synth::Whoosh(rng, 1.0f, 250, 5000, 1.2f), 0, 1.0f);
    t.Add(Synth::Glide(Hz(C4), Hz(C6), 1.0f), 0.05f, 0.25f);
    float at = 0.85f;
    for (float n : {C6, E6, 91.0f, 96.0f}) { // C E G C
        t.Add(Synth::Bell(Hz(n), 1.0f), at, 0.3f);
        at += 0.05f;
    }
    t.Add(Synth::Pad(Hz(C5), 1.0f, 0.05f, 0.6f), 0.85f, 0.25f);
    t.Add(Synth::Pad(Hz(G5), 1.0f, 0.05f, 0.6f), 0.85f, 0.2f);
    t.Normalize(0.7f);
    t.Declick(0.002f, 0.1f);
    return t;
}

Track SoundBank::RoundEnd() {
    // A friendly four-note figure and a soft closing chord.
    Track t(1.5f);
    const float notes[] = {C5, E5, G5, E5, C6};
    const float times[] = {0.0f, 0.11f, 0.22f, 0.33f, 0.46f};
    for (int i = 0; i < 5; ++i) {
        t.Add(Synth::Mallet(Hz(notes[i]), i == 4 ? 0.9f : 0.45f), times[i], i == 4 ? 0.55f : 0.45f);
    }
    for (float n : {C4, E4, G4}) {
        t.Add(Synth::Pad(Hz(n), 1.0f, 0.06f, 0.5f), 0.46f, 0.15f);
    }
    t.Normalize(0.65f);
    t.Declick(0.001f, 0.1f);
    return t;
}

Track SoundBank::GameWin() {
    // Fanfare: a rising triplet call, then the full major chord held with vibrato.
    Track t(2.1f);
    const float call[] = {G4, C5, E5};
    for (int i = 0; i < 3; ++i) {
        t.Add(Synth::Brass(Hz(call[i]), 0.16f, 0), static_cast<float>(i) * 0.13f, 0.35f);
    }
    t.Add(Synth::Brass(Hz(G5), 0.3f, 0), 0.39f, 0.35f);
    for (float n : {C5, E5, G5, C6}) {
        t.Add(Synth::Brass(Hz(n), 1.35f, 14), 0.7f, 0.22f);
    }
    t.Add(Synth::Brass(Hz(C4), 1.35f, 0), 0.7f, 0.2f);
    t.Add(Synth::Thump(Hz(C3), 0.5f), 0.7f, 0.35f);
    for (float n : {C6, E6, 91.0f}) {
        t.Add(Synth::Bell(Hz(n), 1.2f), 0.72f, 0.08f);
    }
    t.Normalize(0.8f);
    t.Declick(0.001f, 0.15f);
    return t;
}

Track SoundBank::GameLose() {
    // The sad trombone of card games: a slow chromatic fall, the last note held and wavering.
    Track t(2.0f);
    const float notes[] = {G4, Fs4, F4};
    for (int i = 0; i < 3; ++i) {
        t.Add(Synth::Brass(Hz(notes[i] - 12), 0.4f, 6), static_cast<float>(i) * 0.42f, 0.5f);
    }
    t.Add(Synth::Brass(Hz(E4 - 12), 0.85f, 35), 1.26f, 0.55f);
    t.Add(Synth::Pad(Hz(C3), 1.1f, 0.3f, 0.5f), 0.9f, 0.15f);
    t.Normalize(0.7f);
    t.Declick(0.001f, 0.15f);
    return t;
}

Track SoundBank::ButtonClick() {
    Track t(0.04f);
    t.Add(Synth::Click(), 0);
    t.Normalize(0.5f);
    t.Declick(0.0003f, 0.004f);
    return t;
}

Track SoundBank::Music() {
    // Four bars of 2 s (C, Am, F, G) of soft pads with a gentle mallet line on top. Every voice is
    // mixed in wrapped, so the tails of the last bar ring on into the first: the loop has no seam.
    constexpr float bar = 2.0f;
    Track t(4 * bar);
    const float chords[4][3] = {
        {C4, E4, G4}, {A2 + 12, C4, E4}, {F3, A4 - 12, C4}, {G2 + 12, B4 - 12, D5 - 12}};
    const float bass[4] = {C3, A2, F3 - 12, G2};
    const float melody[4][4] = {{E5, G5, C6, G5}, {E5, A5, C6, A5}, {F4 + 12, A5, C6, A5}, {D5, G5, B5, G5}};
    for (int b = 0; b < 4; ++b) {
        const float start = static_cast<float>(b) * bar;
        for (float n : chords[b]) {
            t.AddWrapped(Synth::Pad(Hz(n), bar + 0.6f, 0.5f, 0.7f), start, 0.16f);
        }
        t.AddWrapped(Synth::Pad(Hz(bass[b]), bar + 0.4f, 0.2f, 0.6f), start, 0.2f);
        for (int i = 0; i < 4; ++i) {
            t.AddWrapped(Synth::Mallet(Hz(melody[b][i]), 1.2f), start + static_cast<float>(i) * bar / 4,
                         0.12f);
        }
    }
    t.Normalize(0.45f);
    return t;
}

} // namespace sound
