/*
 * Checks where the cards of a hand come to rest, how wide the gaps between them are, what a hand
 * reports about its contents and when card size changes its height. The fixture runs one frame on
 * a built table before it takes the hand of seat 1, and measures positions as fractions of the
 * row, so expected values do not depend on its width in units. The spacing calculation is also
 * called directly with plain numbers.
 */
#include "MatchScene.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

namespace {

struct HandFixture : ::testing::Test {
    MatchScene scene{SceneOptions{false, false, false}};
    Hand* hand = nullptr;
    void SetUp() override {
        scene.Build();
        scene.PrepareTable();
        scene.world.Frame(0.01);
        hand = scene.seats[1]->hand.Get();
    }
    // Fraction along the row of the card at `index`.
    float Fraction(int index) {
        // Half a card is taken off both ends of the row, so 0 means the leftmost card touches the
        // left end and 1 means the rightmost touches the right end.
        Card& c = *hand->Get(index);
        const float h = c.Width * 0.5f;
        const float left = hand->startPos.x + h;
        const float right = hand->endPos.x - h;
        return (hand->GetCardPosInByIndex(c).x - left) / (right - left);
    }
};

} // namespace

TEST_F(HandFixture, RestPositionsGatherSmallHandsAndSpreadFullOnes) {
    struct Case {
        std::vector<CardData> cards;
        std::vector<float> fractions;
    };
    const std::vector<Case> cases = {
        {Cards({"C5"}), {0.5f}},
        {Cards({"C5", "D5"}), {0.35f, 0.65f}},
        {Cards({"C5", "D5", "S5"}), {0.2f, 0.5f, 0.8f}},
    };
    for (const Case& c : cases) {
        // The loop walks a copy of the list, so it stays valid even if moving a card to the deck
        // changes the hand's own list.
        for (const CardRef& held : std::vector<CardRef>(hand->Cards())) {
            scene.deck->PushTo(*held);
        }
        hand->DiscardAll();
        scene.GiveCards(1, c.cards);
        for (std::size_t i = 0; i < c.fractions.size(); ++i) {
            EXPECT_NEAR(Fraction(static_cast<int>(i)), c.fractions[i], 1e-4) << c.cards.size() << " cards";
        }
    }
    // The last case left C5 with seat 1, and the full suit given to seat 2 needs that same card.
    for (const CardRef& held : std::vector<CardRef>(hand->Cards())) {
        scene.deck->PushTo(*held);
    }
    hand->DiscardAll();
    scene.GiveCards(2,
                    Cards({"C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "CJ", "CQ", "CK", "CA"}));
    hand = scene.seats[2]->hand.Get();
    for (int i = 0; i < 13; ++i) {
        // Thirteen cards make twelve equal gaps, so card 3 sits at 3/12 = 0.25 and card 12 at 1.
        EXPECT_NEAR(Fraction(i), i / 12.0f, 1e-4);
    }
}

TEST(HandSpread, GapsForTheRunAndTheRest) {
    // Three gaps share 200. The run's gap could be 200 - 2 * 20 = 160 but is capped at 100, and
    // the other two split the remaining 100 into 50 each, all shifted by the start of 10.
    auto x = Hand::GetCardsPosX({true, false, false, false}, 200, 20, 100, 10);
    ASSERT_EQ(x.size(), 4u);
    EXPECT_FLOAT_EQ(x[0], 10);
    EXPECT_FLOAT_EQ(x[1], 110);
    EXPECT_FLOAT_EQ(x[2], 160);
    EXPECT_FLOAT_EQ(x[3], 210);
    // Everything in the run: every gap is the row shared out, within min and max.
    auto all = Hand::GetCardsPosX({true, true, true, true, true}, 200, 20, 100, 0);
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_FLOAT_EQ(all[i] - all[i - 1], 50);
    }
    // Two gaps in 1000 would be 500 each, so the maximum of 100 applies and the row is left partly
    // unused.
    auto wide = Hand::GetCardsPosX({true, true, true}, 1000, 20, 100, 0);
    EXPECT_FLOAT_EQ(wide[1] - wide[0], 100);
    // Nothing in the run: the row is shared out evenly.
    auto none = Hand::GetCardsPosX({false, false, false}, 100, 20, 100, 0);
    EXPECT_FLOAT_EQ(none[2], 100);
}

TEST_F(HandFixture, QueriesOnEmptyAndFilledHands) {
    // An empty hand holds no card of another suit, so ContainsOnly is true while Contains is
    // false.
    EXPECT_TRUE(hand->ContainsOnly(Suits::HEARTS));
    EXPECT_FALSE(hand->Contains(Suits::HEARTS));
    scene.GiveCards(1, Cards({"HQ", "C2", "H3"}));
    // The hand sorts what it is given: clubs before hearts, then rising rank.
    EXPECT_EQ(hand->GetCardsData(), Cards({"C2", "H3", "HQ"}));
    EXPECT_TRUE(hand->Contains(Ranks::QUEEN, Suits::HEARTS));
    EXPECT_FALSE(hand->ContainsOnly(Suits::HEARTS));
    EXPECT_EQ(hand->ToString(), "CLUBS => TWOHEARTS => THREEHEARTS => QUEEN");
    EXPECT_EQ(scene.seats[1]->GetHandInfo(), "C2,H3,HQ,");
    EXPECT_EQ(scene.seats[0]->GetHandInfo(), "");
}

TEST_F(HandFixture, HeightIsTakenFromTheFirstCardSizeOnlyWhenAsked) {
    auto makeHand = [&](bool updateHeight) {
        engine::World::BuildScope scope(scene.world);
        engine::Object* o = scene.world.CreateUIObject("ExtraHand", scene.root);
        o->GetTransform().SetSize({800, 50});
        Hand* h = o->AddComponent<Hand>();
        h->updateHeight = updateHeight;
        return h;
    };
    Hand* asked = makeHand(true);
    asked->SetCardSize({100, 300});
    EXPECT_FLOAT_EQ(asked->GetTransform().Size().y, 300);
    // Only the first size sets the height. The second call asks for 400 and the height stays 300.
    asked->SetCardSize({100, 400});
    EXPECT_FLOAT_EQ(asked->GetTransform().Size().y, 300);
    // Both distances follow the card width of 100: 0.9 of it at most, and 100 / 3.75, about 26.7,
    // at least.
    EXPECT_FLOAT_EQ(asked->MaxCardDist, 90);
    EXPECT_FLOAT_EQ(asked->MinCardDist, 100 / 3.75f);
    EXPECT_FLOAT_EQ(asked->GetTransform().Size().x, 800);

    Hand* plain = makeHand(false);
    plain->SetCardSize({100, 300});
    EXPECT_FLOAT_EQ(plain->GetTransform().Size().y, 50);
}
