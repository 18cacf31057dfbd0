#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectMask2D.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include "common/TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

using namespace engine;

namespace {

// A 1080 x 1920 canvas drawn into a picture of the same pixels, on a black background.
struct RenderFixture : ::testing::Test {
    ScopedScreen screen{Screen(1080, 1920, 400)};
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create({.offscreen = true});
    World world;
    Object* canvas = MakeCanvas();
    SdlPicture pic;

    Object* MakeCanvas() {
        Object* c = world.CreateUIObject("Canvas");
        c->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
        return c;
    }
    // A box by its bottom-left corner in canvas units (rows on the picture count down from the top).
    Object* Box(const char* name, float x, float y, float w, float h, Object* parent = nullptr) {
        Object* o = world.CreateUIObject(name, parent ? parent : canvas);
        Transform& t = o->GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta({w, h});
        t.SetAnchoredPosition({x, y});
        return o;
    }
    Image* Solid(const char* name, float x, float y, float w, float h, Color c, Object* parent = nullptr) {
        Image* img = Box(name, x, y, w, h, parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    void Draw() {
        world.Update(1.0 / 60.0);
        platform->Render(world);
        world.EndFrame();
        pic = platform->ReadPicture();
    }
    // Pixels (in picture rows) of the canvas rectangle x, y, w, h whose colour is not the background.
    int Lit(float x, float y, float w, float h) const {
        int n = 0;
        for (int py = static_cast<int>(1920 - y - h); py < static_cast<int>(1920 - y); ++py) {
            for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
                const std::uint8_t* p = pic.At(px, py);
                n += (p[0] > 16 || p[1] > 16 || p[2] > 16) ? 1 : 0;
            }
        }
        return n;
    }
    void ExpectColour(float x, float y, int r, int g, int b) const {
        const std::uint8_t* p = pic.At(static_cast<int>(x), static_cast<int>(1920 - y));
        EXPECT_NEAR(p[0], r, 3) << "at " << x << ", " << y;
        EXPECT_NEAR(p[1], g, 3) << "at " << x << ", " << y;
        EXPECT_NEAR(p[2], b, 3) << "at " << x << ", " << y;
    }
};

} // namespace

TEST_F(RenderFixture, AButtonIsDrawnWhereItsRectangleSays) {
    ASSERT_TRUE(platform);
    Image* img = Solid("Ok", 200, 300, 400, 150, Color::Rgb(220, 40, 40));
    img->GetObject().AddComponent<Button>()->targetGraphic = img;
    Draw();
    ASSERT_EQ(pic.width, 1080);
    ASSERT_EQ(pic.height, 1920);
    EXPECT_EQ(Lit(200, 300, 400, 150), 400 * 150);
    EXPECT_EQ(Lit(0, 0, 1080, 300), 0);    // below
    EXPECT_EQ(Lit(0, 450, 1080, 1470), 0); // above
    EXPECT_EQ(Lit(0, 300, 200, 150), 0);   // left
    EXPECT_EQ(Lit(600, 300, 480, 150), 0); // right
    ExpectColour(400, 375, 220, 40, 40);
}

TEST_F(RenderFixture, GroupOpacityMultipliesAndAtZeroDrawsNothing) {
    Object* panel = Box("Panel", 0, 0, 1080, 1920);
    auto* group = panel->AddComponent<CanvasGroup>();
    Solid("Back", 100, 100, 300, 300, Color::White(), panel);
    Box("Label", 100, 500, 600, 120, panel)->AddComponent<Text>()->text = "Hidden";
    group->alpha = 0;
    Draw();
    EXPECT_EQ(Lit(0, 0, 1080, 1920), 0);
    group->alpha = 0.5f;
    Draw();
    ExpectColour(250, 250, 128, 128, 128);
}

TEST_F(RenderFixture, TextDrawsInsideItsRectangleAndIsRenderedOnlyWhenItChanges) {
    Text* label = Box("Label", 100, 800, 700, 160)->AddComponent<Text>();
    label->text = "Queen of Spades";
    label->fontSize = 64;
    label->color = Color::Rgb(255, 255, 0);
    Draw();
    ASSERT_TRUE(platform->Renderer().Texts().HasFonts());
    EXPECT_GT(Lit(100, 800, 700, 160), 2000);
    EXPECT_EQ(Lit(0, 0, 1080, 1920) - Lit(100, 800, 700, 160), 0);

    const int renders = platform->Renderer().Texts().Renders();
    for (int i = 0; i < 5; ++i) {
        label->color.a = 1.0f - 0.1f * static_cast<float>(i); // fading costs no new rendering
        Draw();
    }
    EXPECT_EQ(platform->Renderer().Texts().Renders(), renders);
    label->text = "Two of Clubs";
    Draw();
    EXPECT_EQ(platform->Renderer().Texts().Renders(), renders + 1);

    // Too long for its box: shrunk until it fits, still inside the rectangle.
    label->text = "A very long line of text that cannot possibly fit at this size in the box";
    label->wrap = false;
    Draw();
    EXPECT_GT(Lit(100, 800, 700, 160), 500);
    EXPECT_EQ(Lit(0, 0, 1080, 1920) - Lit(100, 800, 700, 160), 0);
}

// A label set in the serif face is drawn in it (not in the sans face): it is rendered again when
// the face changes, and its picture differs.
TEST_F(RenderFixture, ASerifLabelIsSetInTheSerifFace) {
    Text* label = Box("Label", 100, 800, 800, 160)->AddComponent<Text>();
    label->text = "Hearts Broken";
    label->fontSize = 80;
    label->wrap = false;
    label->shrinkToFit = false;
    label->alignment = TextAnchor::MiddleLeft;
    Draw();
    const SdlPicture sans = pic;
    const int renders = platform->Renderer().Texts().Renders();
    label->face = FontFace::Serif;
    Draw();
    EXPECT_EQ(platform->Renderer().Texts().Renders(), renders + 1);
    EXPECT_GT(Lit(100, 800, 800, 160), 2000);
    int differing = 0;
    for (int py = 1920 - 960; py < 1920 - 800; ++py) {
        for (int px = 100; px < 900; ++px) {
            differing += sans.At(px, py)[0] != pic.At(px, py)[0] ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 1000) << "the serif label looks like the sans one";
}

TEST_F(RenderFixture, ACardTurnedAboutTheVerticalAxisIsSquashedAndEdgeOnCoversNothing) {
    Image* card = Solid("Card", 0, 0, 200, 300, Color::White());
    Transform& t = card->GetTransform();
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({540, 960});
    Draw();
    EXPECT_EQ(Lit(0, 0, 1080, 1920), 200 * 300);
    t.SetLocalEulerAngles({0, 60, 0});
    Draw();
    EXPECT_NEAR(Lit(0, 0, 1080, 1920), 100 * 300, 2 * 300); // half as wide, edges anti-aliased or not
    EXPECT_EQ(Lit(0, 0, 490, 1920), 0);
    t.SetLocalEulerAngles({0, 90, 0});
    Draw();
    EXPECT_EQ(Lit(0, 0, 1080, 1920), 0);
    // Turned on the screen instead: lying on its side.
    t.SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_NEAR(Lit(390, 860, 300, 200), 300 * 200, 2 * 500);
    EXPECT_EQ(Lit(0, 0, 1080, 850), 0);
}

TEST_F(RenderFixture, SpritesComeFromTheirRegionAndNineSlicesKeepTheirBorders) {
    // A 4 x 4 picture made in memory: a red frame one pixel wide around a green middle.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(4 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            std::uint8_t* p = &(*pixels)[static_cast<std::size_t>(y * 4 + x) * 4];
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto tex = std::make_shared<Texture>(Texture{"", 4, 4, "frame", pixels});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->region = {0, 0, 4, 4};
    sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 1;
    Image* panel = Box("Panel", 100, 100, 400, 200)->AddComponent<Image>();
    panel->sprite = sprite;
    panel->type = Image::Type::Sliced;
    auto middle = std::make_shared<Sprite>(*sprite);
    middle->region = {1, 1, 2, 2};
    Image* inner = Box("Inner", 600, 100, 100, 100)->AddComponent<Image>();
    inner->sprite = middle;
    Draw();
    ExpectColour(300, 200, 0, 255, 0);    // the middle stretches
    ExpectColour(100.5f, 150, 255, 0, 0); // the left border stays one pixel wide
    ExpectColour(103, 150, 0, 255, 0);
    ExpectColour(650, 150, 0, 255, 0);                     // a region inside the picture: only green
    EXPECT_EQ(platform->Renderer().Textures().Loads(), 1); // one upload for both sprites
}

// Pictures a player tried and left (designs) are let go once another file is loaded, and come back
// right when drawn again, also where a turned copy of them had been kept; what is on the screen stays.
TEST_F(RenderFixture, PictureFilesLeftUnusedAreLetGoAndDrawnRightAgain) {
    test_support::TempFolder folder;
    // Three solid pictures, each larger than the unused pictures kept.
    auto picture = [&](const char* name, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1200, 1000, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        const std::filesystem::path file = folder.path() / name;
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(Texture{file.string(), 1200, 1000, name, nullptr});
        sprite->region = {0, 0, 1200, 1000};
        return sprite;
    };
    const SpritePtr red = picture("red.png", 220, 0, 0), green = picture("green.png", 0, 220, 0),
                    blue = picture("blue.png", 0, 0, 220);
    Image* shown = Box("Shown", 100, 100, 200, 300)->AddComponent<Image>();
    Image* turned = Box("Turned", 600, 600, 200, 300)->AddComponent<Image>();
    turned->GetTransform().SetPivot({0.5f, 0.5f});
    turned->GetTransform().SetAnchoredPosition({700, 700});
    turned->GetTransform().SetLocalEulerAngles({0, 0, 90}); // drawn from a scaled copy of its own
    const int before = platform->Renderer().Textures().Loads();
    shown->sprite = red;
    turned->sprite = red;
    for (int i = 0; i < 3; ++i) {
        Draw();
    }
    ExpectColour(700, 700, 220, 0, 0);
    shown->sprite = green; // red is left: the green file is loaded, red goes
    turned->sprite = blue;
    Draw();
    ExpectColour(200, 250, 0, 220, 0);
    ExpectColour(700, 700, 0, 0, 220);
    EXPECT_EQ(platform->Renderer().Textures().Loads() - before, 3);
    shown->sprite = red; // back to red: read again, drawn red (not from the copy of another picture)
    turned->sprite = red;
    for (int i = 0; i < 3; ++i) {
        Draw();
    }
    ExpectColour(200, 250, 220, 0, 0);
    ExpectColour(700, 700, 220, 0, 0);
    EXPECT_EQ(platform->Renderer().Textures().Loads() - before, 4);
    // On the screen together: none of them goes when another is loaded.
    turned->sprite = green;
    Draw();
    Draw();
    ExpectColour(200, 250, 220, 0, 0);
    ExpectColour(700, 700, 0, 220, 0);
    EXPECT_EQ(platform->Renderer().Textures().Loads() - before, 5);
}

TEST_F(RenderFixture, OnlyWhatChangedIsDrawnAgainAndThePictureMatchesAWholeRedraw) {
    Solid("Felt", 0, 0, 1080, 1920, Color::Rgb(20, 90, 50));
    Image* a = Solid("A", 100, 100, 300, 300, Color::Rgb(200, 30, 30));
    Image* b = Solid("B", 250, 250, 300, 300, Color::Rgb(30, 30, 200));
    Image* c = Solid("C", 700, 1200, 200, 200, Color::Rgb(230, 230, 30));
    Text* label = Box("Label", 100, 1500, 800, 120)->AddComponent<Text>();
    label->text = "Hearts broken";
    Object* masked = Box("Masked", 600, 600, 300, 300);
    masked->AddComponent<RectMask2D>();
    Image* inside = Solid("Inside", -100, -100, 300, 300, Color::Rgb(240, 240, 240), masked);
    auto* group = c->GetObject().AddComponent<CanvasGroup>();
    Draw();
    Draw();
    EXPECT_EQ(platform->Renderer().RedrawnShare(), 0); // nothing changed: nothing drawn

    // Each change, drawn incrementally, must leave exactly the picture a whole redraw gives.
    const std::function<void()> changes[] = {
        [&] {
            a->GetTransform().SetAnchoredPosition({180, 160});
        },                                            // moves under B
        [&] { b->color = Color::Rgb(30, 200, 200); }, // recoloured
        [&] { a->GetObject().SetAsLastSibling(); },   // now over B
        [&] { b->GetObject().SetActive(false); },     // gone
        [&] { label->text = "Shoot the moon"; },      // new text
        [&] {
            inside->GetTransform().SetAnchoredPosition({50, -150});
        }, // moves inside its clip
        [&] {
            masked->GetTransform().SetAnchoredPosition({500, 700});
        },                         // the clip moves
        [&] { group->alpha = 0; }, // faded out
        [&] {
            a->GetTransform().SetLocalEulerAngles({0, 0, 30});
        },                                       // turned
        [&] { b->GetObject().SetActive(true); }, // back
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        Draw();
        EXPECT_GT(platform->Renderer().RedrawnShare(), 0);
        EXPECT_LT(platform->Renderer().RedrawnShare(), 0.5);
        const SdlPicture incremental = pic;
        platform->Renderer().Invalidate();
        Draw();
        int different = 0;
        for (std::size_t k = 0; k < pic.rgba.size(); ++k) {
            different += std::abs(pic.rgba[k] - incremental.rgba[k]) > 2 ? 1 : 0;
        }
        EXPECT_EQ(different, 0);
    }
}

TEST_F(RenderFixture, TheScreenshotIsAPngOfTheLastFrameAtTheScreensSize) {
    const test_support::TempFolder folder;
    const auto dir = folder / "shot";
    EXPECT_FALSE(platform->SaveScreenshot(dir / "none.png")); // nothing drawn yet
    Solid("Block", 0, 0, 540, 960, Color::Rgb(10, 200, 30));
    Draw();
    const auto file = dir / "shots" / "frame.png";
    ASSERT_TRUE(platform->SaveScreenshot(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080);
    EXPECT_EQ(rgba->h, 1920);
    auto at = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(at(10, 1900)[1], 200); // the block at the bottom-left
    EXPECT_EQ(at(1000, 10)[1], 0);
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// A picture turned by whole quarter turns (a table laid on its side), mirrored or not, is drawn from a
// copy turned once: each half lands where the turn puts it, on the frame it appears and after.
TEST_F(RenderFixture, APictureTurnedByQuarterTurnsLandsWhereTheTurnPutsIt) {
    // 40 x 20 pixels: the left half red, the right half blue.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(40 * 20 * 4);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &(*pixels)[static_cast<std::size_t>(y * 40 + x) * 4];
            p[0] = x < 20 ? 255 : 0;
            p[2] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Texture{"", 40, 20, "halves", pixels});
    sprite->region = {0, 0, 40, 20};
    struct Case {
        float degrees;
        bool mirrored;
        Vec2 red, blue; // canvas points in the middle of each half
    };
    const Case cases[] = {
        {90, false, {540, 910}, {540, 1010}},  {180, false, {590, 960}, {490, 960}},
        {270, false, {540, 1010}, {540, 910}}, {-90, false, {540, 1010}, {540, 910}},
        {90, true, {540, 1010}, {540, 910}},   {0, true, {590, 960}, {490, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << (c.mirrored ? " mirrored" : ""));
        Image* img = Box("Halves", 0, 0, 200, 100)->AddComponent<Image>();
        img->sprite = sprite;
        Transform& t = img->GetTransform();
        t.SetPivot({0.5f, 0.5f});
        t.SetAnchoredPosition({540, 960});
        t.SetLocalScale({c.mirrored ? -1.0f : 1.0f, 1, 1});
        t.SetLocalEulerAngles({0, 0, c.degrees});
        for (int frame = 0; frame < 3; ++frame) {
            Draw();
            ExpectColour(c.red.x, c.red.y, 255, 0, 0);
            ExpectColour(c.blue.x, c.blue.y, 0, 0, 255);
        }
        // The whole turned picture and nothing beside it.
        const bool onSide = static_cast<int>(std::lround(c.degrees / 90)) % 2 != 0;
        EXPECT_NEAR(Lit(onSide ? 490 : 440, onSide ? 860 : 910, onSide ? 100 : 200, onSide ? 200 : 100),
                    200 * 100, 2 * 300);
        EXPECT_NEAR(Lit(0, 0, 1080, 1920), 200 * 100, 2 * 300);
        world.Destroy(&img->GetObject());
    }
}

// Picture files are decoded when first drawn (ahead of the draw, on a worker, while the labels are
// set), and only those drawn: one off the screen or hidden is not read. A missing one is reported
// once, with the reason, and draws nothing.
TEST_F(RenderFixture, PictureFilesAreDecodedWhenFirstDrawnAndAMissingOneIsReportedOnce) {
    test_support::TempFolder folder;
    auto picture = [&](const char* name, Uint8 r, Uint8 g, Uint8 b, bool write = true) {
        const std::filesystem::path file = folder.path() / name;
        if (write) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
            EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
            SDL_FreeSurface(s);
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(Texture{file.string(), 64, 64, name, nullptr});
        sprite->region = {0, 0, 64, 64};
        return sprite;
    };
    LogCapture log;
    Image* shown = Box("Shown", 100, 100, 200, 200)->AddComponent<Image>();
    shown->sprite = picture("red.png", 220, 0, 0);
    Image* away = Box("Away", 2000, 100, 200, 200)->AddComponent<Image>(); // right of the screen
    away->sprite = picture("green.png", 0, 220, 0);
    Image* hidden = Box("Hidden", 500, 100, 200, 200)->AddComponent<Image>();
    hidden->sprite = picture("blue.png", 0, 0, 220);
    hidden->GetObject().SetActive(false);
    Image* missing = Box("Missing", 100, 600, 200, 200)->AddComponent<Image>();
    missing->sprite = picture("gone.png", 0, 0, 0, false);
    Text* label = Box("Label", 100, 1000, 800, 120)->AddComponent<Text>();
    label->text = "Pass three cards";
    const int before = platform->Renderer().Textures().Loads();
    Draw();
    ExpectColour(200, 200, 220, 0, 0); // in its first frame
    EXPECT_EQ(Lit(100, 600, 200, 200), 0);
    EXPECT_EQ(platform->Renderer().Textures().Loads() - before, 1) << "only the picture on the screen";
    for (int i = 0; i < 3; ++i) {
        Draw();
    }
    int reported = 0;
    for (const auto& e : log.entries()) {
        if (e.text.find("gone.png could not be loaded: ") != std::string::npos) {
            ++reported;
            EXPECT_GT(e.text.size(), e.text.find(": ") + 2) << "with the reason: " << e.text;
        }
    }
    EXPECT_EQ(reported, 1);
    away->GetTransform().SetAnchoredPosition({700, 600});
    hidden->GetObject().SetActive(true);
    Draw();
    ExpectColour(800, 700, 0, 220, 0);
    ExpectColour(600, 200, 0, 0, 220);
    EXPECT_EQ(platform->Renderer().Textures().Loads() - before, 3);
}
