/*
 * Plays whole hands through HandSimulator and judges the records they leave. ExpectConsistent
 * rebuilds a hand from its HandResult, going from the pass through the 52 plays to the points,
 * with its own copy of the state. Other tests compare a reused record with a fresh one, follow a
 * hand worked out on paper, plug in custom policies and hash thousands of results. Seats 0 to 3
 * are South, West, North and East; records count tricks from 0, but the views given to policies
 * count them from 1.
 */
#include "core/rules/HandSimulator.h"

#include "core/rules/Legal.h"
#include "core/rules/Passing.h"
#include "core/rules/TrickRules.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace hearts {
namespace {

// Checks a finished hand against the rules from the record alone.
void ExpectConsistent(const HandResult& r, const RuleOptions& options) {
    // Passing: three of the passer's dealt cards reach the receiver.
    ASSERT_EQ(r.passDirection, PassDirectionOfHand(r.handNumber));
    // An empty direction marks a hand without passing, in which the dealt hands must come through
    // unchanged.
    if (!r.passDirection) {
        EXPECT_EQ(r.afterPass, r.dealt);
    } else {
        for (int seat = 0; seat < 4; ++seat) {
            // Four equal steps round the table lead back to the start, so three steps forward
            // reach the seat one step back. For Across this is 2 + 2 + 2 = 6, again two seats
            // away.
            const int from =
                PassReceiver(PassReceiver(PassReceiver(seat, *r.passDirection), *r.passDirection),
                             *r.passDirection); // the seat that passes to `seat`
            const CardSet out = CardSet::OfCards(r.passed[static_cast<std::size_t>(seat)]);
            const CardSet in = CardSet::OfCards(r.passed[static_cast<std::size_t>(from)]);
            // Turning the cards into a set merges repeats, so a size of 3 also proves that they
            // differ.
            ASSERT_EQ(out.Size(), 3);
            ASSERT_TRUE(r.dealt[static_cast<std::size_t>(seat)].ContainsAll(out));
            EXPECT_EQ(r.afterPass[static_cast<std::size_t>(seat)],
                      (r.dealt[static_cast<std::size_t>(seat)] - out) | in);
        }
    }

    // Replay: every play is legal, every card is played once, winners and leaders follow.
    Hands hands = r.afterPass;
    bool heartsBroken = false;
    CardSet played;
    // Found after the pass, because the two of clubs may have changed hands.
    int leader = TwoOfClubsPosition(hands);
    for (int t = 0; t < 13; ++t) {
        ASSERT_EQ(r.leaders[static_cast<std::size_t>(t)], leader);
        std::array<CardData, 4> trick{};
        for (int k = 0; k < 4; ++k) {
            // Plays lie in one flat array, four per trick: the last card of the last trick is 12 *
            // 4 + 3 = 51.
            const PlayRecord& p = r.plays[static_cast<std::size_t>(t * 4 + k)];
            ASSERT_EQ(p.seat, NextPlayer(leader, k));
            CardSet& hand = hands[static_cast<std::size_t>(p.seat)];
            // Legality is judged before the card leaves the hand, and with just the k cards played
            // so far; the other slots of the trick still hold default values.
            ASSERT_TRUE(LegalCards(hand, std::span(trick.data(), static_cast<std::size_t>(k)), heartsBroken)
                            .Contains(p.card))
                << "trick " << t << " play " << k << " " << p.card.ToString();
            ASSERT_FALSE(played.Contains(p.card));
            played.Add(p.card);
            hand.Remove(p.card);
            // Updated after the legality check, so the heart that breaks hearts is itself judged
            // as if they were still unbroken.
            heartsBroken = heartsBroken || p.card.IsHearts();
            trick[static_cast<std::size_t>(k)] = p.card;
        }
        // The winning index counts from the leader and is not a seat: with leader 2 and index 3
        // the winner is seat 1. The winner then leads the next trick.
        leader = NextPlayer(leader, WinningPlayIndex(trick));
        ASSERT_EQ(r.winners[static_cast<std::size_t>(t)], leader);
    }
    EXPECT_EQ(played, CardSet::FullDeck());
    EXPECT_EQ(r.plays[0].card, kTwoOfClubs);

    // Points.
    int hearts = 0;
    int sum = 0;
    CardSet taken;
    for (int seat = 0; seat < 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        hearts += r.heartsCollected[s];
        sum += r.scores[s];
        taken |= r.taken[s];
        EXPECT_EQ(r.heartsCollected[s], r.taken[s].OfSuit(Suits::HEARTS).Size());
        EXPECT_EQ(HasMark(r.marks[s], Marks::QUEEN_OF_SPADES), r.taken[s].Contains(kQueenOfSpades));
        // Without the jack option the mark stays off even for the seat that took the card.
        EXPECT_EQ(HasMark(r.marks[s], Marks::JACK_OF_DIAMONDS),
                  options.jackOfDiamonds && r.taken[s].Contains(kJackOfDiamonds));
        EXPECT_EQ(HasMark(r.marks[s], Marks::MOON_SHOT), r.moonShooter == seat);
    }
    // Together with the full union below, this rules out a heart credited to two seats.
    EXPECT_EQ(hearts, 13);
    EXPECT_EQ(taken, CardSet::FullDeck());
    const int jack = options.jackOfDiamonds ? -10 : 0;
    // With no moon the hand is worth 13 for the hearts and 13 for the queen of spades, so 26, or
    // 16 when the jack counts.
    if (r.moonShooter < 0) {
        EXPECT_EQ(sum, 26 + jack);
        // With the rule on, a seat holding all hearts and the queen must have been reported as the
        // shooter. With it off, that seat simply keeps its points.
        if (options.shootTheMoon) {
            for (const CardSet& t : r.taken) {
                EXPECT_FALSE(t.OfSuit(Suits::HEARTS).Size() == 13 && t.Contains(kQueenOfSpades));
            }
        }
    } else {
        EXPECT_TRUE(options.shootTheMoon);
        const auto shooter = static_cast<std::size_t>(r.moonShooter);
        EXPECT_EQ(r.heartsCollected[shooter], 13);
        EXPECT_TRUE(r.taken[shooter].Contains(kQueenOfSpades));
        // The jack of diamonds counts unless another seat took it before the moon.
        EXPECT_TRUE(sum == 78 + jack || sum == 78) << sum;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != r.moonShooter) {
                // Each of the other three gets 26, or 16 if it holds a counting jack. That makes
                // 78 in total, or 68 with the jack, whoever has it.
                EXPECT_TRUE(r.scores[static_cast<std::size_t>(seat)] == 26 ||
                            r.scores[static_cast<std::size_t>(seat)] == 26 + jack);
            }
        }
    }
}

