#include "MatchScene.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

namespace {

struct HumanFixture : ::testing::Test {
    MatchScene scene{SceneOptions{false, false, true}};
    Human* human = nullptr;
    Card* played = nullptr;
    bool done = false;
    std::vector<CardRef> passed;

    void SetUp() override {
        scene.Build();
        scene.PrepareTable();
        scene.world.Frame(0.01);
        human = scene.human;
        scene.GiveCards(0, Cards({"C3", "C9", "CK", "D4", "H2", "H7"}));
    }
    Card* Held(const char* text) {
        for (const CardRef& c : human->hand->Cards()) {
            if (c->GetData() == *ParseCard(text)) {
                return c.Get();
            }
        }
        return nullptr;
    }
    // Opens a play request for South following `led` (nothing: South leads).
    void AskToPlay(std::vector<CardData> led) {
        std::vector<CardRef> trick;
        for (const CardData& value : led) {
            auto it = std::find_if(scene.deck->deck.begin(), scene.deck->deck.end(),
                                   [&](const CardRef& c) { return c->GetData() == value; });
            trick.push_back(*it);
        }
        human->UpdateLegalCards(trick, false);
        scene.host->StartTask([](HumanFixture& f, std::vector<CardRef> t) -> engine::Task {
            co_await f.human->DisableNotLegalCards();
            f.played = co_await f.human->ChoosePlayCard(t);
            f.done = true;
        }(*this, trick));
        scene.world.Frame(0.05);
        scene.world.Frame(0.05);
    }
    void AskToPass() {
        scene.host->StartTask([](HumanFixture& f) -> engine::Task {
            f.passed = co_await f.human->ChoosePassingCards(PassingCardsDirection::Left);
            f.done = true;
        }(*this));
    }
    float Y(const char* card) { return Held(card)->GetTransform().Position().y; }
    float HandY() { return human->hand->GetTransform().Position().y; }
};

} // namespace

TEST_F(HumanFixture, OneTapPlaysWithoutConfirmation) {
    AskToPlay(Cards({"C5"}));
    EXPECT_EQ(human->CurrentAction(), Human::ActionType::Playing);
    EXPECT_TRUE(human->IsSelectingAllowed());
    // Only clubs are legal; the others are greyed and ignore taps.
    EXPECT_EQ(human->legalCards.size(), 3u);
    EXPECT_FALSE(Held("H2")->Enable());
    Held("H2")->OnPointerClick({});
    EXPECT_TRUE(human->selectedCards.empty());
    Held("C9")->OnPointerClick({});
    EXPECT_TRUE(human->isCardsSubmited);
    // A second tap before the next frame does not take the card back.
    Held("C9")->OnPointerClick({});
    EXPECT_FALSE(done);
    scene.world.Frame(0.05);
    EXPECT_TRUE(done);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetData(), *ParseCard("C9"));
    EXPECT_FALSE(human->IsSelectingAllowed());
}

TEST_F(HumanFixture, ConfirmationRaisesThenThePlayPointPlays) {
    scene.liveSettings->SetConfirmCardSelection(true);
    HeartsSettings::SetIsFetchedRemoteSettings(true);
    AskToPlay(Cards({"C5"}));
    Held("C3")->OnPointerClick({});
    EXPECT_FALSE(human->isCardsSubmited);
    EXPECT_TRUE(human->playPoint->IsShown());
    scene.world.Advance(0.5);
    EXPECT_GT(Y("C3"), HandY() + 1);
    // Another card: the first sinks, the new one rises.
    Held("CK")->OnPointerClick({});
    scene.world.Advance(0.5);
    EXPECT_NEAR(Y("C3"), HandY(), 0.01);
    EXPECT_GT(Y("CK"), HandY() + 1);
    ASSERT_EQ(human->selectedCards.size(), 1u);
    // Tapping the raised card again lowers it and darkens the play point.
    Held("CK")->OnPointerClick({});
    scene.world.Advance(0.5);
    EXPECT_NEAR(Y("CK"), HandY(), 0.01);
    EXPECT_FALSE(human->playPoint->IsShown());
    EXPECT_TRUE(human->selectedCards.empty());
    human->playPoint->OnPointerClick({}); // nothing raised: nothing to play
    EXPECT_FALSE(human->isCardsSubmited);
    Held("CK")->OnPointerClick({});
    human->playPoint->OnPointerClick({});
    scene.world.Frame(0.05);
    ASSERT_TRUE(done);
    EXPECT_EQ(played->GetData(), *ParseCard("CK"));
    EXPECT_FALSE(human->playPoint->IsShown());
    EXPECT_GE(scene.sound.Count("card_move"), 4);
}

