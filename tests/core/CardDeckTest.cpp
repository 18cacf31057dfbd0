/*
 * Checks the deck and its cards: creation order, dealing, cutting, shuffling, comparing, clicking
 * and changing designs. Every test starts from a freshly built scene with the full deck on the
 * table. The back of the deck's list is its top, and many expected values follow from that.
 * Dealing is a coroutine, so the tests start it as a task on the scene's host, and RunTask steps
 * the scene until the deal is done.
 */
#include "MatchScene.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace hearts;
using namespace hearts::test;

namespace {

struct DeckFixture : ::testing::Test {
    MatchScene scene{SceneOptions{false, false, false}};
    void SetUp() override {
        scene.Build();
        scene.PrepareTable();
    }
    Deck& deck() { return *scene.deck; }
    template <class F>
    void RunTask(F make) {
        bool done = false;
        // Coroutine parameters are copied into its frame, but captures stay in the lambda object,
        // a temporary that is gone after this statement. The callable is therefore passed as a
        // parameter and not captured.
        scene.host->StartTask([](F f, bool& flag) -> engine::Task {
            co_await f();
            flag = true;
        }(make, done));
        // ASSERT_TRUE leaves only RunTask, so after a timeout the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(scene.RunUntil([&] { return done; }, 30));
    }
};

// Returns "no error" when nothing is thrown, so a missing failure shows up as a readable mismatch.
// Other exception types pass through and fail the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(DeckFixture, CreationOrderNamesAndFirstPop) {
    ASSERT_EQ(deck().Size(), 52);
    EXPECT_EQ(deck().GetDeck().front()->GetData(), kTwoOfClubs);
    EXPECT_EQ(deck().GetDeck().front()->GetObject().Name(), "CLUBS|TWO");
    EXPECT_EQ(deck().GetDefaultCards().size(), 52u);
    EXPECT_FALSE(deck().GetDeck().front()->GetObject().ActiveSelf());
    // Pops from the back of the list: the two of clubs was created first and lies at the bottom,
    // the ace of hearts on top.
    CardRef top = deck().PopCard();
    EXPECT_EQ(top->GetData(), CardData(Suits::HEARTS, Ranks::ACE));
    EXPECT_EQ(top->ToString(), "HEARTS => ACE");
    EXPECT_EQ(deck().Size(), 51);
}

TEST_F(DeckFixture, FreshDealEmptiesTheDeckInBlocksAndSortsEveryHand) {
    std::vector<CardData> top13;
    // Reads indexes 51 down to 39 before the deal, because the deal empties the deck.
    for (int i = 0; i < 13; ++i) {
        top13.push_back(deck().GetDeck()[51 - static_cast<std::size_t>(i)]->GetData());
    }
    std::vector<Player*> seats(scene.seats.begin(), scene.seats.end());
    RunTask([&] { return deck().DealCards(seats, 13); });
    EXPECT_TRUE(deck().IsEmpty());
    for (Player* p : scene.seats) {
        const auto cards = p->GetHandCardsData();
        ASSERT_EQ(cards.size(), 13u);
        EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end()));
        EXPECT_EQ(p->GetData()->CardsData, cards);
    }
    // South got the top 13 cards; its cards face up, the others' face down.
    std::sort(top13.begin(), top13.end());
    // South holds 13 neighbouring cards, so the deal hands out whole blocks and not one card at a
    // time around the table.
    EXPECT_EQ(scene.seats[0]->GetHandCardsData(), top13);
    EXPECT_TRUE(scene.seats[0]->hand->Get(0)->IsFaceShown());
    EXPECT_FALSE(scene.seats[1]->hand->Get(0)->IsFaceShown());
}

TEST_F(DeckFixture, FailuresCarryTheirMessages) {
    EXPECT_EQ(Message([&] { deck().CutDeck(0, 51); }),
              "max value must be less than the amount of cards in the deck");
    EXPECT_EQ(Message([&] { deck().CutDeck(-1, 10); }), "min value must be greater than 0");
    EXPECT_EQ(Message([&] { deck().CutDeck(5, 3); }), "min must be less than or equal to max");
    // A range of 0 to 1 must give the same card on each try: index 50 of 52, just under the top.
    // It also shows that cutting takes no card out.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(deck().CutDeck(0, 1), deck().GetDeck()[50].Get());
    }
    // Leaves 40 cards, too few for four hands of 13, which need 52.
    while (deck().Size() > 40) {
        deck().PopCard();
    }
    std::vector<Player*> seats(scene.seats.begin(), scene.seats.end());
    std::string error;
    scene.host->StartTask([](Deck& d, std::vector<Player*> s, std::string& out) -> engine::Task {
        try {
            co_await d.DealCards(s, 13);
        } catch (const std::invalid_argument& e) {
            out = e.what();
        }
    }(deck(), seats, error));
    // No frame is run after StartTask, so the refusal has to come before the deal first waits. The
    // empty hands below show that nobody was dealt a partial hand.
    EXPECT_EQ(error, "Not enough cards");
    for (Player* p : scene.seats) {
        EXPECT_EQ(p->hand->Size(), 0);
    }
    while (!deck().IsEmpty()) {
        deck().PopCard();
    }
    EXPECT_EQ(Message([&] { deck().PopCard(); }), "No cards left in deck");
}

