/*
 * Runs the game in a window or in memory: it turns SDL events into calls on the world's
 * EventSystem, draws the world and paces the frames. Offscreen frames go into surface_, a software
 * window is drawn at its own scale into the window's pixels, and a GPU window draws into the
 * game-sized target_ and scales that up. width_ and height_ hold the game size being drawn,
 * showAll_ forces a whole present, and lastCounter_ is the frame clock that NextFrameDelta and
 * SleepThroughQuietFrames both move.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/AppInfo.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace engine {

namespace {

constexpr double kMaxFrameDelta = 0.25; // seconds; a longer stall is not replayed as game time
// SDL's wait for events goes on through a signal: a long sleep looks for a quit signal this often.
constexpr double kQuitSignalCheck = 0.25; // seconds

// The game counts left as 0, right as 1 and anything else as 2, while SDL puts the middle button
// before the right one.
int MouseButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2;
}

// A GPU driver offers a render node; without one OpenGL could only be a software rasteriser, so it is
// not even loaded to ask.
bool HasGpuDevice() {
#ifdef __linux__
    // A missing /dev/dri sets the error code instead of throwing; the loop then has no entries and
    // the answer is false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

// The OpenGL driver's own name for what draws ("" when the renderer is not OpenGL).
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix match, so that "opengles2" counts as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) {
        return "";
    }
    GetString getString = nullptr;
    // The bytes are copied because C++ does not promise a cast from an object pointer to a
    // function pointer.
    std::memcpy(&getString, &address, sizeof getString);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Looks for the name anywhere in the text, as drivers add details around it. An empty name matches
// nothing, so a renderer that is not OpenGL is not taken for a software one.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// What diagnostics report about the drawing: the renderer, SDL's version and the largest picture.
void DescribeRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return;
    }
    SDL_version v;
    SDL_GetVersion(&v);
    AppInfo::setGraphicsDeviceName(std::string("SDL ") + info.name + " renderer");
    AppInfo::setGraphicsDeviceVersion("SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                                      std::to_string(v.patch));
    AppInfo::setMaxTextureSize(std::max(info.max_texture_width, info.max_texture_height));
}

} // namespace

// Fits the game's shape into the output, centred, in whole pixels. A 1280x720 game in 1920x1200
// has scales 1.5 and 1.67; the smaller one gives 1920x1080 with bars of 60 above and below, so {0,
// 60, 1920, 1080}. A size of zero or less gives an empty Rect, which callers test for before they
// divide by it.
Rect SdlPlatform::Letterbox(int outW, int outH, int gameW, int gameH) {
    if (outW <= 0 || outH <= 0 || gameW <= 0 || gameH <= 0) {
        return {};
    }
    const float scale = std::min(static_cast<float>(outW) / static_cast<float>(gameW),
                                 static_cast<float>(outH) / static_cast<float>(gameH));
    const float w = std::round(static_cast<float>(gameW) * scale),
                h = std::round(static_cast<float>(gameH) * scale);
    return {std::floor((static_cast<float>(outW) - w) / 2), std::floor((static_cast<float>(outH) - h) / 2), w,
            h};
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options) : options_(options) {}

// A failed Open returns null, and the destructor then releases whatever had been made up to that
// point.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(options));
    if (!p->Open()) {
        return nullptr;
    }
    return p;
}

SdlPlatform::~SdlPlatform() {
    // Uninstalled before it is freed, so AudioDevice does not keep a pointer to a dead device.
    if (audio_) {
        AudioDevice::Install(nullptr);
        audio_.reset();
    }
    events_.reset();
    // The order follows who uses whom: textures go before the SDL renderer they belong to, and
    // that goes before the surface or window it draws on. context_ is left to member destruction
    // after this body, so SDL is still running here.
    renderer_.reset();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

bool SdlPlatform::Open() {
    if (options_.offscreen) {
        // No video subsystem is needed to draw into memory; events are kept for tests that post them.
        context_ = std::make_unique<SdlContext>(SDL_INIT_EVENTS);
        return MakeSurface();
    }

    context_ = std::make_unique<SdlContext>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!context_->ok()) {
        Log::error(std::string("no display for a window: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is no
    // window (a test that asks for one of these drivers by name still gets it).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && std::string_view(asked) == driver)) {
        Log::error(std::string("no display for a window (only the ") + driver +
                   " video driver is available)");
        return false;
    }
    // The size assumed when SDL cannot tell the usable area of the desktop.
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (options_.useDisplay) {
        SDL_DisplayMode mode;
        float dpi = 0;
        // When the display mode cannot be read, the current Screen stays as it was.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) {
                dpi = 0; // not reported
            }
            Screen s(mode.w, mode.h, dpi);
            Screen::setCurrent(s);
        }
    }
    // Read here for the shape of the window, and again after FollowWindow, which may have changed
    // the screen to the window's real size.
    width_ = Screen::current().width();
    height_ = Screen::current().height();

    // The largest window of the game's aspect that fits the desktop, leaving room for decorations.
    const Rect fit = Letterbox(usable.w * 92 / 100, usable.h * 92 / 100, width_, height_);
    // With 1920x1040 usable, the room is 1766x956; a 1280x720 game fits it at scale 1.328, which
    // gives a window of 1700x956. Neither side goes below 200.
    windowW_ = std::max(200, static_cast<int>(fit.w));
    windowH_ = std::max(200, static_cast<int>(fit.h));
    if (!OpenWindow() || !ChooseDrawing()) {
        return false;
    }
    FollowWindow();
    width_ = Screen::current().width();
    height_ = Screen::current().height();
    // The target needs the final width_ and height_, so it comes after FollowWindow. A software
    // window is drawn into directly and has no target.
    if (!windowSoftware_ && !MakeTarget()) {
        return false;
    }
    // SDL sends the SDL_TEXTINPUT events that PollEvents handles only while text input is on.
    SDL_StartTextInput();
    if (options_.audio) {
        // Open answers with a silent device when there is no sound hardware, so there is an object
        // to install either way.
        audio_ = SdlAudioDevice::Open();
        AudioDevice::Install(audio_.get());
    }
    // Taken last, so the time spent opening does not count in the first frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlPlatform::FollowWindow() {
    // Without a preset the window is the game's screen (turned to a forced orientation, letterboxed).
    if (!options_.useDisplay || !sdlRenderer_) {
        return;
    }
    int w = 0, h = 0;
    // The size is in pixels, which on a high-DPI display can be more than the window's own units.
    // A size of zero is ignored, so the screen keeps its last usable one.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::current().setWindowSize(w, h); // the next frame draws at the new size
    }
}

// Uses the size kept in windowW_ and windowH_, because ChooseDrawing may destroy the window and
// open it a second time.
bool SdlPlatform::OpenWindow() {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowW_, windowH_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::error(std::string("the window could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Leaves the pointers null, so ChooseDrawing can go on to make another renderer for the window.
void SdlPlatform::DropRenderer() {
    renderer_.reset(); // its textures go before the renderer they belong to
    if (target_) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
}

// Decides between GPU and software and notes the reason. Automatic needs a GPU device and an
// OpenGL that is not a software rasteriser. A request for the GPU skips both checks, but still
// ends in software when SDL has no accelerated renderer.
bool SdlPlatform::ChooseDrawing() {
    bool software = options_.drawing == DrawingPath::Software;
    std::string why = options_.drawing == DrawingPath::Automatic ? "" : "asked for";
    if (options_.drawing == DrawingPath::Automatic && !HasGpuDevice()) {
        software = true;
        why = "no GPU device (no render node in /dev/dri), so OpenGL would draw in software";
    }
    if (!software) {
        sdlRenderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) {
            software = true;
            // SDL's error is read before DropRenderer, whose SDL calls could replace it.
            why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
            DropRenderer();
        } else if (const std::string gl = GlRendererName(sdlRenderer_);
                   options_.drawing == DrawingPath::Automatic && IsSoftwareRasteriser(gl)) {
            // Slower than our own drawing, and the rasteriser alone takes tens of megabytes: the
            // window that carries GL goes too.
            software = true;
            why = "OpenGL is " + gl + ", a software rasteriser";
            DropRenderer();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!OpenWindow()) {
                return false;
            }
        } else {
            if (why.empty()) {
                why = "a GPU";
            }
            // Builds a reason such as "a GPU: opengl on" the driver's name, with vsync added only
            // when the renderer really got it.
            why += std::string(": ") + info.name + (gl.empty() ? "" : " on " + gl) +
                   ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", with vsync" : "");
        }
    }
    windowSoftware_ = software;
    drawingReason_ = why;
    Log::info(std::string("drawing: ") + (software ? "software" : "gpu") + " (" + why + ")");
    if (!software) {
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
        DescribeRenderer(sdlRenderer_);
        return true; // the game-sized picture is made once the window's size is known
    }
    // The window's own pixels, kept by SDL across frames; SDL would otherwise put them in a texture of
    // an accelerated renderer (loading GL after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint has to be set by now, because this call is what makes SDL set up the window's
    // pixels.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) {
        Log::error(std::string("no renderer for the window: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    DescribeRenderer(sdlRenderer_);
    // The window has shown nothing yet, so the first frame goes out whole.
    showAll_ = true;
    return true;
}

// Makes the offscreen surface and its renderer at the current screen size. Open calls it first,
// and Render again when that size changes; the old renderer goes before the surface it draws into.
bool SdlPlatform::MakeSurface() {
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    width_ = Screen::current().width();
    height_ = Screen::current().height();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdlRenderer_) {
        Log::error(std::string("offscreen drawing is not available: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    DescribeRenderer(sdlRenderer_);
    return true;
}

// Makes the game-sized texture anew. Besides Open, a changed screen size and a lost render target
// lead here.
bool SdlPlatform::MakeTarget() {
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    target_ =
        SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        Log::error(std::string("no picture of the game's size can be drawn: ") + SDL_GetError());
        return false;
    }
    // The picture is stretched to the window, so scaling blends neighbouring pixels.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    if (renderer_) {
        // A new texture holds nothing useful, so the next Draw must not count on an earlier frame
        // being in it.
        renderer_->Invalidate();
    }
    return true;
}

// An EventSystem belongs to one world. When another world is passed the old system is replaced,
// which ends references returned earlier, so callers ask again instead of keeping one.
EventSystem& SdlPlatform::EventsFor(World& world) {
    if (!events_ || &events_->GetWorld() != &world) {
        events_ = std::make_unique<EventSystem>(world);
    }
    return *events_;
}

// Goes from window units to output pixels, then from the letterboxed box to game pixels. With a
// 960x600 window, 1920x1200 pixels and a 1280x720 game, the point (480, 300) becomes (960, 600)
// and then (640, 360), the centre. A point on the bars lands outside the game's range and is not
// clamped.
Vec2 SdlPlatform::WindowToGame(float x, float y) const {
    if (!window_) {
        return {x, y};
    }
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    const float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
    const float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1;
    const Rect box = Letterbox(outW, outH, width_, height_);
    if (box.w <= 0 || box.h <= 0) {
        // With no picture area, the answer is a point outside the game.
        return {-1, -1};
    }
    return {(x * sx - box.x) * static_cast<float>(width_) / box.w,
            (y * sy - box.y) * static_cast<float>(height_) / box.h};
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        FollowWindow();
        showAll_ = true; // shown again whole, even when nothing in the game changed
        break;
    case SDL_WINDOWEVENT_MINIMIZED: // not "hidden": some window managers hide a new window for a moment
        minimised_ = true;
        Application::NotifyPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        // These events also come without a minimise before them, so the flag makes sure a resume
        // is sent only after a pause.
        if (minimised_) {
            minimised_ = false;
            Application::NotifyPause(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::NotifyFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::NotifyFocus(true);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        showAll_ = true; // uncovered: shown again whole
        break;
    default:
        break;
    }
}

void SdlPlatform::PollEvents(World& world) {
    EventSystem& events = EventsFor(world);
    // Delayed sounds start here, before the events are read, so their timing depends on PollEvents
    // being called regularly.
    if (audio_) {
        audio_->Update();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures have lost what they held: the renderer resets its own, and a GPU window
            // also needs a new target. The next frame is then presented whole.
            renderer_->ResetTextures();
            if (window_ && !windowSoftware_) {
                MakeTarget();
            }
            showAll_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) { // touches come as finger events below
                const Vec2 p = WindowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    events.PointerDown(p, MouseButton(e.button.button));
                } else {
                    events.PointerUp(p, MouseButton(e.button.button));
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                events.PointerMove(
                    WindowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The wheel event is used for its amount alone; the place comes from the current mouse
            // position.
            SDL_GetMouseState(&mx, &my);
            // The precise amount keeps the fractions that smooth wheels and touchpads report. A
            // flipped direction arrives with its sign reversed, so it is turned back here.
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                steps = -steps;
            }
            events.Scroll(WindowToGame(static_cast<float>(mx), static_cast<float>(my)), steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One pointer: the first finger down until it lifts.
            if (e.type == SDL_FINGERDOWN && fingerId_ < 0) {
                // A fingerId_ below 0 means that no finger is followed. Events of further fingers
                // do not match it and are dropped.
                fingerId_ = static_cast<std::int64_t>(e.tfinger.fingerId);
            }
            if (static_cast<std::int64_t>(e.tfinger.fingerId) != fingerId_) {
                break;
            }
            // SDL gives touches as fractions of the window: 0.5 in a window 960 wide is 480, the
            // unit WindowToGame expects. Without a window the game's size is used, and
            // WindowToGame hands the point back unchanged.
            int winW = width_, winH = height_;
            if (window_) {
                SDL_GetWindowSize(window_, &winW, &winH);
            }
            const Vec2 p =
                WindowToGame(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH));
            if (e.type == SDL_FINGERDOWN) {
                events.PointerDown(p);
            } else if (e.type == SDL_FINGERMOTION) {
                events.PointerMove(p);
            } else {
                events.PointerUp(p);
                // Freed only after PointerUp, so the next finger to go down becomes the pointer.
                fingerId_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN: {
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // Movement and deleting keys pass on the keyboard's repeats, so holding one keeps
            // going. Enter, Escape, Space and the letters act once per press, so a held key does
            // not trigger the same action again and again.
            switch (e.key.keysym.sym) {
            case SDLK_TAB:
                events.KeyDown(Key::Tab, shift);
                break;
            case SDLK_LEFT:
                events.KeyDown(Key::Left);
                break;
            case SDLK_RIGHT:
                events.KeyDown(Key::Right);
                break;
            case SDLK_UP:
                events.KeyDown(Key::Up);
                break;
            case SDLK_DOWN:
                events.KeyDown(Key::Down);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                if (e.key.repeat == 0) {
                    events.KeyDown(Key::Enter);
                }
                break;
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                if (e.key.repeat == 0) {
                    events.KeyDown(Key::Escape);
                }
                break;
            case SDLK_BACKSPACE:
                events.KeyDown(Key::Backspace);
                break;
            case SDLK_DELETE:
                events.KeyDown(Key::Delete);
                break;
            case SDLK_HOME:
                events.KeyDown(Key::Home);
                break;
            case SDLK_END:
                events.KeyDown(Key::End);
                break;
            case SDLK_SPACE:
                if (e.key.repeat == 0) {
                    events.KeyDown(Key::Space);
                }
                break;
            default:
                if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && e.key.repeat == 0) {
                    // SDL's codes for a to z follow one another, so the distance from SDLK_a gives
                    // the letter. A letter key can also produce an SDL_TEXTINPUT event, so one
                    // press may reach both LetterDown and TextInput.
                    events.LetterDown(static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
                }
                break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            events.TextInput(e.text.text);
            break;
        default:
            break;
        }
    }
}

// Brings the drawing up to the current screen size, builds the draw list and hands it to one of
// three paths: offscreen, software window or GPU window.
void SdlPlatform::Render(World& world) {
    EventSystem& events = EventsFor(world);
    const Screen& screen = Screen::current();
    if (screen.width() != width_ || screen.height() != height_) {
        // The game screen changed size (a window followed, or turned): draw at the new one.
        if (window_) {
            width_ = screen.width();
            height_ = screen.height();
            if (windowSoftware_) {
                // A size of zero cannot match the real output, so RenderWindowSoftware takes its
                // branch for a new size.
                outW_ = outH_ = 0; // the picture moves inside the window: bars cleared, all drawn again
            } else {
                MakeTarget();
                showAll_ = true;
            }
        } else if (!MakeSurface()) {
            return;
        }
    }
    DrawList::Options options;
    // The focused control is highlighted; what the event system has marked is used only when
    // nothing has the focus.
    if (Selectable* focused = events.Focused()) {
        options.highlight = &focused->GetObject();
    } else {
        options.highlight = events.Marked();
    }
    list_.Build(world, options);
    // Kept as a plain pointer for DrawGameSized, which reads this world again, so the world must
    // still exist when a picture is taken from a software window.
    lastWorld_ = &world;
    drawn_ = true;
    if (!window_) {
        renderer_->Draw(list_, width_, height_);
        // SDL gathers drawing commands; the flush makes them reach surface_ now.
        SDL_RenderFlush(sdlRenderer_);
    } else if (windowSoftware_) {
        RenderWindowSoftware();
    } else {
        RenderWindowGpu();
    }
}

// Draws at the window's own scale and copies only what changed to the screen. outW_ and outH_
// remember the output size of the last frame, and a difference starts the picture afresh.
void SdlPlatform::RenderWindowSoftware() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    if (outW != outW_ || outH != outH_) {
        // A new size: the bars around the picture are cleared and everything is drawn again.
        outW_ = outW;
        outH_ = outH;
        SDL_RenderSetClipRect(sdlRenderer_, nullptr);
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
        renderer_->Invalidate();
        showAll_ = true;
    }
    // Drawn at the window's own scale, into the letterboxed area only.
    const Rect box = Letterbox(outW, outH, width_, height_);
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    const float scale = std::min(static_cast<float>(outW) / static_cast<float>(width_),
                                 static_cast<float>(outH) / static_cast<float>(height_));
    // Changes list_ itself, which does no harm to the next frame because Render builds the list
    // again.
    list_.MapPixels(scale, {box.x, box.y});
    renderer_->Draw(list_, SDL_Rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                                    static_cast<int>(box.h)});
    const std::vector<SDL_Rect>& damage = renderer_->Damage();
    // After an expose or resize showAll_ is set, so the window is refreshed even when Draw changed
    // nothing.
    if (!showAll_ && damage.empty()) {
        return; // nothing changed: nothing to show
    }
    // Gathered commands must be in the window's pixels before these are copied to the screen;
    // otherwise the copy would show the frame before.
    SDL_RenderFlush(sdlRenderer_);
    if (showAll_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size()));
    }
    showAll_ = false;
    // Counts the frames really shown; those that return early are left out.
    ++presents_;
}

// Draws into target_, which keeps its content between frames, and touches the window only when
// something changed or showAll_ asks for it.
void SdlPlatform::RenderWindowGpu() {
    SDL_SetRenderTarget(sdlRenderer_, target_);
    renderer_->Draw(list_, width_, height_);
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    if (!showAll_ && renderer_->Damage().empty()) {
        return; // nothing changed: the window keeps what it shows
    }
    showAll_ = false;
    ++presents_;
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    // After a present the back buffer's content is not defined, so the bars and the whole picture
    // are put down again even for a small change.
    SDL_RenderClear(sdlRenderer_);
    int outW = 0, outH = 0;
    // Asked once the target is back to the window: while a texture is the target, SDL reports the
    // texture's size.
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    const Rect box = Letterbox(outW, outH, width_, height_);
    const SDL_Rect dst{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                       static_cast<int>(box.h)};
    SDL_RenderCopy(sdlRenderer_, target_, nullptr, &dst);
    SDL_RenderPresent(sdlRenderer_);
}

// Waits until the next frame is due and returns the seconds since the last one.
double SdlPlatform::NextFrameDelta() {
    if (options_.offscreen) {
        // Offscreen there is no waiting and no clock, so each frame advances by the same step and
        // runs can be repeated.
        return options_.fixedStep;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
    };
    const double period = FramePeriod();
    // The pacer gets the time now, the time since the last frame, the period wanted and whether
    // the application asked to hurry. What it returns is slept, and zero or less goes straight on.
    const double wait = pacer_.WaitBefore(static_cast<double>(SDL_GetPerformanceCounter()) / frequency,
                                          elapsed(), period, Application::TakeHurryRequest());
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Read after the sleep, so a sleep that took longer than asked is part of the frame's time.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    // lastCounter_ has already moved to now, so the part above the limit is dropped: a stall of 2
    // s counts as 0.25 s and is not made up later.
    return std::min(delta, kMaxFrameDelta);
}

// Seconds per frame: 60 frames a second give about 0.0167, minimised gives ten frames a second,
// and 0 means that no rate is set.
double SdlPlatform::FramePeriod() const {
    const int fps = Application::TargetFrameRate();
    // Minimised, nothing is shown: a slow pace is enough.
    return minimised_ ? 0.1 : fps > 0 ? 1.0 / fps : 0.0;
}

// Sleeps until `seconds` after the last frame, or until an event, a due sound or a quit signal
// comes first. Returns the time passed over, which the next NextFrameDelta will not count.
double SdlPlatform::SleepThroughQuietFrames(double seconds) {
    if (!window_) {
        return 0;
    }
    if (audio_) {
        // With no sound waiting this is infinity, so the caller's time stands.
        seconds = std::min(seconds, audio_->SecondsToNextStart());
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto sinceLastFrame = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
    };
    // What is left is worked out anew after each wait: 0.6 s takes waits of about 250, 250 and 100
    // ms, with a look for the quit signal between them.
    for (double left = seconds - sinceLastFrame(); left > 0 && !QuitSignalReceived();
         left = seconds - sinceLastFrame()) {
        // Rounded up, so the wake is never early; an event is left in the queue for PollEvents.
        const int ms = static_cast<int>(std::ceil(std::min(left, kQuitSignalCheck) * 1000));
        if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
            break;
        }
    }
    // The next frame counts one frame period, so it comes at once; the clock passes over the rest.
    const double quiet = sinceLastFrame() - FramePeriod();
    // Woken within one frame period, nothing is skipped and the clock stays as it is.
    if (quiet <= 0) {
        return 0;
    }
    lastCounter_ += static_cast<std::uint64_t>(quiet * frequency);
    return quiet;
}

// Reads the last frame back at the game's size as RGBA rows without padding. An empty picture
// means that it failed.
SdlPicture SdlPlatform::ReadPicture() {
    SdlPicture pic;
    if (!sdlRenderer_) {
        return pic;
    }
    // A software window holds the game at the window's scale with bars around it, so its pixels
    // are not a picture of the game's size.
    if (window_ && windowSoftware_) {
        return DrawGameSized();
    }
    pic.width = width_;
    pic.height = height_;
    pic.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // The finished GPU frame is in target_, so reading is pointed there and set back to the window
    // afterwards, also when the read fails.
    if (window_) {
        SDL_SetRenderTarget(sdlRenderer_, target_);
    }
    SDL_RenderFlush(sdlRenderer_);
    const int rc =
        SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pic.rgba.data(), width_ * 4);
    if (window_) {
        SDL_SetRenderTarget(sdlRenderer_, nullptr);
    }
    if (rc != 0) {
        Log::warning(std::string("the frame could not be read back: ") + SDL_GetError());
        pic = {};
    }
    return pic;
}

SdlPicture SdlPlatform::DrawGameSized() {
    // The window shows the game at its own scale; a picture of the game's size is drawn apart.
    SdlPicture pic;
    // Nothing has been rendered yet, so there is no world to draw.
    if (!lastWorld_) {
        return pic;
    }
    DrawList list;
    // Built without the options Render passes, so the focused or marked object is not handed over
    // for highlighting.
    list.Build(*lastWorld_);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl) {
        {
            // The inner block ends this renderer before sdl is destroyed below, so its textures go
            // while their SDL renderer still exists.
            SdlRenderer drawing(sdl);
            // A new renderer does not know the window's background, so it is copied to make the
            // picture match.
            drawing.background = renderer_->background;
            drawing.Draw(list, width_, height_);
            SDL_RenderFlush(sdl);
        }
        pic.width = width_;
        pic.height = height_;
        pic.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pic.rgba.data(), width_ * 4) != 0) {
            pic = {};
        }
        // Destroyed before the surface it draws into.
        SDL_DestroyRenderer(sdl);
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
    if (pic.rgba.empty()) {
        Log::warning(std::string("the frame could not be drawn for a picture: ") + SDL_GetError());
    }
    return pic;
}

// Saves the last frame as a PNG, making the folder if needed. It answers false when no frame was
// drawn or when reading or writing fails.
bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
    if (!drawn_) {
        Log::warning("no frame was drawn, so no picture is saved in " + file.string());
        return false;
    }
    SdlPicture pic = ReadPicture();
    if (pic.rgba.empty()) {
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        // An error here is not reported by itself: if the folder is missing, writing the file
        // fails below and is logged there.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // The surface borrows the pixels of pic without copying them, so pic must stay alive and
    // unchanged until SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pic.rgba.data(), pic.width, pic.height, 32,
                                                        pic.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::warning(std::string("no picture to save: ") + SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a crash never leaves half a picture under its name.
    std::filesystem::path temp = file;
    temp += ".tmp";
    const bool written = IMG_SavePNG(s, temp.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (written) {
        // The temporary name is in the same folder, so this is a rename within one file system and
        // not a copy.
        std::filesystem::rename(temp, file, ec);
    }
    if (!written || ec) {
        // The reason depends on the step that failed: the file system's message for the rename,
        // SDL_image's for the writing. It is logged before the cleanup, because remove overwrites
        // ec.
        Log::warning("the screenshot could not be written to " + file.string() + ": " +
                     (written ? ec.message() : std::string(IMG_GetError())));
        std::filesystem::remove(temp, ec);
        return false;
    }
    Log::info("screenshot saved in " + file.string());
    return true;
}

} // namespace engine
