// Checks the pictures and sounds written by the build (HEARTS_ASSET_DIR) the way the game reads them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDir = HEARTS_ASSET_DIR;

// Parsing with exceptions switched off turns a missing or broken file into a discarded value. That
// value is not an object, so the is_object checks in the tests report it.
nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(kDir + "/" + file);
    return nlohmann::json::parse(in, nullptr, false);
}

// A decoded picture with packed rows of R, G, B, A bytes. The width stays 0 when the file couldn't
// be loaded, which is how the tests notice a missing picture.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // No range check: x and y must lie inside the picture. In a picture 10 wide, pixel (2, 1) has
    // its alpha at (10 + 2) * 4 + 3 = 51.
    unsigned char Alpha(int x, int y) const { return rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)]; }
};

Picture ReadPng(const std::string& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load((kDir + "/" + file).c_str());
    if (raw == nullptr) {
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<std::size_t>(p.w * p.h * 4));
    for (int y = 0; y < p.h; ++y) {
        // Copied row by row because the surface's pitch can be larger than w * 4, while rgba has
        // no padding.
        std::memcpy(p.rgba.data() + static_cast<std::size_t>(y * p.w * 4),
                    static_cast<const unsigned char*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(p.w * 4));
    }
    SDL_FreeSurface(s);
    return p;
}

// A rectangle may end exactly at the sheet's edge, so x + w equal to the width passes, but an
// empty rectangle doesn't.
void ExpectRectsInside(const nlohmann::json& sprites, const Picture& sheet) {
    for (const auto& [name, r] : sprites.items()) {
        const int x = r["x"], y = r["y"], w = r["w"], h = r["h"];
        EXPECT_GE(x, 0) << name;
        EXPECT_GE(y, 0) << name;
        EXPECT_GT(w, 0) << name;
        EXPECT_GT(h, 0) << name;
        EXPECT_LE(x + w, sheet.w) << name;
        EXPECT_LE(y + h, sheet.h) << name;
    }
}

// The parameter is the base name shared by a design's .json and .png files.
class CardFronts : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(GeneratedAssets, CardFronts,
                         testing::Values("cards", "cards_4color", "cards_ivory"));

TEST_P(CardFronts, AtlasNamesEveryFaceOnce) {
    const std::string design = GetParam();
    const auto atlas = ReadJson(design + ".json");
    ASSERT_TRUE(atlas.is_object());
    const Picture sheet = ReadPng(design + ".png");
    ASSERT_GT(sheet.w, 0);
    const auto& sprites = atlas["sprites"];
    const int cw = atlas["cardWidth"], ch = atlas["cardHeight"];
    // Card sizes are whole pixels, so 5:7 can only be met roughly; the tolerance of 0.01 leaves
    // room for that.
    EXPECT_NEAR(static_cast<double>(cw) / ch, 5.0 / 7.0, 0.01);

    std::set<std::string> expected;
    // Builds the 4 * 13 = 52 names with the rank first, such as "QS" or "TD".
    for (char suit : std::string("CDSH")) {
        for (char rank : std::string("23456789TJQKA")) {
            expected.insert(std::string{rank, suit});
        }
    }
    std::set<std::string> names;
    for (const auto& [name, r] : sprites.items()) {
        names.insert(name);
        EXPECT_EQ(r["w"], cw) << name;
        EXPECT_EQ(r["h"], ch) << name;
    }
    // Comparing whole sets reports a face that is missing as well as a sprite that doesn't belong.
    EXPECT_EQ(names, expected);
    ExpectRectsInside(sprites, sheet);

    // Each face is a card with rounded corners: the very corner is clear, the middle and the
    // edge midpoints are solid card.
    for (const auto& [name, r] : sprites.items()) {
        const int x = r["x"], y = r["y"];
        EXPECT_EQ(sheet.Alpha(x, y), 0) << name;
        // The last pixel of a card is at cw - 1 and ch - 1; without the - 1 the test would read
        // beyond this card.
        EXPECT_EQ(sheet.Alpha(x + cw - 1, y + ch - 1), 0) << name;
        EXPECT_EQ(sheet.Alpha(x + cw / 2, y + ch / 2), 255) << name;
        EXPECT_EQ(sheet.Alpha(x + cw / 2, y + 1), 255) << name;
    }
}

// Each design's interface sheet (Mint's "ui", Old's "ui_old"): every sprite the screens ask for, by
// the same names in both, so a design never draws a blank where the other has a picture.
TEST(GeneratedAssets, EachUiAtlasHoldsEverySpriteTheScreensUse) {
    // One set of names for each design, filled through i. They are compared as a whole at the end,
    // so a sprite outside the list below must also be in both sheets or in neither.
    std::set<std::string> names[2];
    int i = 0;
    for (const std::string base : {"ui", "ui_old"}) {
        SCOPED_TRACE(base);
        const auto atlas = ReadJson(base + ".json");
        ASSERT_TRUE(atlas.is_object());
        const Picture sheet = ReadPng(base + ".png");
        ASSERT_GT(sheet.w, 0);
        const auto& sprites = atlas["sprites"];
        for (const char* name :
             {"mark_queen",     "mark_jack",   "mark_moon",     "hearts",         "icon_settings",
              "icon_stats",     "icon_scores", "icon_restart",  "icon_close",     "icon_share",
              "icon_back",      "icon_check",  "icon_sound_on", "icon_sound_off", "arrow_left",
              "arrow_right",    "arrow_up",    "arrow_down",    "panel",          "button",
              "button_pressed", "toggle_on",   "toggle_off",    "radio_on",       "radio_off",
              "input_field",    "glow",        "outline"}) {
            EXPECT_TRUE(sprites.contains(name)) << name;
        }
        ExpectRectsInside(sprites, sheet);
        // Nine-slice borders leave a middle to stretch.
        for (const auto& [name, r] : sprites.items()) {
            names[i].insert(name);
            if (r.contains("slice")) {
                const int w = r["w"], h = r["h"];
                // Strictly less, so at least one column stays between the borders: 10 + 10 in a
                // sprite 20 wide fails.
                EXPECT_LT(static_cast<int>(r["slice"]["l"]) + static_cast<int>(r["slice"]["r"]), w) << name;
                EXPECT_LT(static_cast<int>(r["slice"]["t"]) + static_cast<int>(r["slice"]["b"]), h) << name;
            }
        }
        ++i;
    }
    EXPECT_EQ(names[0], names[1]);
}

