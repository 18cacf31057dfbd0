#pragma once

// HardPlayer: the Hard computer player. Plays by determinised Monte-Carlo search: it deals the cards
// it has not seen to the other seats in a fixed number of ways that agree with everything it knows
// (the cards played, the suits a seat has shown void in, the cards it passed and to whom), plays
// each candidate card out to the end of the hand in every deal with quick fixed rules for all four
// seats, and keeps the card with the best mean outcome. The outcome is the match, not the trick: its
// own hand points (moons and the jack of diamonds included, as the hand scores them), and, when the
// hand can end the match, whether it then wins. Passing is by a rule that weighs the danger of every
// card and the voids a pass makes.
//
// A decision depends only on its view and its seed: the same inputs give the same card on every
// machine and thread. The search keeps everything on the stack; nothing allocates per sample. The
// object holds settings only, so one instance may serve several threads at once.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"
#include "core/rules/Deal.h"
#include "core/rules/HardView.h"

#include <array>
#include <cstdint>

namespace hearts {

class HardPlayer {
public:
    struct Settings {
        int samples = 160;   // deals searched per decision
        int matchBonus = 26; // worth of winning (or losing) the match when this hand ends it
    };

    HardPlayer() = default;
    explicit HardPlayer(Settings settings) : settings_(settings) {}

    const Settings& GetSettings() const { return settings_; }

    // The card to play; `view.hand` must hold a legal card for `view.trick`.
    CardData ChoosePlay(const HardView& view, std::uint64_t seed) const;
    // ChoosePlay with the seed taken from the position itself (SeedOf).
    CardData ChoosePlay(const HardView& view) const { return ChoosePlay(view, SeedOf(view)); }

    // Three cards to pass from a dealt hand of 13, in hand-over order. Throws
    // std::invalid_argument("Not enough cards to pass") for fewer than three cards.
    static std::array<CardData, 3> ChoosePass(CardSet hand);

    // A seed made from what the seat sees, so a replayed position gets the same answer.
    static std::uint64_t SeedOf(const HardView& view);

    // One of the deals the search plays out: the view's own hand at its seat, the other seats filled
    // with unseen cards as the view allows (their hand sizes, the suits they showed void in, the cards
    // passed to them).
    static Hands SampleHands(const HardView& view, std::uint64_t seed);

private:
    Settings settings_;
};

} // namespace hearts