TEST_F(HumanFixture, PassSelectionOfThreeCards) {
    std::vector<int> counts;
    Human::selectedPassingCardsCountChanged.Add(scene.root, [&](int n) { counts.push_back(n); });
    int asked = 0;
    int submitted = 0;
    Human::passCardsEvent.Add(scene.root, [&](Human* h, PassingCardsDirection d) {
        EXPECT_EQ(h, human);
        EXPECT_EQ(d, PassingCardsDirection::Left);
        ++asked;
    });
    Human::passCardsSubmittedEvent.Add(scene.root, [&] { ++submitted; });
    AskToPass();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(human->CurrentAction(), Human::ActionType::Passing);
    EXPECT_TRUE(human->IsSelectingAllowed()); // the stand-in allowed it at once
    Held("C3")->OnPointerClick({});
    Held("H7")->OnPointerClick({});
    human->SubmitSelectedCards(); // two selected: nothing happens
    EXPECT_FALSE(human->isCardsSubmited);
    Held("D4")->OnPointerClick({});
    Held("CK")->OnPointerClick({}); // a fourth card changes nothing
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    ASSERT_EQ(human->selectedCards.size(), 3u);
    human->SubmitSelectedCards();
    EXPECT_EQ(submitted, 1);
    Held("C9")->OnPointerClick({}); // after the submission taps change nothing
    EXPECT_EQ(human->selectedCards.size(), 3u);
    scene.world.Frame(0.05);
    EXPECT_FALSE(human->IsSelectingAllowed());
    scene.world.Advance(0.3);
    EXPECT_FALSE(done); // half a second before the cards go
    scene.world.Advance(0.4);
    ASSERT_TRUE(done);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[0]->GetData(), *ParseCard("C3"));
    EXPECT_EQ(passed[1]->GetData(), *ParseCard("H7"));
    EXPECT_EQ(passed[2]->GetData(), *ParseCard("D4"));
}

TEST_F(HumanFixture, TapsOutsideAnOpenChoiceAreIgnored) {
    Held("C3")->OnPointerClick({});
    EXPECT_TRUE(human->selectedCards.empty());
    EXPECT_EQ(human->CurrentAction(), Human::ActionType::None);
    // The pass panel has not appeared yet: no selection.
    scene.standIn->SetEnabled(false);
    AskToPass();
    Held("C3")->OnPointerClick({});
    EXPECT_TRUE(human->selectedCards.empty());
    human->SetIsSelectingAllowed(true);
    Held("C3")->OnPointerClick({});
    EXPECT_EQ(human->selectedCards.size(), 1u);
    // A card no longer in the hand does not report to South.
    Card* c3 = Held("C3");
    human->RemoveCard(*c3);
    std::size_t before = human->selectedCards.size();
    c3->OnPointerClick({});
    EXPECT_EQ(human->selectedCards.size(), before);
}

TEST_F(HumanFixture, LegalRunIsSpreadOnlyWhenTheHandIsPacked) {
    // Six cards fit at the widest spacing: no spread, every card at its rest position.
    AskToPlay(Cards({"C5"}));
    scene.world.Advance(0.5);
    for (const CardRef& c : human->hand->Cards()) {
        EXPECT_NEAR(c->GetTransform().LocalPosition().x, human->hand->GetCardPosInByIndex(*c).x, 0.01);
    }
    done = false;
    scene.liveSettings->SetConfirmCardSelection(false);
    Held("C3")->OnPointerClick({});
    scene.world.Advance(1);
    ASSERT_TRUE(done);
    // A full hand is packed: the clubs get the widest gaps, the rest share what is left.
    scene.GiveCards(0, Cards({"C2", "C4", "D2", "D3", "D5", "S2", "S3"})); // C3 was only chosen, not played
    ASSERT_EQ(human->hand->Size(), 13);
    done = false;
    AskToPlay(Cards({"C10"}));
    scene.world.Advance(0.5);
    Hand& hand = *human->hand;
    auto x = [&](int i) { return hand.Get(i)->GetTransform().LocalPosition().x; };
    ASSERT_EQ(human->legalCards.size(), 5u); // the five clubs lead the hand
    const float wide = (hand.GetHandWidth() - 7 * hand.MinCardDist) / 5;
    EXPECT_GT(wide, hand.MinCardDist * 2);
    EXPECT_NEAR(x(1) - x(0), wide, 0.5);
    EXPECT_NEAR(x(6) - x(5), hand.MinCardDist, 0.5);
    EXPECT_NEAR(x(12) - x(0), hand.GetHandWidth(), 0.5);
    EXPECT_FALSE(hand.Get(5)->Enable());
    EXPECT_TRUE(hand.Get(4)->Enable());
}

TEST_F(HumanFixture, ScoreAndBadges) {
    Player& south = *human;
    const engine::Vec3 size = south.heartsContainer->GetTransform().LocalScale();
    south.SetScore(0);
    EXPECT_EQ(south.scoresText->text, "0");
    scene.world.Advance(0.5);
    EXPECT_EQ(south.heartsContainer->GetTransform().LocalScale(), size);
    south.SetScore(13);
    EXPECT_EQ(south.scoresText->text, "13");
    scene.world.Advance(0.3);
    EXPECT_NE(south.heartsContainer->GetTransform().LocalScale(), size);
    south.SetScore(14); // a pulse over a pulse ends where it started
    scene.world.Advance(1.5);
    EXPECT_TRUE(engine::NearlyEqual(south.heartsContainer->GetTransform().LocalScale(), size));
    south.GetData()->Score = 5;
    south.GetData()->Marks = 5;
    south.UpdateView();
    EXPECT_EQ(south.scoresText->text, "5");
    EXPECT_TRUE(south.marksController->IsActive(Marks::QUEEN_OF_SPADES));
    EXPECT_FALSE(south.marksController->IsActive(Marks::JACK_OF_DIAMONDS));
    EXPECT_TRUE(south.marksController->IsActive(Marks::MOON_SHOT));
    south.ResetViewData();
    EXPECT_EQ(south.scoresText->text, "0");
    EXPECT_FALSE(south.marksController->IsActive(Marks::MOON_SHOT));
    EXPECT_EQ(south.ToString(), "South AI | CLUBS => THREECLUBS => NINECLUBS => KINGDIAMONDS => FOUR"
                                "HEARTS => TWOHEARTS => SEVEN");
}