TEST(GeneratedAssets, BacksMatchTheFacesAndTablesAreSquare) {
    // The backs are measured against the card size in this one atlas.
    const auto atlas = ReadJson("cards.json");
    // Every design item has a preview picture for the pickers.
    for (const char* design :
         {"cards", "cards_4color", "cards_ivory", "back", "back_red", "back_green", "back_purple",
          "back_black", "back_teal", "table", "table_blue", "table_wine", "table_wood"}) {
        const Picture p = ReadPng(std::string("Previews/") + design + ".png");
        // A preview that can't be read has width 0. The upper limit alone would let it pass.
        EXPECT_GT(p.w, 0) << design;
        EXPECT_LE(p.w, 256) << design;
    }
    for (const char* file : {"back.png", "back_red.png", "back_green.png", "back_purple.png",
                             "back_black.png", "back_teal.png"}) {
        const Picture p = ReadPng(file);
        EXPECT_EQ(p.w, atlas["cardWidth"]) << file;
        EXPECT_EQ(p.h, atlas["cardHeight"]) << file;
    }
    for (const char* file : {"table.png", "table_blue.png", "table_wine.png", "table_wood.png"}) {
        const Picture p = ReadPng(file);
        EXPECT_EQ(p.w, 1024) << file;
        EXPECT_EQ(p.h, 1024) << file;
        // Unlike a card, a table has no clear corners and must be solid right into them.
        EXPECT_EQ(p.Alpha(0, 0), 255) << file;
    }
}

// Reads four bytes, lowest first: 44 AC 00 00 in hex is 0xAC44 = 44100. The top byte is widened to
// unsigned before the shift because a value of 0x80 or more would not fit in an int. The caller
// makes sure that at + 3 is inside the data.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Reads the header at fixed offsets, so it accepts only the plain layout: 44 bytes of header with
// the samples straight after it. A file with an extra chunk before the data would fail here.
TEST(GeneratedAssets, EverySoundEventHasAValidWav) {
    for (const char* event : {"button_click", "card_move", "card_play", "pass_cards", "show_pass_panel",
                              "hearts_broken", "play_queen_spades", "play_jack_diamonds", "shoot_the_moon",
                              "round_end", "game_win", "game_lose", "music"}) {
        const std::string path = kDir + "/sounds/" + event + ".wav";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
        // Stops the test on a short file, since the header reads below don't check the length.
        ASSERT_GT(b.size(), 44u) << event;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << event;
        // The RIFF size leaves out its own eight bytes, the tag and the size field.
        EXPECT_EQ(U32(b, 4), b.size() - 8) << event;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << event;
        // 16 is the length of the format block for plain PCM, which puts the data tag at 20 + 16 =
        // 36.
        EXPECT_EQ(U32(b, 16), 16u) << event;
        EXPECT_EQ(U16(b, 20), 1) << event; // PCM
        EXPECT_EQ(U16(b, 22), 1) << event; // mono
        EXPECT_EQ(U32(b, 24), 44100u) << event;
        // Bytes per second follow from the other fields: 44100 frames * 1 channel * 2 bytes.
        EXPECT_EQ(U32(b, 28), 88200u) << event;
        EXPECT_EQ(U16(b, 32), 2) << event;
        EXPECT_EQ(U16(b, 34), 16) << event;
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << event;
        EXPECT_EQ(U32(b, 40), b.size() - 44) << event;
        const bool music = std::string(event) == "music";
        // At 88200 bytes a second the limits allow about 2.3 s for an effect and 17 s for the
        // music.
        EXPECT_LT(b.size(), music ? 1'500'000u : 200'000u) << event;

        // Audible, not clipped, and (but for the loop) silent at both ends so it never clicks.
        int peak = 0;
        const std::size_t frames = (b.size() - 44) / 2;
        // Going through a signed 16-bit value restores the sign: the bytes FF FF become -1, not
        // 65535.
        auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(U16(b, 44 + i * 2)); };
        for (std::size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
        }
        EXPECT_GT(peak, 3000) << event;
        // A sample at full scale counts as clipped, so the peak has to stay below the largest
        // 16-bit value.
        EXPECT_LT(peak, 32767) << event;
        if (!music) {
            EXPECT_EQ(sample(0), 0) << event;
            EXPECT_EQ(sample(frames - 1), 0) << event;
        } else {
            // The loop's end runs into its start: no jump bigger than a normal step of the wave.
            int largestStep = 0;
            for (std::size_t i = 1; i < frames; ++i) {
                // The steps inside the music set the measure for the seam: if neighbouring samples
                // differ by at most 900, the last and the first may differ by 900 too.
                largestStep = std::max(largestStep, std::abs(sample(i) - sample(i - 1)));
            }
            EXPECT_LE(std::abs(sample(0) - sample(frames - 1)), largestStep) << event;
        }
    }
}

} // namespace
