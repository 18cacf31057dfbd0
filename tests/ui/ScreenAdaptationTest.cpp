// The device class and forced orientation, and the small components that fit the interface to the
// screen (grid cells, row spacing, safe area, more-below marker).

#include "common/TempFolder.h"
#include "engine/Application.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "persistence/Singleton.h"
#include "ui/DeviceOrientationHandler.h"
#include "ui/GridLayoutFitter.h"
#include "ui/HorizontalLayoutFitter.h"
#include "ui/SafeAreaPanel.h"
#include "ui/ScrollIndicatorsHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hearts {
namespace {

using engine::Screen;
using engine::ScreenOrientation;

// A screen in pixels with its density, and whether it should count as a tablet. A dpi of 0 stands
// for a density the device doesn't report.
struct DeviceCase {
    const char* name;
    int width, height;
    float dpi;
    bool tablet;
};

TEST(DeviceClass, TabletsAreLessThanTwiceAsLongAsWideAndOver6_5Inches) {
    const std::vector<DeviceCase> cases{
        {"tablet preset 2048x1536 at 264 (9.7 in)", 2048, 1536, 264, true},
        {"the same turned", 1536, 2048, 264, true},
        {"phone 2340x1080 at 400 (ratio 2)", 2340, 1080, 400, false},
        {"2340x1080 at 100 dpi: 25.8 in, still ratio 2", 2340, 1080, 100, false},
        {"1920x1080 at 340 (6.48 in)", 1920, 1080, 340, false},
        {"1920x1080 at 330 (6.68 in)", 1920, 1080, 330, true},
        {"1999x1000 (ratio 1.999 truncates to 1)", 1999, 1000, 100, true},
        {"2000x1000 (ratio 2)", 2000, 1000, 100, false},
        {"unreported density: only the shape counts", 1280, 800, 0, true},
        {"unreported density, long screen", 2400, 1080, 0, false},
    };
    for (const DeviceCase& c : cases) {
        EXPECT_EQ(DeviceOrientationHandler::IsTabletScreen(c.width, c.height, c.dpi), c.tablet) << c.name;
    }
}

// A world with the orientation handler, on a screen of the test's choosing.
class Orientation : public ::testing::Test {
protected:
    // Singletons and the application's state outlive a single test, so they are reset before a
    // handler is created.
    Orientation() {
        engine::Log::setEcho(false);
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
    }
    ~Orientation() override {
        // The world goes first, so its components are gone before the static state they may use is
        // reset.
        world.reset();
        SingletonBase::ResetStaticState();
    }
    // The listeners are added before any frame runs, so the events of the handler's first frame
    // are recorded too.
    DeviceOrientationHandler* Handler() {
        auto* h = world->CreateObject("Orientation")->AddComponent<DeviceOrientationHandler>();
        h->OnDeviceOrientationChanged.Add([this](ScreenOrientation o) { device.push_back(o); });
        h->OnVerticalOrientationChanged.Add([this](bool v) { vertical.push_back(v); });
        return h;
    }
    // Steps whole frames of 1/30 s and drops the remainder: 0.5 gives 15 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i) {
            world->Frame(1.0 / 30);
        }
    }

    // Counts as a tablet: its diagonal is 2560 pixels, or 9.7 inches. Declared before the world,
    // it is also destroyed after it.
    engine::ScopedScreen screen{Screen(2048, 1536, 264)};
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<ScreenOrientation> device;
    std::vector<bool> vertical;
};

