// The keys on the game's panels, through real SDL key events, in both designs on the phone and the
// tablet (the start panel; the other panels are one window everywhere): with nothing focused, Enter
// presses the panel's main (or safe) button and the first Tab lands on it, whatever other buttons the
// panel has above it.

#include "KeyboardScene.h"

#include "core/Hand.h"
#include "engine/PreferenceStore.h"
#include "persistence/GlobalSettingsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace hearts;
using hearts::scenetest::KeyboardScene;

constexpr const char* kSettingsButton = "Canvas/Panels/SafeArea/TableButtons/SettingsButton";

bool Live(KeyboardScene& s, const std::string& path) {
    engine::Object* o = s.world.FindObject(path);
    return o && o->ActiveInHierarchy();
}

bool Click(KeyboardScene& s, const std::string& path) {
    engine::Object* o = s.world.FindObject(path);
    const bool landed = o && o->ActiveInHierarchy() && s.platform->Events()->Click(*o);
    s.Frames(30);
    return landed;
}

void Press(KeyboardScene& s, SDL_Keycode key) {
    KeyboardScene::Key(key);
    s.Frame();
}

// What was seen when the panel came up: the check that its main button's action happened, and
// nothing else's.
using Check = std::function<bool()>;

struct PanelCase {
    const char* name;
    int launch;             // 1: the start panel is up; 2: the rate prompt is (unless declined)
    bool declineRatePrompt; // on a second launch
    bool targetUser;        // both designs offered in the settings
    std::function<Check(KeyboardScene&)> open; // by taps and keys; the panel is up afterwards
    std::vector<SDL_Keycode> keys;             // pressed on the panel
    const char* main;                          // the button a first Tab lands on (end of its path)
    bool ownTabletLayout = false;              // checked on the tablet too
};

// The other design's toggle in the settings' selector.
std::string OtherDesignToggle(KeyboardScene& s) {
    const bool old = s.world.Scenes().ActiveSceneName() == "Old";
    return std::string("Canvas/Panels/SettingsPanel/Safe/Window/DesignSelector/") + (old ? "Mint" : "Old");
}

Check StartPanelClosedByOk(KeyboardScene& s) {
    return [&s] { return !Live(s, "Canvas/StartUp/StartPanel") && !Live(s, "Canvas/WheelPanel"); };
}

std::vector<PanelCase> Cases() {
    return {
        {"start panel, Enter: OK, not the prize wheel",
         1,
         true,
         false,
         StartPanelClosedByOk,
         {SDLK_RETURN},
         nullptr,
         true},
        {"start panel, the first Tab lands on OK",
         1,
         true,
         false,
         StartPanelClosedByOk,
         {SDLK_TAB, SDLK_RETURN},
         "OkButton",
         true},
        {"rate prompt: Not now",
         2,
         false,
         false,
         [](KeyboardScene& s) -> Check {
             return [&s] {
                 return !Live(s, "Canvas/Panels/RatePanel") &&
                        engine::PreferenceStore::active().HasKey("DateNotNowPresed");
             };
         },
         {SDLK_RETURN},
         nullptr},
        {"quit question: Cancel",
         2,
         true,
         false,
         [](KeyboardScene& s) -> Check {
             KeyboardScene::Key(SDLK_ESCAPE);
             s.Frames(30);
             return [&s] { return !Live(s, "Canvas/QuitPanel") && !engine::Application::QuitRequested(); };
         },
         {SDLK_TAB, SDLK_RETURN},
         "QuitPanel/Safe/Window/CancelButton"},
        {"restart question, asked from the keyboard: Cancel",
         2,
         true,
         false,
         [](KeyboardScene& s) -> Check {
             // A match in progress (the cards passed), so the question is asked.
             Human* south = s.South();
             EXPECT_TRUE(
                 s.FramesUntil([&] { return south->IsChoosingPass() && south->IsSelectingAllowed(); }));
             for (int i = 0; i < 3; ++i) {
                 south->OnCardClicked(south->hand->Get(i));
             }
             s.Frames(2);
             Press(s, SDLK_p);
             EXPECT_TRUE(s.FramesUntil([&] { return s.Match()->IsMatchInProgress(); }));
             EXPECT_TRUE(s.TabTo("TableButtons/RestartButton"));
             Press(s, SDLK_RETURN);
             s.Frames(30);
             EXPECT_TRUE(Live(s, "Canvas/Panels/RestartPanel"));
             engine::Ref<Hearts> match(s.Match());
             return [&s, match] { return !Live(s, "Canvas/Panels/RestartPanel") && match; };
         },
         {SDLK_RETURN},
         nullptr},
        {"settings: Close",
         2,
         true,
         false,
         [](KeyboardScene& s) -> Check {
             EXPECT_TRUE(Click(s, kSettingsButton));
             return [&s] { return !Live(s, "Canvas/Panels/SettingsPanel"); };
         },
         {SDLK_TAB, SDLK_RETURN},
         "SettingsPanel/Safe/Window/CloseButton"},
        {"design question: Change",
         2,
         true,
         true,
         [](KeyboardScene& s) -> Check {
             const std::string other = s.world.Scenes().ActiveSceneName() == "Old" ? "Mint" : "Old";
             EXPECT_TRUE(Click(s, kSettingsButton));
             EXPECT_TRUE(Click(s, OtherDesignToggle(s)));
             EXPECT_TRUE(Live(s, "Canvas/Panels/ChangeDesignWindow"));
             return [&s, other] {
                 return s.FramesUntil([&] { return s.world.Scenes().ActiveSceneName() == other; }, 120);
             };
         },
         {SDLK_RETURN},
         nullptr},
    };
}

using Param = std::tuple<bool, bool>; // Old design, tablet

struct PanelKeys : ::testing::TestWithParam<Param> {};

TEST_P(PanelKeys, EnterPressesThePanelsMainButton) {
    const bool old = std::get<0>(GetParam());
    const bool tablet = std::get<1>(GetParam());
    const engine::Screen screen = tablet ? engine::Screen::tabletPreset() : engine::Screen::phonePreset();
    for (const PanelCase& c : Cases()) {
        if (tablet && !c.ownTabletLayout) {
            continue; // the other panels are one window on every screen
        }
        SCOPED_TRACE(c.name);
        const GameDesign design = old ? GameDesign::Old : GameDesign::Mint;
        KeyboardScene s(screen, {old ? "Old" : "Mint", c.launch, c.declineRatePrompt, [&] {
                                     GlobalSettingsManager::SetGameDesign(design);
                                     if (c.targetUser || old) {
                                         GlobalSettingsManager::SetUserType(UserType::NonOrganicTarget);
                                     }
                                 }});
        ASSERT_TRUE(s.platform);
        s.Frames(30);
        const Check pressed = c.open(s);
        for (SDL_Keycode key : c.keys) {
            Press(s, key);
            if (key == SDLK_TAB && c.main) {
                const std::string focused = s.Focused() ? s.Focused()->Path() : std::string("nothing");
                EXPECT_TRUE(focused.ends_with(c.main)) << "the first Tab went to " << focused;
            }
        }
        s.Frames(30);
        EXPECT_TRUE(pressed());
    }
}

INSTANTIATE_TEST_SUITE_P(DesignsAndScreens, PanelKeys,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Old" : "Mint") +
                                    (std::get<1>(info.param) ? "Tablet" : "Phone");
                         });

} // namespace
