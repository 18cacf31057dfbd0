/*
 * Checks the drawing surface and the sprite packer of the art tools: blending, shrinking, saving
 * as PNG and placing sprites on a sheet. Colours read back from a canvas are not multiplied by
 * their alpha, which the expected values rely on. For the packer the order matters: sprites are
 * added, then packed, and only then are the JSON, the sheet and the rectangles asked for.
 */
#include "tools/art/Canvas.h"
#include "tools/art/AtlasBuilder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using art::Canvas;
using art::Color;

TEST(Canvas, BlendsSourceOverWithCoverage) {
    Canvas c(2, 1);
    c.Blend(0, 0, Color::Hex(0xFF0000), 0.5f);
    EXPECT_NEAR(c.ColorAt(0, 0).a, 0.5f, 1e-6);
    // Half coverage shows in the alpha alone: red still reads back as 1, not 0.5.
    EXPECT_NEAR(c.ColorAt(0, 0).r, 1.0f, 1e-6);
    c.Blend(0, 0, Color::Hex(0x0000FF), 1.0f);
    EXPECT_NEAR(c.ColorAt(0, 0).a, 1.0f, 1e-6);
    EXPECT_NEAR(c.ColorAt(0, 0).b, 1.0f, 1e-6);
    EXPECT_NEAR(c.ColorAt(0, 0).r, 0.0f, 1e-6);
    c.Blend(5, 5, Color::White(), 1.0f); // outside: ignored
    EXPECT_EQ(c.ColorAt(1, 0).a, 0.0f);
}

TEST(Canvas, DownscaleAveragesPremultipliedPixels) {
    Canvas c(2, 2);
    c.Blend(0, 0, Color::Hex(0xFF0000), 1.0f); // one opaque red pixel, three transparent ones
    // One opaque pixel in four gives alpha 0.25. Averaged with alpha multiplied in, red is also
    // 0.25, and 0.25 / 0.25 gives full red again.
    const Canvas small = c.Resized(1, 1);
    EXPECT_NEAR(small.ColorAt(0, 0).a, 0.25f, 1e-6);
    // No dark fringe: transparent pixels do not pull the colour towards black.
    EXPECT_NEAR(small.ColorAt(0, 0).r, 1.0f, 1e-5);
}

TEST(Canvas, PngKeepsEveryByte) {
    Canvas c(3, 2);
    c.Blend(0, 0, Color::Hex(0x123456), 1.0f);
    // A partly transparent pixel is included because its colour would change if alpha were
    // multiplied in on the way to the file.
    c.Blend(1, 0, Color::Hex(0xABCDEF), 0.4f);
    c.Blend(2, 1, Color::White(), 1.0f);
    const std::string path = (std::filesystem::temp_directory_path() / "hearts_canvas_test.png").string();
    ASSERT_TRUE(c.SavePng(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so the bytes are brought into R, G, B, A order before
    // they are compared.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    const auto expected = c.ToRgba8();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3 * 4; ++x) {
            // Surface rows may be padded, hence the pitch; the expected bytes are packed, 3 pixels
            // * 4 = 12 to a row.
            EXPECT_EQ(static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x],
                      expected[static_cast<std::size_t>(y * 12 + x)]);
        }
    }
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}

TEST(AtlasBuilder, PlacesSpritesApartInsideTheSheet) {
    art::AtlasBuilder atlas(100, 2);
    // The widths add up to 200, twice the sheet's limit, so the packer can't put them all in one
    // row.
    const int sizes[][2] = {{30, 20}, {40, 10}, {30, 30}, {90, 5}, {10, 10}};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        atlas.Add("s" + std::to_string(i), Canvas(sizes[i][0], sizes[i][1]),
                  i == 0 ? nlohmann::ordered_json{{"slice", 4}} : nlohmann::ordered_json::object());
    }
    atlas.Pack();
    const auto json = atlas.Json({{"extra", 1}});
    ASSERT_EQ(json["sprites"].size(), std::size(sizes));
    EXPECT_EQ(json["extra"], 1);
    EXPECT_EQ(json["sprites"]["s0"]["slice"], 4);
    EXPECT_LE(atlas.Sheet().Width(), 100);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto a = atlas.RectOf("s" + std::to_string(i));
        EXPECT_EQ(a.w, sizes[i][0]);
        EXPECT_EQ(a.h, sizes[i][1]);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, atlas.Sheet().Width());
        EXPECT_LE(a.y + a.h, atlas.Sheet().Height());
        for (std::size_t j = 0; j < i; ++j) {
            const auto b = atlas.RectOf("s" + std::to_string(j));
            // The strict comparisons ask for at least one free pixel between sprites: if one ends
            // at 30, a neighbour at 30 touches it and one at 31 doesn't.
            const bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
            EXPECT_TRUE(apart) << i << " touches " << j;
        }
    }
}

} // namespace