TEST_F(Orientation, ATabletTurnsToLandscapeOnItsFirstFrame) {
    DeviceOrientationHandler* h = Handler();
    world->Frame(1.0 / 30);
    EXPECT_EQ(h->CurrentOrientation(), ScreenOrientation::LandscapeLeft);
    // The first setup leaves no earlier orientation behind: previous and current are already the
    // same.
    EXPECT_EQ(h->PrevOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::current().orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(h->isVertical);
    EXPECT_EQ(device, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_EQ(vertical, std::vector<bool>{false});
}

TEST_F(Orientation, ATabletThatMayNotBeLandscapeStaysPortrait) {
    DeviceOrientationHandler* h = Handler();
    // Setting the list after the component was added is early enough, because the orientation is
    // chosen on the first frame.
    h->allovedOrientationsTablet = {ScreenOrientation::Portrait};
    // Long enough for several of the handler's checks, which must not announce an unchanged
    // orientation again.
    Seconds(3);
    EXPECT_EQ(h->CurrentOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(h->isVertical);
    EXPECT_EQ(device, std::vector<ScreenOrientation>{ScreenOrientation::Portrait}); // once, never again
}

TEST_F(Orientation, AScreenThatBecomesAPhoneTurnsAfterTheNextCheck) {
    struct Change {
        const char* what;
        int width;
        int height;
        float dpi;
    };
    // Each change alone is enough to make a phone: 2340 / 1080 cuts to 2, and 2560 pixels at 500
    // dpi are only 5.1 inches.
    for (const Change& c :
         {Change{"size and density", 1080, 2340, 400}, Change{"density alone", 2048, 1536, 500},
          Change{"size alone", 1080, 2340, 264}}) {
        SCOPED_TRACE(c.what);
        // Each case needs a handler that starts afresh, so the old world and the singleton state
        // go first, and the screen is a tablet again before the new handler runs.
        world = std::make_unique<engine::World>();
        SingletonBase::ResetStaticState();
        device.clear();
        Screen::current().setSize(2048, 1536);
        Screen::current().setDpi(264);
        DeviceOrientationHandler* h = Handler();
        world->Frame(1.0 / 30);
        Screen::current().setSize(c.width, c.height);
        Screen::current().setDpi(c.dpi);
        Seconds(0.5);
        EXPECT_EQ(h->CurrentOrientation(), ScreenOrientation::LandscapeLeft); // not yet a second
        // Together with the half second before, 1.5 s have passed, which is sure to include one
        // check.
        Seconds(1);
        EXPECT_EQ(h->CurrentOrientation(), ScreenOrientation::Portrait);
        EXPECT_EQ(device, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft,
                                                          ScreenOrientation::Portrait}));
    }
}

TEST_F(Orientation, WithoutListenersApplyingOnlySetsTheFieldsAndTheScreen) {
    auto* h = world->CreateObject("Orientation")->AddComponent<DeviceOrientationHandler>();
    // Called directly, without a frame and with nobody listening: raising the events must work
    // with no listeners, and the setup must not add one itself.
    h->FirstTimeSetUp();
    EXPECT_EQ(Screen::current().orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(h->OnDeviceOrientationChanged.HasListeners());
}

TEST(WindowScreen, AForcedOrientationLetterboxesAWindowOfTheOtherShape) {
    engine::ScopedScreen scoped{Screen(100, 100, 96)};
    Screen& s = Screen::current();
    s.setWindowSize(1280, 720);
    // Until an orientation is forced, the screen is simply the window.
    EXPECT_EQ(s.width(), 1280);
    EXPECT_EQ(s.height(), 720);
    s.setOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(s.width(), 405); // 720 * 720 / 1280: the window's shape turned, fitted in its height
    EXPECT_EQ(s.height(), 720);
    s.setWindowSize(900, 1600); // the window is made tall: no letterbox
    EXPECT_EQ(s.width(), 900);
    EXPECT_EQ(s.height(), 1600);
    s.setOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(s.width(), 900);
    // Landscape in a tall window keeps the full width, and the height is 900 * 900 / 1600 =
    // 506.25, cut to 506.
    EXPECT_EQ(s.height(), 506);
    // The tablet test sees the letterboxed size, not the window: 900 / 506 cuts to 1, and at 96
    // dpi the diagonal is about 10.8 inches.
    EXPECT_TRUE(DeviceOrientationHandler::IsTabletScreen(s.width(), s.height(), s.dpi()));
}

TEST(GridCells, WidthFillsTheRowAndRoundsHalvesToEven) {
    const engine::RectOffset padding{20, 20, 0, 0};
    // Six cells have five gaps between them: (1100 - 40 - 5 * 10) / 6 = 168.33.
    EXPECT_EQ(GridLayoutFitter::CellWidth(1100, padding, 10, 6), 168); // 168.33
    // 6 cells 10 apart between 40 of padding: width = 6 w + 90.
    EXPECT_EQ(GridLayoutFitter::CellWidth(6 * 170.5f + 90, padding, 10, 6), 170);
    // Rounding halves up would also give 172 here, but 171 for 170.5 and 173 for 172.5, so the
    // cases on either side show the difference.
    EXPECT_EQ(GridLayoutFitter::CellWidth(6 * 171.5f + 90, padding, 10, 6), 172);
    EXPECT_EQ(GridLayoutFitter::CellWidth(6 * 172.5f + 90, padding, 10, 6), 172);
}

class Fitters : public ::testing::Test {
protected:
    Fitters() { engine::Log::setEcho(false); }
    // Both anchors sit at the parent's centre, so the size delta is the element's actual size,
    // whatever the parent's size is.
    engine::Object* Rect(const std::string& name, engine::Object* parent, engine::Vec2 size) {
        engine::Object* o = world.CreateUIObject(name, parent);
        o->GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        o->GetTransform().SetSizeDelta(size);
        return o;
    }
    engine::ScopedScreen screen{Screen(1000, 2000, 300)};
    engine::World world;
};

TEST_F(Fitters, GridCellsFollowTheElementsWidth) {
    engine::Object* o = Rect("Grid", nullptr, {1100, 800});
    auto* grid = o->AddComponent<engine::GridLayoutGroup>();
    grid->padding = {20, 20, 0, 0};
    grid->cellSize = {100, 240};
    auto* fitter = o->AddComponent<GridLayoutFitter>();
    // Despite its name, this counts the cells side by side in one row: the expected width of 168
    // comes from dividing by six.
    fitter->rows = 6;
    world.Frame(1.0 / 30);
    EXPECT_EQ(grid->cellSize.x, 168);
    // The height keeps the value set above as long as isRect is off; once it is on, the height
    // follows the width.
    EXPECT_EQ(grid->cellSize.y, 240);
    EXPECT_EQ(grid->spacing.x, 10);
    o->GetTransform().SetSizeDelta({6 * 171.5f + 90, 800});
    fitter->isRect = true;
    world.Frame(1.0 / 30);
    EXPECT_EQ(grid->cellSize.x, 172);
    EXPECT_EQ(grid->cellSize.y, 172);
}

TEST_F(Fitters, RowSpacingMovesToSpreadFiveItemsAndBackOverLerpTime) {
    engine::Object* row = Rect("Row", nullptr, {1000, 300});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    // Four items fit: 4 * 220 + 3 * 20 = 940 of 1000. A fifth would need 1180, so the spacing must
    // become negative and the items overlap.
    for (int i = 0; i < 4; ++i) {
        Rect("Item" + std::to_string(i), row, {220, 300});
    }
    HorizontalLayoutFitter* fitter = nullptr;
    {
        // Its fields are set before it is awoken, as a scene sets them.
        engine::World::BuildScope scope(world);
        fitter = world.CreateObject("Fitter")->AddComponent<HorizontalLayoutFitter>();
        fitter->layout = layout;
        fitter->container = row;
    }
    world.Frame(0.1);
    Rect("Item4", row, {220, 300});
    world.Frame(0.1);
    EXPECT_FLOAT_EQ(fitter->TargetSpacing(), -25); // (1000 - 5 * 220) / 4
    // With the frame that noticed the fifth item, these 24 make 25 frames of 0.1 s, half of the 5
    // s the move takes. The spacing should then be 20 - 22.5 = -2.5.
    for (int i = 0; i < 24; ++i) {
        world.Frame(0.1);
    }
    EXPECT_NEAR(layout->spacing, 20 + (-25 - 20) * 2.5f / 5, 0.01f); // halfway after 2.5 s
    // Brings the total to 5.5 s, past the end of the move, so the target must be reached and not
    // overshot.
    for (int i = 0; i < 30; ++i) {
        world.Frame(0.1);
    }
    EXPECT_FLOAT_EQ(layout->spacing, -25);
    // Removes the fifth item again. The 60 frames below are 6 s, enough for the whole way back to
    // the original spacing of 20.
    world.Destroy(row->Children().back());
    world.Frame(0.1);
    for (int i = 0; i < 60; ++i) {
        world.Frame(0.1);
    }
    EXPECT_FLOAT_EQ(layout->spacing, 20);
}

TEST_F(Fitters, SafeAreaOfTheWholeScreenGivesFullAnchorsAndANotchMovesThem) {
    engine::Object* whole = world.CreateUIObject("Whole");
    whole->AddComponent<SafeAreaPanel>();
    world.Frame(1.0 / 30);
    EXPECT_EQ(whole->GetTransform().AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(whole->GetTransform().AnchorMax(), (engine::Vec2{1, 1}));

    // The area runs from y = 100 to 1800 on a screen 2000 high, measured from the bottom, so the
    // top anchor becomes 1800 / 2000 = 0.9.
    Screen::current().setSafeArea({0, 100, 1000, 1700});
    engine::Object* notched = world.CreateUIObject("Notched");
    notched->GetTransform().Stretch(); // the lower edge stays where the scene put it
    auto* topOnly = notched->AddComponent<SafeAreaPanel>();
    // Otherwise the lower anchor would move up to 100 / 2000 = 0.05.
    topOnly->updateBotBorder = false;
    world.Frame(1.0 / 30);
    EXPECT_EQ(notched->GetTransform().AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(notched->GetTransform().AnchorMax(), (engine::Vec2{1, 0.9f}));
}

TEST_F(Fitters, MoreBelowMarkerIsHiddenWhenTheContentFitsAndFollowsTheScrollOtherwise) {
    // The view is 600 high, so the first content fits and the second leaves 900 to scroll.
    for (float contentHeight : {300.0f, 1500.0f}) {
        engine::Object* view = Rect("View", nullptr, {500, 600});
        engine::Object* content = world.CreateUIObject("Content", view);
        // Anchored and pivoted at the top edge, the content hangs from the top of the view, grows
        // downwards and takes the view's width.
        content->GetTransform().SetAnchors({0, 1}, {1, 1});
        content->GetTransform().SetPivot({0.5f, 1});
        content->GetTransform().SetSizeDelta({0, contentHeight});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = view;
        scroll->horizontal = false;
        engine::Object* marker = world.CreateUIObject("Marker");
        view->AddComponent<ScrollIndicatorsHandler>()->downIndicator = marker;
        world.Frame(1.0 / 30);
        world.Frame(1.0 / 30);
        if (contentHeight < 600) {
            EXPECT_FALSE(marker->ActiveSelf());
            // With nothing to scroll, the handler doesn't listen to the scroll view at all.
            EXPECT_FALSE(scroll->onValueChanged.HasListeners());
        } else {
            EXPECT_TRUE(marker->ActiveSelf());
            // 0 is the bottom of the content, where nothing is left below and the marker must
            // disappear.
            scroll->SetVerticalNormalizedPosition(0);
            world.Frame(1.0 / 30);
            EXPECT_FALSE(marker->ActiveSelf());
        }
        // Both objects go before the next height is tried, so the second pass doesn't run beside
        // the first one's view and marker.
        world.Destroy(view);
        world.Destroy(marker);
        world.Frame(1.0 / 30);
    }
}

} // namespace
} // namespace hearts
