// The table played from the keyboard through real SDL key events polled by the window's platform
// (offscreen), on the phone and the tablet screen, with card confirmation off and on: the arrows,
// Enter and Space on South's hand, and the letter keys on the table's controls.

#include "KeyboardScene.h"

#include "core/Round.h"
#include "core/Trick.h"
#include "engine/InputField.h"
#include "persistence/GameplaySettingsManager.h"
#include "ui/HintControllerUI.h"
#include "ui/LastTrickControllerUI.h"
#include "ui/TableKeysUI.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace hearts;

struct KeysScene : scenetest::KeyboardScene {
    int undos = 0;
    engine::Event<>::Id counting = Hearts::undone.Add([this] { ++undos; });

    KeysScene(const engine::Screen& s, bool confirm) : KeyboardScene(s) {
        GameplaySettingsManager::Instance()->GetSettings().GameSettings().SetConfirmCardSelection(confirm);
    }
    ~KeysScene() { Hearts::undone.Remove(counting); }
    // A key pressed and the frame that reads it.
    void Press(SDL_Keycode key) {
        Key(key);
        Frame();
    }
    template <class T>
    T* At(const char* path) {
        engine::Object* o = world.FindObject(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    TableKeysUI* Keys() { return At<TableKeysUI>("Canvas/Panels/UIManager"); }
    bool SouthPlayedToTrick() {
        const Round* round = Match()->CurrentRound().get();
        const Trick* trick = round ? round->PlayingTrick() : nullptr;
        return trick && trick->GetPlayedCards()[0];
    }
    bool Click(const char* path) {
        engine::Object* o = world.FindObject(path);
        return o && platform->Events()->Click(*o);
    }
};

using Case = std::tuple<bool, bool>; // tablet, confirmation on

struct TableKeys : ::testing::TestWithParam<Case> {
    KeysScene s{std::get<0>(GetParam()) ? engine::Screen::tabletPreset() : engine::Screen::phonePreset(),
                std::get<1>(GetParam())};
};

// Pass with the arrows, Space and P; play with the arrows and Enter; Z undoes; H lights the hint.
TEST_P(TableKeys, TheKeysPassPlayUndoAndHint) {
    ASSERT_TRUE(s.platform);
    Human* south = s.South();
    ASSERT_TRUE(s.FramesUntil([&] { return south->IsChoosingPass(); }));
    // While passing every card takes the focus.
    s.Press(SDLK_LEFT);
    EXPECT_EQ(s.Keys()->FocusedCard(), south->hand->Get(south->hand->Size() - 1));
    for (int i = 0; i < 3; ++i) {
        s.Press(SDLK_LEFT);
        s.Press(SDLK_SPACE);
    }
    ASSERT_EQ(south->selectedCards.size(), 3u);
    EXPECT_EQ(s.platform->Events()->Marked(), &s.Keys()->FocusedCard()->GetObject());
    s.Press(SDLK_p);
    EXPECT_TRUE(south->isCardsSubmited);

    ASSERT_TRUE(s.FramesUntil([&] { return south->IsChoosingPlay(); }));
    // Only legal cards take the focus while playing.
    for (int i = 0; i < 14; ++i) {
        s.Press(i < 7 ? SDLK_RIGHT : SDLK_LEFT);
        ASSERT_NE(s.Keys()->FocusedCard(), nullptr);
        EXPECT_TRUE(south->IsLegal(*s.Keys()->FocusedCard()));
    }
    const int held = south->hand->Size();
    s.Press(SDLK_RETURN);
    if (std::get<1>(GetParam())) {
        EXPECT_EQ(south->selectedCards.size(), 1u) << "with confirmation Enter raises the card";
        EXPECT_FALSE(s.SouthPlayedToTrick());
        s.Press(SDLK_RETURN);
    }
    ASSERT_TRUE(s.FramesUntil([&] { return s.SouthPlayedToTrick(); }, 60));
    EXPECT_EQ(south->hand->Size(), held - 1);

    s.Frames(2);
    s.Press(SDLK_z);
    EXPECT_EQ(s.undos, 1);
    ASSERT_TRUE(s.FramesUntil([&] { return south->IsChoosingPlay(); }));
    EXPECT_EQ(south->hand->Size(), held);

    auto* hint = s.At<HintControllerUI>("Canvas/Panels/SafeArea/TableButtons");
    ASSERT_NE(hint, nullptr);
    s.Frames(2);
    s.Press(SDLK_h);
    ASSERT_TRUE(s.FramesUntil([&] { return !hint->LitCards().empty(); }, 600));
}

// Under a modal panel the keys do nothing; in the name field they type.
TEST_P(TableKeys, NoKeyPlaysUnderAPanelOrFromTheNameField) {
    ASSERT_TRUE(s.platform);
    Human* south = s.South();
    ASSERT_TRUE(s.FramesUntil([&] { return south->IsChoosingPass(); }));
    s.Frames(30);
    ASSERT_TRUE(s.Click("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    s.Frames(30);
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_SPACE, SDLK_RIGHT, SDLK_SPACE, SDLK_RIGHT, SDLK_SPACE, SDLK_p}) {
        s.Press(key);
    }
    EXPECT_EQ(s.Keys()->FocusedCard(), nullptr);
    EXPECT_TRUE(south->selectedCards.empty());
    EXPECT_FALSE(south->isCardsSubmited);

    // The names page, the rename panel, and typing: the letters and Space go into the field.
    ASSERT_TRUE(s.Click("Canvas/Panels/SettingsPanel/Safe/Window/NamesButton"));
    s.Frames(10);
    ASSERT_TRUE(s.Click("Canvas/Panels/SettingsPanel/Safe/Window/NamesPage/South/RenameButton"));
    s.Frames(30);
    ASSERT_TRUE(s.Click("Canvas/Panels/RenamePanel/Safe/Window/NameInput"));
    for (const char* c : {"z", " ", "p"}) {
        KeysScene::Key(c[0] == ' ' ? SDLK_SPACE : static_cast<SDL_Keycode>(c[0]));
        KeysScene::Type(c);
        s.Frame();
    }
    auto* field = s.At<engine::InputField>("Canvas/Panels/RenamePanel/Safe/Window/NameInput");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetText().ends_with("z p"));
    EXPECT_TRUE(south->selectedCards.empty());
    EXPECT_FALSE(south->isCardsSubmited);
}

// L shows the last trick and puts it away again, as taps on the trick area do; not under a panel.
TEST_P(TableKeys, LShowsTheLastTrick) {
    ASSERT_TRUE(s.platform);
    Human* south = s.South();
    auto* last = s.world.FindObjectOfType<LastTrickControllerUI>(true);
    ASSERT_NE(last, nullptr);
    // South plays by taps until a trick has been taken and South is to play again.
    ASSERT_TRUE(s.FramesUntil([&] {
        if (south->IsChoosingPass()) {
            for (int i = 0; south->selectedCards.size() < 3; ++i) {
                south->OnCardClicked(south->hand->Get(i));
            }
            south->SubmitSelectedCards();
        } else if (south->IsChoosingPlay() && !last->LastTrick()) {
            south->OnCardClicked(south->legalCards.front().Get());
            if (!south->isCardsSubmited) {
                south->OnPlayAreaClicked();
            }
        }
        return last->LastTrick() && south->IsChoosingPlay();
    }));
    s.Frames(2);
    s.Press(SDLK_l);
    EXPECT_TRUE(last->IsShown());
    s.Press(SDLK_l);
    EXPECT_FALSE(last->IsShown());

    ASSERT_TRUE(s.Click("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    s.Frames(30);
    s.Press(SDLK_l);
    EXPECT_FALSE(last->IsShown()) << "L reached the table under the settings panel";
}

INSTANTIATE_TEST_SUITE_P(Screens, TableKeys, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Tablet" : "Phone") +
                                    (std::get<1>(info.param) ? "Confirm" : "OneTap");
                         });

} // namespace
