#include "core/rules/HardPlayer.h"

#include "core/rules/HandTally.h"
#include "core/rules/Legal.h"
#include "core/rules/SeededRandom.h"
#include "core/rules/TrickState.h"

#include <bit>
#include <stdexcept>

namespace hearts {

namespace {

using rules_detail::Below;
using rules_detail::HasTwoOrMore;
using rules_detail::HighBit;
using rules_detail::LowBit;

constexpr CardSet kSpadesAboveQueen{CardData(Suits::SPADES, Ranks::KING),
                                    CardData(Suits::SPADES, Ranks::ACE)};

CardSet PointCards(const RuleOptions& rules) {
    CardSet points = CardSet::Suit(Suits::HEARTS).With(kQueenOfSpades);
    return rules.jackOfDiamonds ? points.With(kJackOfDiamonds) : points;
}

CardData Card(Suits suit, int rank) {
    return CardData(suit, static_cast<Ranks>(rank));
}

// The quick fixed rules every seat plays by inside the search. `gone` is every card no longer in
// play or in this seat's hand that the seat can see (played cards, its own hand).
CardData PlayoutChoice(CardSet hand, CardSet legal, bool firstTrick, const TrickState& trick, CardSet gone) {
    if (!HasTwoOrMore(legal)) {
        return legal.Lowest();
    }
    const bool queenOut = !gone.Contains(kQueenOfSpades) && !hand.Contains(kQueenOfSpades);
    if (trick.count == 0) {
        // Lead low; keep the spades that would catch the queen, and the queen itself, back.
        CardSet pool = legal;
        if (queenOut && !(pool - kSpadesAboveQueen).Empty()) {
            pool -= kSpadesAboveQueen;
        }
        if (pool.Contains(kQueenOfSpades) && HasTwoOrMore(pool)) {
            pool.Remove(kQueenOfSpades);
        }
        return NormalPlayOf(pool, firstTrick, trick);
    }
    const Suits led = trick.led;
    if (legal.Lowest().Suit == led) {
        const std::uint32_t lane = legal.RankBits(led);
        const int top = HighBit(lane);
        const int second = HighBit(lane & Below(top));
        const bool topIsQueen = led == Suits::SPADES && top == static_cast<int>(Ranks::QUEEN);
        if (firstTrick) {
            return Card(led, top);
        }
        const std::uint32_t below = lane & Below(trick.highest);
        if (below != 0 && !(trick.count == 3 && !trick.HasPenalty())) {
            return Card(led, HighBit(below)); // duck as high as it can
        }
        // It takes the trick (or it is last on a clean one): shed the highest, never the queen by
        // choice.
        return Card(led, topIsQueen && second > 0 ? second : top);
    }
    // Void in the led suit: the queen, the spades that would catch it, the highest heart, else the
    // highest card.
    if (legal.Contains(kQueenOfSpades)) {
        return kQueenOfSpades;
    }
    if (queenOut && legal.Intersects(kSpadesAboveQueen)) {
        return (legal & kSpadesAboveQueen).Highest();
    }
    const CardSet hearts = legal.OfSuit(Suits::HEARTS);
    if (!hearts.Empty()) {
        return hearts.Highest();
    }
    return NormalPlayOf(legal, firstTrick, trick);
}

// A hand in progress inside the search.
struct Playout {
    Hands hands{};
    TrickState trick;
    int leader = 0;
    int tricksDone = 0;
    bool heartsBroken = false;
    CardSet played; // cards of finished tricks
    HandTally tally;

    void Play(int seat, const CardData& card) {
        hands[static_cast<std::size_t>(seat)].Remove(card);
        heartsBroken = heartsBroken || card.IsHearts();
        trick.Add(card);
        if (trick.count == kSeatCount) {
            const int winner = (leader + trick.winnerIndex) & 3;
            tally.AddTrick(winner, trick.cards);
            played |= trick.cards;
            trick = TrickState{};
            leader = winner;
            ++tricksDone;
        }
    }

