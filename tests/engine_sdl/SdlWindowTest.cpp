#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;

namespace {

// A real window (through whichever video driver the tests run on) drawn by our software drawing.
struct WindowFixture : ::testing::Test {
    ScopedScreen screen{Screen(1080, 1920, 400)};
    std::unique_ptr<SdlPlatform> platform =
        SdlPlatform::Create({.audio = false, .title = "test", .drawing = DrawingPath::Software});
    World world;
    Object* canvas = nullptr;
    Image* card = nullptr;

    void SetUp() override {
        ASSERT_TRUE(platform);
        canvas = world.CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
        Solid(0, 0, 1080, 1920, Color::Rgb(20, 90, 40)); // the table
        card = Solid(100, 200, 180, 252, Color::Rgb(250, 250, 250));
    }
    Image* Solid(float x, float y, float w, float h, Color c) {
        Object* o = world.CreateUIObject("Box", canvas);
        Transform& t = o->GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta({w, h});
        t.SetAnchoredPosition({x, y});
        Image* img = o->AddComponent<Image>();
        img->color = c;
        return img;
    }
    void Frame() {
        platform->PollEvents(world);
        world.Update(1.0 / 60.0);
        platform->Render(world);
        world.EndFrame();
    }
    // The window's own pixel at a point of the canvas (y up), through the letterbox.
    std::vector<std::uint8_t> WindowPixel(float x, float y) {
        SDL_Renderer* r = platform->Renderer().Get();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        const Rect box = SdlPlatform::Letterbox(w, h, 1080, 1920);
        const SDL_Rect at{static_cast<int>(box.x + x * box.w / 1080),
                          static_cast<int>(box.y + (1920 - y) * box.h / 1920), 1, 1};
        std::vector<std::uint8_t> px(4);
        SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
        return px;
    }
};

} // namespace

TEST_F(WindowFixture, NothingChangedShowsNothingAndAChangeShowsOnlyItsArea) {
    EXPECT_TRUE(platform->DrawsInSoftware());
    EXPECT_FALSE(platform->DrawingReason().empty());
    Frame();
    EXPECT_EQ(platform->Presents(), 1);
    EXPECT_EQ(WindowPixel(190, 330)[0], 250); // the card, at the window's scale
    EXPECT_EQ(WindowPixel(600, 330)[0], 20);  // the table beside it

    Frame();
    Frame();
    EXPECT_EQ(platform->Presents(), 1) << "nothing moved, yet a frame was shown";
    EXPECT_EQ(platform->Renderer().DrawnItems(), 0);

    card->GetTransform().SetAnchoredPosition({600, 200});
    Frame();
    EXPECT_EQ(platform->Presents(), 2);
    EXPECT_GT(platform->Renderer().RedrawnShare(), 0);
    EXPECT_LT(platform->Renderer().RedrawnShare(), 0.2);
    EXPECT_EQ(WindowPixel(190, 330)[0], 20);
    EXPECT_EQ(WindowPixel(690, 330)[0], 250);

    // Uncovered or resized, the window is shown whole again though the game did not change.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
        const std::int64_t before = platform->Presents();
        Frame();
        EXPECT_EQ(platform->Presents(), before + 1);
        Frame();
        EXPECT_EQ(platform->Presents(), before + 1);
    }
}

TEST_F(WindowFixture, ThePictureOfAFrameHasTheGamesSizeWhateverTheWindow) {
    Frame();
    const SdlPicture pic = platform->ReadPicture();
    ASSERT_EQ(pic.width, 1080);
    ASSERT_EQ(pic.height, 1920);
    EXPECT_EQ(pic.At(190, 1920 - 330)[0], 250);
    EXPECT_EQ(pic.At(600, 1920 - 330)[0], 20);
}

