/*
 * Pushes hand-made SDL events into SDL's queue, lets the platform drain them into the world and
 * checks what comes out: button clicks, edited text, focus, the back key, and the application's
 * pause, focus and quit notifications. Posted events wait until Poll runs, so a whole gesture is
 * queued first and asserted afterwards. The letterbox test stands apart and checks a static
 * calculation without the fixture.
 */
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// SDL events posted to the queue reach the world through PollEvents, as a window's would.
struct InputFixture : ::testing::Test {
    // The same size as the canvas's reference resolution, so one canvas unit is one pixel and
    // mouse positions follow directly from box positions.
    ScopedScreen screen{Screen(1080, 1920, 400)};
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create({.offscreen = true});
    World world;
    Object* canvas = nullptr;

    void SetUp() override {
        // Application is used through static calls, so its state would outlast a test; it is reset
        // on both sides of each one.
        Application::Reset();
        canvas = world.CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
    }
    void TearDown() override { Application::Reset(); }

    // x and y give the bottom-left corner with y counting up, while SDL's mouse y counts down from
    // the top; hence the 1920 - y in the tests.
    Object* Box(float x, float y, float w, float h) {
        Object* o = world.CreateUIObject("Box", canvas);
        Transform& t = o->GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta({w, h});
        t.SetAnchoredPosition({x, y});
        o->AddComponent<Image>();
        return o;
    }
    // SDL_PushEvent copies the event into the queue, so the address of a parameter is enough.
    static void Post(SDL_Event e) { SDL_PushEvent(&e); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Post(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Post(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Post(e);
    }
    void Poll() { platform->PollEvents(world); }
};

} // namespace

TEST_F(InputFixture, MouseKeysAndTextReachTheWidgets) {
    ASSERT_TRUE(platform);
    int clicks = 0;
    auto* button = Box(100, 100, 300, 200)->AddComponent<Button>();
    button->onClick.Add([&] { ++clicks; });
    auto* field = Box(100, 1000, 800, 120)->AddComponent<InputField>();

    // The button spans 100 to 400 across and 100 to 300 up; the point (200, 150) lies inside it
    // and is SDL row 1770.
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 1920 - 150);
    Mouse(SDL_MOUSEBUTTONUP, 200, 1920 - 150);
    Poll();
    EXPECT_EQ(clicks, 1);

    // This click gives the field the focus, without which the text and keys queued after it would
    // not reach it.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 1920 - 1050);
    Mouse(SDL_MOUSEBUTTONUP, 300, 1920 - 1050);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The second letter takes two bytes in UTF-8. Backspace must remove both: dropping one byte
    // would leave "N\xC3" instead of "N".
    std::strcpy(text.text.text, "N\xC3\xB6");
    Post(text);
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    Poll();
    EXPECT_EQ(field->GetText(), "N");
    EXPECT_FALSE(field->IsFocused());

    int backs = 0;
    // The handler captures a local by reference and the event is static, so it has to be removed
    // by this id before the test returns.
    const auto id = EventSystem::OnBackKey().Add([&] { ++backs; });
    Key(SDLK_ESCAPE);
    Key(SDLK_TAB);
    Key(SDLK_RETURN); // Tab focused the first selectable in reading order: the field, top of the screen
    Poll();
    EventSystem::OnBackKey().Remove(id);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(InputFixture, WindowEventsBecomeAppNotifications) {
    std::vector<std::string> log;
    Application::OnPause().Add([&](bool p) { log.push_back(p ? "pause" : "resume"); });
    Application::OnFocus().Add([&](bool f) { log.push_back(f ? "focus" : "blur"); });
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Post(quit);
    Poll();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(SdlLetterbox, ThePictureKeepsItsAspectCentredInTheWindow) {
    struct Case {
        int outW, outH, gameW, gameH;
        Rect want;
    };
    // In the second case the height limits the scale: 1170 / 2340 = 0.5, so the picture is 540
    // wide and starts at (1000 - 540) / 2 = 230. In the third the width does: (2000 - 1170) / 2 =
    // 415.
    const Case cases[] = {
        {540, 1170, 1080, 2340, {0, 0, 540, 1170}},    // exact half
        {1000, 1170, 1080, 2340, {230, 0, 540, 1170}}, // wider window: bars left and right
        {540, 2000, 1080, 2340, {0, 415, 540, 1170}},  // taller window: bars above and below
        {1024, 768, 2048, 1536, {0, 0, 1024, 768}},    // tablet
        {0, 768, 2048, 1536, {0, 0, 0, 0}},            // a window with no area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlPlatform::Letterbox(c.outW, c.outH, c.gameW, c.gameH), c.want)
            << c.outW << "x" << c.outH;
    }
}