    // Plays to the end of the hand, or until no card that scores is left in play.
    void Finish(CardSet pointCards) {
        while (tricksDone < kHandSize) {
            if (trick.count == 0 && played.ContainsAll(pointCards)) {
                return;
            }
            const int seat = (leader + trick.count) & 3;
            const CardSet hand = hands[static_cast<std::size_t>(seat)];
            const bool firstTrick = tricksDone == 0;
            const CardSet legal = LegalCardsOf(hand, firstTrick, trick, heartsBroken);
            Play(seat, PlayoutChoice(hand, legal, firstTrick, trick, played | trick.cards));
        }
    }
};

// What the view tells about the hidden hands.
struct Knowledge {
    CardSet unseen;                           // cards that may be in another seat's hand
    std::array<unsigned, kSeatCount> voids{}; // suits (bit per suit) a seat cannot hold
    Hands known{};                            // cards known to be in a seat's hand
    std::array<int, kSeatCount> needs{};      // cards each seat holds now
    Playout start;                            // the position, without the hidden hands
};

Knowledge Read(const HardView& view) {
    Knowledge k;
    Playout& p = k.start;
    p.tally = HandTally(view.rules);
    CardSet seen;
    const std::size_t tricks = view.history.size() / kSeatCount;
    for (std::size_t t = 0; t < tricks; ++t) {
        std::array<CardData, kSeatCount> cards{};
        TrickState state;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const PlayRecord& play = view.history[t * kSeatCount + i];
            cards[i] = play.card;
            state.Add(play.card);
            if (play.card.Suit != state.led) {
                k.voids[static_cast<std::size_t>(play.seat & 3)] |= 1u << static_cast<int>(state.led);
            }
        }
        const int winner =
            view.history[t * kSeatCount + static_cast<std::size_t>(state.winnerIndex)].seat & 3;
        p.tally.AddTrick(winner, state.cards);
        seen |= state.cards;
    }
    p.played = seen;
    p.heartsBroken = view.heartsBroken;
    p.tricksDone = kHandSize - view.hand.Size();
    p.leader = (view.seat - static_cast<int>(view.trick.size())) & 3;
    for (std::size_t i = 0; i < view.trick.size(); ++i) {
        const CardData& c = view.trick[i];
        p.trick.Add(c);
        if (c.Suit != p.trick.led) {
            k.voids[static_cast<std::size_t>((p.leader + static_cast<int>(i)) & 3)] |=
                1u << static_cast<int>(p.trick.led);
        }
    }
    seen |= p.trick.cards;
    const int held = view.hand.Size();
    for (int s = 0; s < kSeatCount; ++s) {
        const int place = (s - p.leader) & 3; // position in the current trick
        k.needs[static_cast<std::size_t>(s)] = held - (place < static_cast<int>(view.trick.size()) ? 1 : 0);
    }
    k.unseen = CardSet::FullDeck() - view.hand - seen;
    if (view.historyComplete && view.passedTo >= 0 && view.passedTo != view.seat) {
        k.known[static_cast<std::size_t>(view.passedTo & 3)] = view.passed & k.unseen;
    }
    p.hands[static_cast<std::size_t>(view.seat)] = view.hand;
    return k;
}

// Deals the unseen cards to the other seats, respecting voids and known cards. Cards left over (a
// hand whose earlier tricks were not seen) are taken as played. Seats a void-respecting deal cannot
// fill after a few tries get what is left.
void Deal(const Knowledge& k, int me, SeededRandom& random, Hands& hands) {
    std::array<CardData, kDeckSize> cards{};
    CardSet pool = k.unseen;
    for (const CardSet& known : k.known) {
        pool -= known;
    }
    const int n = pool.CopyTo(cards);
    for (int attempt = 0;; ++attempt) {
        std::array<int, kSeatCount> need{};
        for (int s = 0; s < kSeatCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            hands[i] = s == me ? hands[i] : k.known[i];
            need[i] = s == me ? 0 : k.needs[i] - k.known[i].Size();
        }
        CardSet left;
        for (int i = n - 1; i >= 0; --i) {
            const int j = random.NextInt(i + 1);
            std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
            const CardData c = cards[static_cast<std::size_t>(i)];
            const unsigned suitBit = 1u << static_cast<int>(c.Suit);
            int total = 0;
            for (int s = 0; s < kSeatCount; ++s) {
                total +=
                    (k.voids[static_cast<std::size_t>(s)] & suitBit) ? 0 : need[static_cast<std::size_t>(s)];
            }
            if (total == 0) {
                left.Add(c);
                continue;
            }
            int pick = random.NextInt(total);
            for (int s = 0; s < kSeatCount; ++s) {
                const auto si = static_cast<std::size_t>(s);
                const int w = (k.voids[si] & suitBit) ? 0 : need[si];
                if (pick < w) {
                    hands[si].Add(c);
                    --need[si];
                    break;
                }
                pick -= w;
            }
        }
        bool full = true;
        for (int s = 0; s < kSeatCount; ++s) {
            full = full && need[static_cast<std::size_t>(s)] == 0;
        }
        if (full) {
            return;
        }
        if (attempt >= 8) {
            // The voids cannot all be kept: fill up from what is left.
            for (int s = 0; s < kSeatCount; ++s) {
                for (; need[static_cast<std::size_t>(s)] > 0 && !left.Empty();
                     --need[static_cast<std::size_t>(s)]) {
                    const CardData c = left.Lowest();
                    hands[static_cast<std::size_t>(s)].Add(c);
                    left.Remove(c);
                }
            }
            return;
        }
    }
}

// Cards that play alike: same suit, and every rank between them is in this hand or gone. The queen of
// spades and (rule on) the jack of diamonds score on their own and always stand alone. Returns one
// card per class (the lowest), in natural order.
int Candidates(CardSet legal, CardSet hand, CardSet gone, const RuleOptions& rules,
               std::array<CardData, kHandSize>& out) {
    int n = 0;
    CardData previous;
    bool havePrevious = false;
    for (const CardData c : legal) {
        bool joins = false;
        if (havePrevious && previous.Suit == c.Suit && !previous.IsQueenSpades() && !c.IsQueenSpades() &&
            !(rules.jackOfDiamonds && (previous.IsJackDiamonds() || c.IsJackDiamonds()))) {
            joins = true;
            for (int r = static_cast<int>(previous.Rank) + 1; r < static_cast<int>(c.Rank); ++r) {
                const CardData between = Card(c.Suit, r);
                if (!hand.Contains(between) && !gone.Contains(between)) {
                    joins = false;
                    break;
                }
            }
        }
        if (!joins) {
            out[static_cast<std::size_t>(n++)] = c;
        }
        previous = c;
        havePrevious = true;
    }
    return n;
}

int Outcome(const Playout& p, int me, const MatchStanding& standing, int matchBonus) {
    int value = -p.tally.Score(me);
    if (standing.matchScore <= 0) {
        return value;
    }
    int highest = 0;
    int winner = 0;
    int lowest = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        const int total = standing.totals[static_cast<std::size_t>(s)] + p.tally.Score(s);
        highest = s == 0 ? total : std::max(highest, total);
        if (s == 0 || total < lowest) {
            lowest = total;
            winner = s;
        }
    }
    if (highest >= standing.matchScore) {
        value += winner == me ? matchBonus : -matchBonus;
    }
    return value;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace

std::uint64_t HardPlayer::SeedOf(const HardView& view) {
    std::uint64_t h = Mix(0x48415244ull, static_cast<std::uint64_t>(view.seat));
    h = Mix(h, view.hand.Bits());
    for (const PlayRecord& p : view.history) {
        h = Mix(h, static_cast<std::uint64_t>(p.seat * 64 + p.card.Index()));
    }
    for (const CardData& c : view.trick) {
        h = Mix(h, static_cast<std::uint64_t>(c.Index()));
    }
    return h;
}

Hands HardPlayer::SampleHands(const HardView& view, std::uint64_t seed) {
    const Knowledge k = Read(view);
    SeededRandom random(seed);
    Hands hands = k.start.hands;
    Deal(k, view.seat, random, hands);
    return hands;
}

CardData HardPlayer::ChoosePlay(const HardView& view, std::uint64_t seed) const {
    const CardSet legal = LegalCards(view.hand, view.trick, view.heartsBroken);
    if (legal.Empty()) {
        throw std::invalid_argument("The Hard player has no card to play");
    }
    const Knowledge k = Read(view);
    std::array<CardData, kHandSize> candidates{};
    const int count =
        Candidates(legal, view.hand, k.start.played | k.start.trick.cards, view.rules, candidates);
    if (count == 1) {
        return candidates[0];
    }
    const CardSet pointCards = PointCards(view.rules);
    std::array<long, kHandSize> totals{};
    SeededRandom random(seed);
    Playout deal = k.start;
    for (int sample = 0; sample < settings_.samples; ++sample) {
        Deal(k, view.seat, random, deal.hands);
        for (int c = 0; c < count; ++c) {
            Playout p = deal;
            p.Play(view.seat, candidates[static_cast<std::size_t>(c)]);
            p.Finish(pointCards);
            totals[static_cast<std::size_t>(c)] += Outcome(p, view.seat, view.standing, settings_.matchBonus);
        }
    }
    int best = 0;
    for (int c = 1; c < count; ++c) {
        if (totals[static_cast<std::size_t>(c)] > totals[static_cast<std::size_t>(best)]) {
            best = c;
        }
    }
    return candidates[static_cast<std::size_t>(best)];
}

std::array<CardData, 3> HardPlayer::ChoosePass(CardSet hand) {
    const int size = hand.Size();
    if (size < 3) {
        throw std::invalid_argument("Not enough cards to pass");
    }
    // Danger of keeping each card.
    const int lowSpades = (hand.OfSuit(Suits::SPADES) - kSpadesAboveQueen).Without(kQueenOfSpades).Size();
    const bool queen = hand.Contains(kQueenOfSpades);
    std::array<CardData, kHandSize> cards{};
    const int n = hand.CopyTo(cards);
    std::array<int, kHandSize> danger{};
    for (int i = 0; i < n; ++i) {
        const CardData c = cards[static_cast<std::size_t>(i)];
        const int rank = static_cast<int>(c.Rank);
        int d = rank - 2;
        if (c.IsQueenSpades()) {
            d = lowSpades >= 3 ? 4 : 60;
        } else if (c.Suit == Suits::SPADES && rank > static_cast<int>(Ranks::QUEEN)) {
            d = queen || lowSpades >= 3 ? 8 : 40 + rank;
        } else if (c.Suit == Suits::SPADES) {
            d = rank < static_cast<int>(Ranks::QUEEN) ? 0 : d; // low spades guard against the queen
        } else if (c.IsHearts()) {
            d = rank >= static_cast<int>(Ranks::TEN) ? 6 + rank : rank / 2;
        }
        danger[static_cast<std::size_t>(i)] = d;
    }
    // The best three together: their danger, and a bonus for every club or diamond suit the pass
    // empties (a void sheds points later).
    int best = -1;
    std::array<int, 3> pick{0, 1, 2};
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            for (int c = b + 1; c < n; ++c) {
                int value = danger[static_cast<std::size_t>(a)] + danger[static_cast<std::size_t>(b)] +
                            danger[static_cast<std::size_t>(c)];
                const CardSet out{cards[static_cast<std::size_t>(a)], cards[static_cast<std::size_t>(b)],
                                  cards[static_cast<std::size_t>(c)]};
                const CardSet rest = hand - out;
                for (Suits s : {Suits::CLUBS, Suits::DIAMONDS}) {
                    if (hand.HasSuit(s) && !rest.HasSuit(s)) {
                        value += 12;
                    }
                }
                if (value > best) {
                    best = value;
                    pick = {a, b, c};
                }
            }
        }
    }
    return {cards[static_cast<std::size_t>(pick[0])], cards[static_cast<std::size_t>(pick[1])],
            cards[static_cast<std::size_t>(pick[2])]};
}

} // namespace hearts