TEST_F(DeckFixture, ShuffleIsRepeatableWithTheSeedAndKeepsEveryCard) {
    engine::Random::seed(42);
    deck().Shuffle();
    std::vector<CardData> first;
    for (const CardRef& c : deck().GetDeck()) {
        first.push_back(c->GetData());
    }
    // Equality with the full set shows that shuffling lost no card.
    EXPECT_EQ(CardSet::OfCards(first), CardSet::FullDeck());
    EXPECT_FALSE(std::is_sorted(first.begin(), first.end()));
    // Shuffling rearranges the current order, so the same seed gives the same result only from the
    // same starting order.
    deck().deck = deck().GetDefaultCards();
    engine::Random::seed(42);
    deck().Shuffle();
    std::vector<CardData> second;
    for (const CardRef& c : deck().GetDeck()) {
        second.push_back(c->GetData());
    }
    EXPECT_EQ(first, second);
}

TEST_F(DeckFixture, StoredDealSkipsCardsNotInTheDeck) {
    CardRef taken = deck().PopCard(); // the ace of hearts is elsewhere
    std::vector<std::pair<Player*, std::vector<CardData>>> hands;
    hands.emplace_back(scene.seats[0], Cards({"HA", "C2", "SQ"}));
    hands.emplace_back(scene.seats[1], Cards({"D5"}));
    RunTask([&] { return deck().DealCards(hands); });
    EXPECT_EQ(scene.seats[0]->GetHandCardsData(), Cards({"C2", "SQ"}));
    EXPECT_EQ(scene.seats[1]->GetHandCardsData(), Cards({"D5"}));
    // 52 cards less the popped ace and the three dealt leave 48; the missing ace is passed over
    // without an error.
    EXPECT_EQ(deck().Size(), 48);
    // A card pushed back goes on top and its object is switched off, like the other cards in the
    // deck.
    deck().PushTo(*taken);
    EXPECT_EQ(deck().GetDeck().back(), taken);
    EXPECT_FALSE(taken->GetObject().ActiveSelf());
}

TEST_F(DeckFixture, CardValueEqualityOrderAndEnable) {
    Card* qs = nullptr;
    Card* jd = nullptr;
    for (const CardRef& c : deck().GetDeck()) {
        if (c->IsQueenSpades()) {
            qs = c.Get();
        }
        if (c->IsJackDiamonds()) {
            jd = c.Get();
        }
    }
    ASSERT_TRUE(qs && jd);
    EXPECT_EQ(jd->GetData().ToString(), "DJ");
    EXPECT_EQ(CardData(Suits::CLUBS, Ranks::TEN).ToString(), "C10");
    EXPECT_TRUE(qs->Equals(qs));
    EXPECT_FALSE(qs->Equals(jd));
    EXPECT_FALSE(qs->Equals(nullptr));
    EXPECT_EQ(qs->CompareTo(*jd), 1);
    EXPECT_EQ(jd->CompareTo(*qs), -1);
    EXPECT_EQ(qs->CompareTo(*qs), 0);
    for (const CardRef& c : deck().GetDeck()) {
        if (c->GetSuit() == Suits::HEARTS) {
            // Suit decides before rank: even the two of hearts sorts after the queen of spades.
            EXPECT_EQ(qs->CompareTo(*c), -1);
        }
    }

    int clicks = 0;
    qs->clicked.Add([&](Card* c) {
        EXPECT_EQ(c, qs);
        ++clicks;
    });
    qs->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    // Disabling keeps the listener attached but stops clicks from reaching it, so the count stays
    // at 1.
    qs->SetEnable(false);
    qs->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(qs->frontImg->color, qs->disabledColor);
    qs->SetEnable(true);
    EXPECT_EQ(qs->frontImg->color, qs->enabledColor);
    // Init drops every earlier listener.
    qs->Init(Ranks::QUEEN, Suits::SPADES, nullptr, nullptr);
    // The card was enabled again before Init, so a listener still attached would raise the count
    // to 2.
    qs->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DeckFixture, DesignChangesApplyToEveryCard) {
    auto back = std::make_shared<engine::Texture>();
    deck().ChangeBacks(back);
    auto sprite = std::make_shared<engine::Sprite>();
    deck().ChangeFronts(
        [&](const CardData& c) { return c.IsHearts() ? engine::SpritePtr(sprite) : nullptr; });
    for (const CardRef& c : deck().GetDefaultCards()) {
        EXPECT_EQ(c->backImg->texture, back);
        // Holds in both directions: hearts must have the new sprite and the other suits, for which
        // the callback returned null, must not.
        EXPECT_EQ(c->frontImg->sprite == sprite, c->IsHearts());
    }
}