TEST(HandSimulator, ManySeededHandsKeepTheRules) {
    // The first flag is jackOfDiamonds and the second shootTheMoon.
    const RuleOptions optionSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const DifficultyLevel levels[] = {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard};
    int moons = 0;
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        const RuleOptions options = optionSets[seed % 4];
        HandSimulator sim(options);
        for (int seat = 0; seat < 4; ++seat) {
            // Shifts the levels by seat and by every fourth seed, so different levels meet at one
            // table; seed 0 gives Easy, Normal, Hard, Easy.
            sim.SetLevel(seat, levels[(seed / 4 + static_cast<std::uint64_t>(seat)) % 3]);
        }
        const HandResult r = sim.PlaySeeded(seed, 1 + static_cast<int>(seed % 8));
        ExpectConsistent(r, options);
        moons += r.moonShooter >= 0 ? 1 : 0;
        // A failed ASSERT in ExpectConsistent returns from that helper alone, so the loop has to
        // be stopped here, where the seed is known.
        if (HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
    // Goes into the test report for information; the number of moons is not checked.
    RecordProperty("moons", moons);
}

// A record kept from hand to hand ends each hand exactly as a fresh one: nothing of the hand before
// (its passing, its moon, its taken cards) stays behind, whatever rules and levels play.
TEST(HandSimulator, AKeptRecordEndsEachHandAsAFreshOne) {
    const RuleOptions optionSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    HandResult kept;
    int moonsThenNone = 0;
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        // Dividing by 4 keeps one rule set for four seeds while the hand number runs from 1 to 4,
        // so each rule set meets hands with and without passing.
        HandSimulator sim(optionSets[(seed / 4) % 4]);
        for (int seat = 0; seat < 4; ++seat) {
            // Bit number `seat` of the seed picks the level: seed 5, binary 0101, makes seats 0
            // and 2 Easy and the others Normal.
            sim.SetLevel(seat, ((seed >> seat) & 1) != 0 ? DifficultyLevel::Easy : DifficultyLevel::Normal);
        }
        const int handNumber = 1 + static_cast<int>(seed % 4); // a hand without passing after three with
        // Has to be read before the next call overwrites the kept record.
        const bool moonBefore = kept.moonShooter >= 0;
        sim.PlaySeededInto(kept, seed, handNumber);
        const HandResult fresh = sim.PlaySeeded(seed, handNumber);
        moonsThenNone += moonBefore && fresh.moonShooter < 0 ? 1 : 0;
        EXPECT_EQ(kept.handNumber, fresh.handNumber);
        EXPECT_EQ(kept.passDirection, fresh.passDirection);
        EXPECT_EQ(kept.dealt, fresh.dealt);
        EXPECT_EQ(kept.passed, fresh.passed);
        EXPECT_EQ(kept.afterPass, fresh.afterPass);
        EXPECT_EQ(kept.plays, fresh.plays);
        EXPECT_EQ(kept.leaders, fresh.leaders);
        EXPECT_EQ(kept.winners, fresh.winners);
        EXPECT_EQ(kept.scores, fresh.scores);
        EXPECT_EQ(kept.heartsCollected, fresh.heartsCollected);
        EXPECT_EQ(kept.marks, fresh.marks);
        EXPECT_EQ(kept.taken, fresh.taken);
        EXPECT_EQ(kept.moonShooter, fresh.moonShooter);
        EXPECT_EQ(kept.moonTrick, fresh.moonTrick);
        EXPECT_EQ(kept.heartsBrokenPlay, fresh.heartsBrokenPlay);
        if (HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
    // Shows that the case really came up. Without a moon followed by a hand with none, the
    // comparisons above would say nothing about a leftover shooter.
    EXPECT_GT(moonsThenNone, 0); // the moon of one hand must not linger into the next
}

// The fresh deck dealt without a shuffle: South all hearts, West spades, North diamonds, East clubs.
// East leads every trick with its lowest club and wins it; the others discard their highest legal
// card (West may not throw the queen on the first trick, so it goes on the second). East takes every
// heart and the queen of spades, completing the moon on the last trick.
TEST(HandSimulator, FreshDeckHandWithoutPassing) {
    const Hands deal = DealFromDeckOrder(NewDeckOrder());
    // The plays are the same in each case, so only the scoring differs. East takes everything: 26
    // points, or 26 - 10 = 16 when the jack counts. With the moon rule the 26 goes to the three
    // others, leaving East at 0, or at -10 with the jack.
    const struct {
        RuleOptions options;
        std::array<int, 4> scores;
    } cases[] = {
        {{false, false}, {0, 0, 0, 26}},
        {{false, true}, {26, 26, 26, 0}},
        {{true, false}, {0, 0, 0, 16}},
        {{true, true}, {26, 26, 26, -10}},
    };
    for (const auto& c : cases) {
        // Hand number 4 is one without passing, so the single-suit hands stay as dealt.
        const HandResult r = HandSimulator(c.options).Play(deal, 4);
        EXPECT_EQ(r.scores, c.scores);
        EXPECT_EQ(r.winners, (std::array<int, 13>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        EXPECT_EQ(r.moonShooter, c.options.shootTheMoon ? 3 : -1);
        // Tricks count from 0 here, so 12 is the thirteenth and last.
        EXPECT_EQ(r.moonTrick, c.options.shootTheMoon ? 12 : -1);
        // First trick: East C2, South HA, West SA (not the queen), North DA.
        EXPECT_EQ(r.plays[0], (PlayRecord{3, kTwoOfClubs}));
        // South holds nothing but hearts, so a heart is legal even on the first trick.
        EXPECT_EQ(r.plays[1], (PlayRecord{0, CardData(Suits::HEARTS, Ranks::ACE)}));
        EXPECT_EQ(r.plays[2], (PlayRecord{1, CardData(Suits::SPADES, Ranks::ACE)}));
        EXPECT_EQ(r.plays[3], (PlayRecord{2, CardData(Suits::DIAMONDS, Ranks::ACE)}));
        // Play 6 is 1 * 4 + 2, the third card of the second trick; with East leading, that is
        // West.
        EXPECT_EQ(r.plays[6], (PlayRecord{1, kQueenOfSpades}));
        // An index into the plays, not a trick number: South's ace of hearts is play 1.
        EXPECT_EQ(r.heartsBrokenPlay, 1);
    }
}

TEST(HandSimulator, UserPoliciesAreCalledAndChecked) {
    HandSimulator sim;
    int calls = 0;
    sim.SetPolicy(0, SeatPolicy{DifficultyLevel::Normal,
                                [&](const PlayView& v) {
                                    ++calls;
                                    EXPECT_EQ(v.seat, 0);
                                    EXPECT_EQ(v.legal, LegalCards(v.hand, v.trick, v.heartsBroken));
                                    // Tricks count from 1 in the view, so the hand holds 13 cards
                                    // at the first trick and one at the last.
                                    EXPECT_EQ(v.hand.Size(), 14 - v.trickNumber);
                                    // Counts finished tricks only; cards of the current trick are
                                    // found in v.trick.
                                    EXPECT_EQ(v.playedBefore.Size(), 4 * (v.trickNumber - 1));
                                    return v.legal.Highest();
                                },
                                [](const PassView& v) {
                                    EXPECT_EQ(v.direction, PassingCardsDirection::Right);
                                    // Puts the highest card in the middle on purpose: the check of
                                    // passed[0][1] further down then shows that the policy's own
                                    // order is kept in the record.
                                    return std::array<CardData, 3>{v.hand.Lowest(), v.hand.Highest(),
                                                                   v.hand.Without(v.hand.Lowest()).Lowest()};
                                }});
    const Hands deal = DealFromSeed(5);
    const HandResult r = sim.Play(deal, 2);
    // One call for each trick, and none for the other seats.
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(r.passed[0][1], deal[0].Highest());
    // Custom choices must leave a record that passes the same checks as the bots' hands.
    ExpectConsistent(r, sim.Options());

    HandSimulator cheat;
    cheat.SetPolicy(1, SeatPolicy{DifficultyLevel::Normal,
                                  [](const PlayView& v) {
                                      // Plays a card from the hand that is not legal whenever
                                      // there is one. If the whole hand is legal it names the ace
                                      // of hearts, held or not.
                                      return (v.hand - v.legal).Empty() ? CardData(Suits::HEARTS, Ranks::ACE)
                                                                        : (v.hand - v.legal).Lowest();
                                  },
                                  {}});
    // Hand 4 has no passing, so the exception can come only from the play.
    EXPECT_THROW(cheat.Play(deal, 4), std::invalid_argument);

    HandSimulator badPass;
    badPass.SetPolicy(2, SeatPolicy{DifficultyLevel::Normal, {}, [](const PassView& v) {
                                        const CardData c = v.hand.Lowest();
                                        // Three entries but just two different cards, which would
                                        // leave the seat with a wrong number of cards after the
                                        // pass.
                                        return std::array<CardData, 3>{c, c, v.hand.Highest()};
                                    }});
    // Needs a hand number with passing, or the pass policy would have no part in it.
    EXPECT_THROW(badPass.Play(deal, 1), std::invalid_argument);
}

TEST(HandSimulator, RejectsAnIncompleteDeal) {
    Hands deal = DealFromSeed(8);
    // Each seat still has 13 cards, but seat 0's are there twice and seat 1's own are gone.
    deal[1] = deal[0];
    EXPECT_THROW(HandSimulator().Play(deal, 1), std::invalid_argument);
}

TEST(HandSimulator, HardPlaysAsNormalAndSeedsRepeat) {
    for (std::uint64_t seed = 100; seed < 150; ++seed) {
        // The three runs share seed, rules and hand number, so a difference could come only from
        // the level or from state that does not repeat.
        const HandResult normal = HandSimulator({true, true}, DifficultyLevel::Normal).PlaySeeded(seed, 3);
        const HandResult hard = HandSimulator({true, true}, DifficultyLevel::Hard).PlaySeeded(seed, 3);
        const HandResult again = HandSimulator({true, true}, DifficultyLevel::Normal).PlaySeeded(seed, 3);
        EXPECT_EQ(normal.plays, hard.plays);
        EXPECT_EQ(normal.plays, again.plays);
        EXPECT_EQ(normal.scores, again.scores);
    }
}

} // namespace
} // namespace hearts

namespace hearts {
namespace {

// A fingerprint of thousands of whole hands with Easy and Normal seats under every rule set: any
// change to how the simulator or the fixed-rule bots choose, pass or score shows here.
TEST(HandSimulator, EasyAndNormalPlayExactlyAsBefore) {
    const RuleOptions optionSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    std::uint64_t hash = 1469598103934665603ull;
    // Each step depends on the hash so far, so the order of the values matters as much as the
    // values. The multiplication wraps round at 64 bits, which is well defined for unsigned
    // numbers.
    const auto mix = [&hash](int value) {
        // The offset keeps small negative values positive before the cast: a moonShooter of -1
        // becomes 63 and a score of -10 becomes 54.
        hash = (hash ^ static_cast<std::uint64_t>(value + 64)) * 1099511628211ull;
    };
    for (std::uint64_t seed = 0; seed < 4000; ++seed) {
        HandSimulator sim(optionSets[seed % 4]);
        for (int seat = 0; seat < 4; ++seat) {
            sim.SetLevel(seat, ((seed >> seat) & 1) != 0 ? DifficultyLevel::Easy : DifficultyLevel::Normal);
        }
        const HandResult r = sim.PlaySeeded(seed, 1 + static_cast<int>(seed % 4));
        // Hands without passing are mixed in too, so whatever their passed slots hold is part of
        // the fingerprint.
        for (const auto& passed : r.passed) {
            for (const CardData& c : passed) {
                mix(c.Index());
            }
        }
        for (const PlayRecord& p : r.plays) {
            // Joins seat and card into one number from 0 to 207 without overlap; seat 3 with card
            // 51 gives 3 * 52 + 51 = 207.
            mix(p.seat * 52 + p.card.Index());
        }
        for (int s = 0; s < 4; ++s) {
            mix(r.scores[static_cast<std::size_t>(s)]);
            mix(r.marks[static_cast<std::size_t>(s)]);
        }
        mix(r.moonShooter);
        mix(r.moonTrick);
        mix(r.heartsBrokenPlay);
    }
    // A mismatch says that something changed, not in which hand. Changing the seeds, the level
    // pattern or the order of the mix calls alters this number too, even when the bots play the
    // same.
    EXPECT_EQ(hash, 13213967155474452126ull);
}

} // namespace
} // namespace hearts
