// The game scene's start as a player sees it: the start panel with the clock held until OK, the rate
// request on the second launch, the card-back style of the first launch.
#include "GameSceneFixture.h"

#include "core/Card.h"
#include "core/Deck.h"
#include "core/Hand.h"
#include "core/Human.h"
#include "customization/ModificationsManager.h"
#include "engine/DrawList.h"
#include "startup/GameManager.h"
#include "startup/ServiceClients.h"

#include <gtest/gtest.h>

using namespace hearts;
using hearts::scenetest::GameSceneFixture;

namespace {

// Remote settings only: what the start reads.
struct RemoteOnly : IAnalyticsClient {
    std::map<std::string, std::string, std::less<>> values;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    void EnableAnalyticsCollection() override {}
    std::shared_ptr<AsyncOperation> FetchRemoteConfig(double) override { return nullptr; }
    std::shared_ptr<AsyncOperation> ActivateRemoteConfig() override { return nullptr; }
    std::string GetRemoteConfigValue(std::string_view key) override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void LogEvent(std::string_view, const AnalyticsParams&) override {}
};

struct LaunchCase {
    const char* name;
    int launch;
    bool panel;
    int rateRequests;
    int cardBack; // the card-back style the deck shows after the start (0 unless one was applied)
    const char* colorStyle;
};

class GameStart : public ::testing::TestWithParam<LaunchCase> {};

const char* kStartPanel = "Canvas/StartUp/StartPanel";

} // namespace

TEST_P(GameStart, ShowsTheStartPanelWithTheClockHeldOrAsksForARating) {
    const LaunchCase& c = GetParam();
    for (const engine::Screen& screen : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        RemoteOnly remote;
        remote.values["color_style"] = c.colorStyle;
        IAnalyticsClient* before = ServiceClients::SetAnalytics(&remote);
        GameSceneFixture f(screen, false, "Mint", c.launch);
        int rate = 0;
        auto rateId = GameManager::onRequestRate.Add([&] { ++rate; });
        ASSERT_NE(GameManager::Existing(), nullptr);
        engine::Application::SetTargetFrameRate(5);
        f.Frames(30);
        EXPECT_EQ(engine::Application::TargetFrameRate(), 60)
            << "every game scene runs at 60 frames a second";
        engine::Object* panel = f.world.FindObject(kStartPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ActiveInHierarchy(), c.panel);
        EXPECT_EQ(rate, c.rateRequests);
        ModificationsManager* designs = ModificationsManager::Existing();
        ASSERT_NE(designs, nullptr);
        CardBackModificationItem* back = designs->CardBackCollection().GetCurrentItem();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ID(), c.cardBack);
        // Every card of the deck shows that back.
        Deck* deck = f.world.FindObjectOfType<Deck>();
        ASSERT_NE(deck, nullptr);
        for (const CardRef& card : deck->GetDefaultCards()) {
            ASSERT_TRUE(card->backImg);
            EXPECT_EQ(card->backImg->texture, back->GetMainTexture());
        }
        Human* south = f.world.FindObjectOfType<Human>();
        ASSERT_NE(south, nullptr);
        if (c.panel) {
            EXPECT_EQ(f.world.GetClock().Rate(), 0);
            const double held = f.world.GetClock().Time();
            f.Frames(30);
            EXPECT_EQ(f.world.GetClock().Time(), held) << "the game clock is held until OK";
            const bool tablet = !screen.isPortrait();
            const std::string shown =
                std::string(kStartPanel) + "/Safe/" + (tablet ? "TabletLayout" : "PhoneLayout");
            const std::string hidden =
                std::string(kStartPanel) + "/Safe/" + (tablet ? "PhoneLayout" : "TabletLayout");
            EXPECT_TRUE(f.world.FindObject(shown)->ActiveInHierarchy());
            EXPECT_FALSE(f.world.FindObject(hidden)->ActiveInHierarchy());
            // Taps on the table do not reach through the panel.
            EXPECT_FALSE(f.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
            ASSERT_TRUE(f.Tap(shown + "/OkButton"));
            EXPECT_FALSE(panel->ActiveInHierarchy());
        }
        EXPECT_EQ(f.world.GetClock().Rate(), 1);
        f.world.Advance(6);
        EXPECT_EQ(south->hand ? south->hand->Size() : 0, 13) << "the match deals once the clock runs";
        GameManager::onRequestRate.Remove(rateId);
        ServiceClients::SetAnalytics(before);
    }
}