namespace {

// A window without a preset: the game's screen is the window's own size.
struct FollowingWindowFixture : ::testing::Test {
    ScopedScreen screen{Screen(1080, 1920, 400)};
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(
        {.useDisplay = true, .audio = false, .title = "test", .drawing = DrawingPath::Software});
    World world;
    SDL_Window* window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(platform);
        window = SDL_RenderGetWindow(platform->Renderer().Get());
        ASSERT_NE(window, nullptr);
        Object* canvas = world.CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object* table = world.CreateUIObject("Table", canvas); // fills the screen, whatever its size
        table->GetTransform().SetAnchors({0, 0}, {1, 1});
        table->GetTransform().SetSizeDelta({0, 0});
        table->AddComponent<Image>()->color = Color::Rgb(20, 90, 40);
    }
    void Frame() {
        platform->PollEvents(world);
        world.Update(1.0 / 60.0);
        platform->Render(world);
        world.EndFrame();
    }
    // The window's own pixel (x, y from its top left).
    std::uint8_t Green(int x, int y) {
        std::vector<std::uint8_t> px(4);
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(platform->Renderer().Get(), &at, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
        return px[1];
    }
};

} // namespace

TEST_F(FollowingWindowFixture, AResizedOrTurnedWindowIsDrawnWholeAtItsNewSizeThenNothingMore) {
    struct Case {
        int w, h;
        ScreenOrientation forced;
        int screenW, screenH; // the game's screen that follows
        int barX;             // a column of the window left black by the letterbox (-1: none)
    };
    const Case cases[] = {
        {400, 640, ScreenOrientation::Unknown, 400, 640, -1},
        {600, 400, ScreenOrientation::Unknown, 600, 400, -1},
        {600, 400, ScreenOrientation::Portrait, 266, 400, 20}, // the same window turned: bars beside
        {600, 400, ScreenOrientation::Unknown, 600, 400, -1},  // let go again: the bars are drawn over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_SetWindowSize(window, c.w, c.h);
        Screen::current().setOrientation(c.forced);
        const std::int64_t before = platform->Presents();
        Frame();
        EXPECT_EQ(Screen::current().width(), c.screenW);
        EXPECT_EQ(Screen::current().height(), c.screenH);
        EXPECT_EQ(platform->Presents(), before + 1);
        EXPECT_EQ(Green(c.w / 2, c.h / 2), 90);
        EXPECT_EQ(Green(c.w - 1 - (c.barX < 0 ? 0 : c.barX), c.h - 1), c.barX < 0 ? 90 : 0);
        Frame();
        EXPECT_EQ(platform->Presents(), before + 1) << "nothing changed after the resize, yet it was shown";
    }
}

// Left alone, the window sleeps instead of running frames: a click already waiting ends the sleep
// at once and still reaches its button, and the real loop sleeps through to a timed wait, which
// fires in the frame it is due.
TEST_F(WindowFixture, ASleepBetweenQuietFramesEndsForInputAndForADueWait) {
    EXPECT_TRUE(platform->SleepsThroughQuietFrames());
    int clicks = 0;
    card->GetObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Frame();
    int winW = 0, winH = 0;
    SDL_GetWindowSize(SDL_RenderGetWindow(platform->Renderer().Get()), &winW, &winH);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        const Rect box = SdlPlatform::Letterbox(winW, winH, 1080, 1920);
        e.button.x = static_cast<int>(box.x + 190 * box.w / 1080);
        e.button.y = static_cast<int>(box.y + (1920 - 330) * box.h / 1920);
        SDL_PushEvent(&e);
    }
    EXPECT_GE(platform->SleepThroughQuietFrames(std::numeric_limits<double>::infinity()), 0);
    Frame();
    EXPECT_EQ(clicks, 1) << "the sleep swallowed the click";

    struct Waiter : Component {};
    double firedAt = -1;
    world.CreateObject("Waiter")->AddComponent<Waiter>()->StartTask([](World& w, double& at) -> Task {
        co_await WaitSeconds(0.2);
        at = w.GetClock().Time();
    }(world, firedAt));
    const double startedAt = world.GetClock().Time();
    const std::int64_t frames = RunMainLoop(world, *platform, {.stop = [&] { return firedAt >= 0; }});
    EXPECT_GE(firedAt, startedAt + 0.2);
    EXPECT_LT(frames, 6) << "the loop ran frame after frame with nothing to do";
}
