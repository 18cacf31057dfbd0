// The rate prompt, the share of a result, the prize wheel and the reminders as a player meets them
// on the game screen: built by the real scene, drawn offscreen, driven by taps through the event
// system. With HEARTS_SHOTS=DIR the pictures of each panel are written there.

#include "scenes/MintScene.h"

#include "ScreenRect.h"

#include "common/PngBase64.h"
#include "common/TempFolder.h"
#include "core/FileRemoteSettings.h"
#include "core/Hearts.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/PreferenceStore.h"
#include "engine/RecordingDesktop.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "startup/LocalClock.h"
#include "startup/LocalNotificationsClient.h"
#include "startup/RateController.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace hearts;
using testing::StartsWith;

namespace {

// The Mint game scene with its real services, an offscreen renderer and a desktop that records
// what the game asks of it. Members are built top to bottom and depend on those above: the data
// folder needs its path, the installed remote settings need the object they point to, and the
// event system needs the world. A test works through Find, Tap and Frames, then reads the recorded
// desktop calls.
struct Scene {
    // A random number in the name keeps test processes that run side by side out of each other's
    // files.
    fs::path folder =
        fs::temp_directory_path() / ("hearts-startup-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data{folder};
    engine::ScopedScreen screen;
    engine::ScopedPreferenceStore prefs;
    engine::ScopedRecordingDesktop desktop;
    engine::ScopedSdlImageDecoder decoder;
    PersistenceServices persistence;
    // Left empty until the constructor body, because the persistence services must be installed
    // after the static state is reset, not before.
    std::unique_ptr<ScopedGameServices> installed;
    FileRemoteSettings remote;
    // Installs the remote settings alone. It is there before the persistence services and goes
    // after them, so the two installations are undone in the reverse of their order.
    ScopedGameServices remoteInstalled{{.remoteSettings = &remote}};
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create({.offscreen = true});
    engine::World world;
    engine::EventSystem events{world};

    // `launchCount` is the count stored before this launch (3: a later launch, whose start panel is
    // dismissed first; 0: a launch whose start panel stays up; 2: the second launch).
    // `showcase`: the remote list of other games, set before the scene loads. `targetUser`: both
    // screen designs are offered in the settings.
    explicit Scene(const engine::Screen& s, int launchCount = 3, const std::string& showcase = "",
                   bool targetUser = false)
        : screen(s) {
        // The start panel is built with the scene, so its list must be set by now. The settings
        // panel can get its list later, and tests of that panel set it after this constructor.
        if (!showcase.empty()) {
            remote.Set("other_games_android", showcase);
        }
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        // The recording desktop alone would note a screenshot without making one. This hands the
        // request to the renderer, so the picture really exists and a test can look at its size.
        desktop->screenshotWriter = [this](const fs::path& file) { return platform->SaveScreenshot(file); };
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        RegisterMintScene(world.Scenes(), options);
        // The scene decides at load which panels to open, so the launch count and the user type
        // below must be stored before LoadSceneNow.
        LaunchCounter::SetLaunchCount(launchCount);
        if (targetUser) {
            GlobalSettingsManager::SetUserType(UserType::NonOrganicTarget);
        }
        world.Scenes().LoadSceneNow("Mint");
        Frames(3);
        // One launch count, 3, means a test wants the table itself, so the start panel is tapped
        // away; for others the loop ends at once. Both layouts are looked up and the active one is
        // tapped, so the constructor need not know which the screen uses.
        for (const char* layout : {"PhoneLayout", "TabletLayout"}) {
            if (launchCount != 3) {
                break;
            }
            engine::Object* ok =
                world.FindObject(std::string("Canvas/StartUp/StartPanel/Safe/") + layout + "/OkButton");
            if (ok && ok->ActiveInHierarchy()) {
                // An EXPECT, since ASSERT returns from the function and cannot be used in a
                // constructor.
                EXPECT_TRUE(events.Click(*ok));
            }
        }
        Frames(2);
    }
    ~Scene() {
        // The order counts: the world is torn down while the services are still installed, then
        // they are removed, and the folder is deleted once nothing in the world can write to it.
        world.Teardown();
        installed.reset();
        fs::remove_all(folder);
    }
    // A frame spelled out step by step, so that it can be drawn between the update and its end.
    // Events are polled first, so one pushed before the call acts within the first frame. Drawing
    // each frame also keeps a current picture for Shot and for the share.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform->PollEvents(world);
            world.Update(1.0 / 60.0);
            platform->Render(world);
            world.EndFrame();
        }
    }
    // Looks under Canvas/Panels first and then directly under Canvas: StartUp/StartPanel, for one,
    // is found by the second lookup. A missing object fails the test but still comes back as null,
    // so code that uses the result at once needs the object to exist.
    engine::Object* Find(const std::string& path) {
        engine::Object* o = world.FindObject("Canvas/Panels/" + path);
        if (!o) {
            o = world.FindObject("Canvas/" + path); // drawn over the start panel
        }
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // True when the click landed on the object itself, so a button that is inactive or covered
    // gives false. The two frames run either way and let the game act on the tap before the caller
    // checks.
    bool Tap(const std::string& path) {
        engine::Object* o = Find(path);
        const bool landed = o && events.Click(*o);
        Frames(2);
        return landed;
    }
    void Shot(const std::string& name) {
        // Without HEARTS_SHOTS this does nothing, and no check depends on it. The screen's shape
        // is added to the name, so "rate" becomes rate-phone.png or rate-tablet.png and the two
        // runs do not overwrite each other.
        if (const char* dir = std::getenv("HEARTS_SHOTS")) {
            platform->SaveScreenshot(
                fs::path(dir) /
                (name + (engine::Screen::current().isPortrait() ? "-phone" : "-tablet") + ".png"));
        }
    }
};

// A remote list of four games with Base64 pictures, in priority order.
std::string FourGames() {
    std::string items;
    const char* names[] = {"Spades Royale", "Gin Rummy", "Solitaire Classic", "Cribbage"};
    const SDL_Color colours[] = {
        {30, 90, 200, 255}, {200, 60, 40, 255}, {40, 160, 80, 255}, {230, 170, 20, 255}};
    // Name and colour are paired by index, and each link ends in its game's priority. The first
    // game's link therefore ends in /0, which tests use to check that the top priority is shown
    // first.
    for (int i = 0; i < 4; ++i) {
        items += std::string(i ? "," : "") + "{\"Name\":\"" + names[i] +
                 "\",\"Priority\":" + std::to_string(i) + ",\"Link\":\"https://store.example/" +
                 std::to_string(i) + "\",\"Image\":\"" + test_support::PngBase64(96, 96, colours[i]) + "\"}";
    }
    return "{\"Items\":[" + items + "]}";
}

struct ScreenCase {
    const char* name;
    engine::Screen screen;
};

// Each test of this suite runs on the phone and the tablet preset, with the screen's name at the
// end of the test's name.
class OnEachScreen : public testing::TestWithParam<ScreenCase> {};

INSTANTIATE_TEST_SUITE_P(Screens, OnEachScreen,
                         testing::Values(ScreenCase{"Phone", engine::Screen::phonePreset()},
                                         ScreenCase{"Tablet", engine::Screen::tabletPreset()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OnEachScreen, RatePromptStarsNotNowAndRate) {
    Scene s(GetParam().screen);
    auto* rate = s.world.FindObjectOfType<RateController>(true);
    ASSERT_NE(rate, nullptr);
    rate->RequestRate();
    s.Frames(3);
    ASSERT_TRUE(s.Find("RatePanel")->ActiveSelf());
    s.Shot("rate");
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/Star2"));
    // The press is stored at once, before Rate or Not now is tapped.
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("RatedStart"), 2);
    s.Shot("rate-stars");
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/NotNowButton"));
    EXPECT_FALSE(s.Find("RatePanel")->ActiveSelf());
    EXPECT_FALSE(rate->IsAbleShowRateDialog()) << "silenced by Not now";

    // Opens the window directly, although Not now has just silenced the prompt. The two stars
    // pressed in the first showing do not carry over: Rate has no effect until a star is pressed
    // again.
    rate->ShowRateWindow();
    s.Frames(3);
    s.Tap("RatePanel/Safe/Window/RateButton"); // inactive until a star is pressed
    EXPECT_TRUE(s.desktop->Of("url").empty());
    EXPECT_TRUE(s.Find("RatePanel")->ActiveSelf());
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/Star3"));
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/RateButton"));
    ASSERT_EQ(s.desktop->Of("url").size(), 1u);
    // Three stars lead to a mail to support, five to the app's page. The check stops at the dashes
    // and leaves the rest of the body open.
    EXPECT_THAT(s.desktop->Of("url")[0],
                StartsWith("mailto:support@hearts.example?subject=Hearts: my rating&body="
                           "Please%20Enter%20your%20message%20here%3A%0A%0A%0A%0A%0A---"));

    rate->ShowRateWindow();
    s.Frames(3);
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/Star5"));
    EXPECT_TRUE(s.Tap("RatePanel/Safe/Window/RateButton"));
    // The recorded list still holds the mail of the round before, so the newest entry is the one
    // to check.
    EXPECT_EQ(s.desktop->Of("url").back(), "https://hearts.example/app");
    EXPECT_FALSE(rate->IsAbleShowRateDialog());
}

TEST_P(OnEachScreen, ShareFromTheResultSavesThePictureAndSaysWhere) {
    Scene s(GetParam().screen);
    // A result made by hand instead of a played match: the win event is raised with a history for
    // each of the four seats, which is enough to bring up the result panel.
    auto data = std::make_shared<HeartsData>();
    for (int seat = 0; seat < 4; ++seat) {
        data->InitPlayerHistory(seat == 0 ? "You" : "West", static_cast<PlayerPosition>(seat));
    }
    Hearts::gameWinEvent.Invoke(data, [] {});
    s.Frames(30);
    ASSERT_TRUE(s.Tap("WinLosePanel/Safe/Window/ShareButton"));
    s.Frames(2);
    const auto shots = s.desktop->Of("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    // The file name is 36 characters of hex digits and dashes, the written length of a UUID, so
    // each share can have a name of its own.
    EXPECT_THAT(shots[0], testing::MatchesRegex(".*/[0-9a-f-]{36}\\.png"));
    EXPECT_TRUE(fs::is_regular_file(shots[0]));
    // A floor on the size, so an empty or nearly empty file does not pass for a picture of the
    // screen.
    EXPECT_GT(fs::file_size(shots[0]), 10000u);
    // The same single path must have gone to the clipboard and to the desktop's file call.
    // Comparing whole lists also rules out a second call.
    EXPECT_EQ(s.desktop->Of("clipboard"), shots);
    EXPECT_EQ(s.desktop->Of("file"), shots);
    s.Frames(20);
    ASSERT_TRUE(s.Find("ShareNotice")->ActiveSelf());
    s.Shot("share");
    // A second share leaves a second picture.
    ASSERT_TRUE(s.Tap("WinLosePanel/Safe/Window/ShareButton"));
    s.Frames(2);
    EXPECT_EQ(s.desktop->Of("screenshot").size(), 2u);
}

TEST_P(OnEachScreen, TheWheelIsReachedFromTheStartPanelSpinsAndAnnouncesThePrize) {
    Scene s(GetParam().screen, 0);
    const std::string layout = std::string("StartUp/StartPanel/Safe/") +
                               (engine::Screen::current().isPortrait() ? "PhoneLayout" : "TabletLayout");
    ASSERT_TRUE(s.Find(layout)->ActiveInHierarchy());
    // The start panel stays up behind the wheel, so the wheel has to open, spin and finish while
    // that panel is there.
    EXPECT_EQ(s.world.GetClock().Rate(), 0) << "the start panel holds the game";
    s.Frames(3);
    s.Shot("start");
    ASSERT_TRUE(s.Tap(layout + "/PrizeWheelButton"));
    ASSERT_TRUE(s.Find("WheelPanel")->ActiveSelf());
    s.Shot("wheel");
    ASSERT_TRUE(s.Tap("WheelPanel/Safe/Window/SpinButton")) << "drawn over the start panel";
    s.Frames(60);
    s.Shot("wheel-spinning");
    // With the 60 frames above, the spin gets 7 seconds to end and write its text.
    s.Frames(6 * 60);
    auto* prize = s.Find("WheelPanel/Safe/Window/Prize")->GetComponent<engine::Text>();
    // Any prize will do; what counts is that the text was filled in.
    EXPECT_THAT(prize->text, testing::MatchesRegex("You won .*!"));
    s.Shot("wheel-prize");
    ASSERT_TRUE(s.Tap("WheelPanel/Safe/Window/CloseButton"));
    EXPECT_FALSE(s.Find("WheelPanel")->ActiveSelf());
    EXPECT_TRUE(s.Find(layout)->ActiveInHierarchy());
}

// The start panel shows the other games of the remote list; without a list its window closes up.
TEST_P(OnEachScreen, TheStartPanelShowsTheOtherGamesFromTheRemoteList) {
    // Taken from the parameter, because no Scene has set the current screen yet.
    const std::string layout = std::string("StartUp/StartPanel/Safe/") +
                               (GetParam().screen.isPortrait() ? "PhoneLayout" : "TabletLayout");
    // Carries the window's height from the first scene to the second. The first is destroyed at
    // the end of its scope, before the next one installs its own services and folder.
    float fullHeight = 0;
    {
        Scene s(GetParam().screen, 0, FourGames());
        s.Shot("start-showcase");
        auto* content = s.Find(layout + "/OtherGames/Strip/Content");
        ASSERT_EQ(content->ChildCount(), 4);
        // Taps the first entry by whatever name it was given, so the link ending in /0 shows that
        // the strip follows the priorities.
        ASSERT_TRUE(s.Tap(layout + "/OtherGames/Strip/Content/" + content->Child(0)->Name()));
        EXPECT_EQ(s.desktop->Of("url"), std::vector<std::string>{"https://store.example/0"});
        EXPECT_TRUE(s.Find(layout)->ActiveInHierarchy()) << "the start panel stays until OK";
        fullHeight = s.Find(layout)->GetTransform().SizeDelta().y;
    }
    Scene s(GetParam().screen, 0);
    s.Shot("start-no-showcase");
    EXPECT_FALSE(s.Find(layout + "/OtherGames")->ActiveSelf());
    EXPECT_LT(s.Find(layout)->GetTransform().SizeDelta().y, fullHeight);
    EXPECT_TRUE(s.Tap(layout + "/PrizeWheelButton"));
}

TEST(StartupFeaturesSceneTest, TheSecondLaunchAsksForARating) {
    Scene s(engine::Screen::phonePreset(), 2);
    // Nothing here asks the RateController for the prompt; the stored launch count of 2 alone must
    // open it.
    s.Frames(3);
    EXPECT_TRUE(s.Find("RatePanel")->ActiveSelf());
}

TEST_P(OnEachScreen, SettingsOfferContactUsAndTheOtherGamesFromTheRemoteList) {
    Scene s(GetParam().screen);
    // Set after the scene has loaded and before the panel opens, so the strip must be filled on
    // opening.
    s.remote.Set("other_games_android", FourGames());
    ASSERT_TRUE(s.Tap("SafeArea/TableButtons/SettingsButton"));
    s.Frames(5);
    s.Shot("settings");
    const std::string strip = "SettingsPanel/Safe/Window/OtherGames/Strip";
    auto* content = s.Find(strip + "/Content");
    ASSERT_EQ(content->ChildCount(), 4);
    ASSERT_TRUE(s.Tap(strip + "/Content/" + content->Child(0)->Name()));
    EXPECT_EQ(s.desktop->Of("url"), std::vector<std::string>{"https://store.example/0"});

    ASSERT_TRUE(s.Tap("SettingsPanel/Safe/Window/ContactButton"));
    // The game's link is still the first entry, so the contact mail is the second.
    ASSERT_EQ(s.desktop->Of("url").size(), 2u);
    EXPECT_THAT(
        s.desktop->Of("url")[1],
        StartsWith("mailto:support@hearts.example?subject=Contact Us&body=Please%20Enter%20your%20message"));
}

// The settings window closes up over what it does not show: the design row while one design is
// offered, the other-games strip while there are no games. Row follows row down to Close.
TEST_P(OnEachScreen, SettingsCloseUpOverTheRowsTheyHide) {
    struct Case {
        const char* name;
        bool targetUser;
        bool games;
    };
    // All four combinations, each with a new scene, since either row can be hidden while the other
    // stays. A gap left by one shows up even when the other is right.
    for (const Case& c :
         {Case{"one design, no games", false, false}, Case{"one design, games", false, true},
          Case{"two designs, no games", true, false}, Case{"two designs, games", true, true}}) {
        SCOPED_TRACE(c.name);
        Scene s(GetParam().screen, 3, "", c.targetUser);
        if (c.games) {
            s.remote.Set("other_games_android", FourGames());
        }
        ASSERT_TRUE(s.Tap("SafeArea/TableButtons/SettingsButton"));
        s.Frames(5);
        s.Shot(std::string("settings ") + c.name);
        const std::string window = "SettingsPanel/Safe/Window/";
        EXPECT_EQ(s.Find(window + "DesignSelector")->ActiveSelf(), c.targetUser);
        EXPECT_EQ(s.Find(window + "OtherGames")->ActiveSelf(), c.games);
        // Top to bottom: each shown row starts at most 40 design units below the one above it.
        const engine::Rect first = hearts::scenetest::ScreenRect(*s.Find(window + "MatchScore"));
        // Turns screen pixels into design units, so one set of limits serves both screens. If the
        // row is drawn 172 pixels high, a unit is 2 pixels and the largest gap allowed between
        // rows is 80.
        const float unit = first.h / 86; // pixels per design unit (the row is 86 high)
        float bottom = first.y + first.h;
        for (const char* row :
             {"JackOfDiamonds", "ShootTheMoon", "Sounds", "ConfirmCard", "SlowAnimation", "LongTrickPause",
              "DesignSelector", "Designs", "RulesButton", "NamesButton", "OtherGames", "CloseButton"}) {
            engine::Object* o = s.Find(window + row);
            // A hidden row is passed over and bottom stays where it was, so the next shown row is
            // measured from the last shown one. Space still kept for the hidden row then counts as
            // a gap and fails.
            if (!o->ActiveSelf()) {
                continue;
            }
            const engine::Rect r = hearts::scenetest::ScreenRect(*o);
            // Half a pixel is allowed for rounding when neighbouring edges meet.
            EXPECT_GE(r.y, bottom - 0.5f) << row << " overlaps the row above it";
            EXPECT_LE(r.y - bottom, 40 * unit) << "an empty band above " << row;
            bottom = r.y + r.h;
        }
        // The window ends under Close.
        const engine::Rect frame = hearts::scenetest::ScreenRect(*s.Find("SettingsPanel/Safe/Window"));
        // bottom is now the lower edge of the last shown row, normally Close. At 2 pixels a unit
        // the frame may reach 120 pixels below it.
        EXPECT_LE(frame.y + frame.h - bottom, 60 * unit);
    }
}

TEST(StartupFeaturesSceneTest, AFocusLossWritesTwentyTwoRemindersAndAFocusGainClearsThem) {
    Scene s(engine::Screen::phonePreset());
    // The window's own events, as the desktop sends them.
    auto focus = [&s](bool gained) {
        // The event goes through SDL's own queue, which copies it, and the one frame below polls
        // it. This tests the path from the window to the reminders, not just the reminder code.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        s.Frames(1);
    };
    focus(false);
    auto file = engine::Json::parse(test_support::ReadText(s.folder / "notifications.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["notifications"].size(), 22u);
    focus(true);
    // Read again from disk, since the first parse is a snapshot. The file must still be valid JSON
    // after the reminders are cleared.
    file = engine::Json::parse(test_support::ReadText(s.folder / "notifications.json"));
    ASSERT_TRUE(file);
    EXPECT_TRUE((*file)["notifications"].empty());
}

} // namespace