INSTANTIATE_TEST_SUITE_P(Launches, GameStart,
                         ::testing::Values(LaunchCase{"first_launch", 1, true, 0, 4, "4"},
                                           LaunchCase{"first_launch_bad_style", 1, true, 0, 0, "abc"},
                                           LaunchCase{"second_launch", 2, false, 1, 0, "4"},
                                           LaunchCase{"third_launch", 3, true, 0, 0, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameStartTest, QuitOnTheQuitPanelEndsTheApp) {
    GameSceneFixture f(engine::Screen::phonePreset(), false, "Mint", 2);
    f.Frames(2);
    f.events->KeyDown(engine::Key::Escape);
    f.Frames(1);
    ASSERT_TRUE(f.Tap("Canvas/QuitPanel/Safe/Window/CancelButton"));
    EXPECT_FALSE(engine::Application::QuitRequested());
    f.events->KeyDown(engine::Key::Escape);
    f.Frames(1);
    ASSERT_TRUE(f.Tap("Canvas/QuitPanel/Safe/Window/QuitButton"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// The back key's question comes over whatever the start shows: the start panel, the prize wheel
// opened from it, the second launch's rate prompt. Its Cancel is reached, and what was under it stays.
TEST(GameStartTest, TheQuitPanelComesOverTheStartPanelTheWheelAndTheRatePrompt) {
    struct Case {
        const char* name;
        int launch;
        const char* opener; // tapped first, when set
        const char* beneath;
    };
    const Case cases[] = {
        {"start panel", 1, nullptr, "Canvas/StartUp/StartPanel"},
        {"wheel", 3, "Canvas/StartUp/StartPanel/Safe/PhoneLayout/PrizeWheelButton", "Canvas/WheelPanel"},
        {"rate prompt", 2, nullptr, "Canvas/Panels/RatePanel"},
    };
    for (const Case& c : cases) {
        GameSceneFixture f(engine::Screen::phonePreset(), false, "Mint", c.launch);
        f.Frames(3);
        if (c.opener) {
            ASSERT_TRUE(f.Tap(c.opener)) << c.name;
            f.Frames(2);
        }
        engine::Object* beneath = f.world.FindObject(c.beneath);
        ASSERT_TRUE(beneath && beneath->ActiveInHierarchy()) << c.name;
        f.events->KeyDown(engine::Key::Escape);
        f.Frames(1);
        EXPECT_TRUE(f.Tap("Canvas/QuitPanel/Safe/Window/CancelButton"))
            << "the quit panel is under the " << c.name;
        EXPECT_FALSE(f.world.FindObject("Canvas/QuitPanel")->ActiveInHierarchy()) << c.name;
        EXPECT_TRUE(beneath->ActiveInHierarchy()) << c.name;
    }
}

TEST(GameStartTest, TheStartPanelFitsPhoneAndTabletScreens) {
    for (const engine::Screen& screen :
         {engine::Screen::phonePreset(), engine::Screen::tabletPreset(), engine::Screen(540, 1170, 200)}) {
        GameSceneFixture f(screen, false, "Mint", 1);
        f.Frames(2);
        const bool tablet = !screen.isPortrait();
        engine::Object* window = f.world.FindObject(std::string(kStartPanel) + "/Safe/" +
                                                    (tablet ? "TabletLayout" : "PhoneLayout"));
        ASSERT_NE(window, nullptr);
        for (engine::Object* o : {window, f.world.FindObject(window->Path() + "/OkButton")}) {
            ASSERT_NE(o, nullptr);
            engine::Vec2 c[4];
            ASSERT_TRUE(engine::DrawList::PixelCorners(*o, c));
            for (const engine::Vec2& p : c) {
                EXPECT_GE(p.x, 0) << screen.width();
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.x, screen.width());
                EXPECT_LE(p.y, screen.height());
            }
        }
    }
}
