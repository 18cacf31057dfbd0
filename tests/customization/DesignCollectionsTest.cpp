// The design collections and their items: the current item and its stored key, the sheet naming of
// card faces, and pictures that are missing or unreadable.

#include "customization/DesignCollections.h"
#include "common/TempFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace hearts {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using test_support::WriteText;

// A resource folder in a temporary folder, a fresh preference store, and a quiet log.
class Designs : public ::testing::Test {
protected:
    // The old root has to be read before SetRoot replaces it, since the resource root is shared by
    // the whole process and the destructor puts it back.
    Designs() : prefs(folder / "prefs.json") {
        engine::Log::setEcho(false);
        previousRoot = engine::ResourceReader::Root();
        engine::ResourceReader::SetRoot(folder.path());
        fs::create_directories(folder / "Previews");
    }
    // Runs before the members are destroyed, so the root no longer points into the temporary
    // folder when that folder goes away.
    ~Designs() override { engine::ResourceReader::SetRoot(previousRoot); }

    // A real PNG (one of the game's backs, 180 x 252) under a new name.
    void Picture(const std::string& relative) {
        // The argument is a path below the resource root without its extension. Parent folders are
        // made first because copy_file does not create them.
        fs::create_directories((folder / relative).parent_path());
        fs::copy_file(fs::path(HEARTS_ASSET_DIR) / "back.png", folder / (relative + ".png"),
                      fs::copy_options::overwrite_existing);
    }

    // Builds a collection with the given ids in the given order. The prefix "TABLE" leads to the
    // preference key CURRENT_TABLE that the tests read. The items are added before Init is called,
    // and the table names have no picture files behind them, which is fine for tests that only
    // look at ids.
    static TableModificationCollection Tables(std::vector<int> ids) {
        TableModificationCollection c;
        c._ppItemPrefix = "TABLE";
        for (int id : ids) {
            TableStyle style;
            style.textureId = style.previewId = "table" + std::to_string(id);
            c.items.emplace_back(id, style);
        }
        c.Init();
        return c;
    }

    // Must stay declared before prefs, whose file path is built from it. Members are destroyed in
    // reverse order, so the folder also outlives the store.
    TempFolder folder;
    engine::ScopedPreferenceStore prefs;
    fs::path previousRoot;
};

// First means first in the list, not the lowest id: with 7, 3, 5 it is 7. Init alone stores
// nothing. The key appears once GetCurrentItem has had to choose, and from then on it holds the
// chosen id.
TEST_F(Designs, CurrentItemIsTheFirstUntilPickedAndIsStored) {
    TableModificationCollection tables = Tables({7, 3, 5});
    engine::PreferenceStore& store = engine::PreferenceStore::active();
    EXPECT_FALSE(store.HasKey("CURRENT_TABLE"));
    ASSERT_NE(tables.GetCurrentItem(), nullptr);
    EXPECT_EQ(tables.GetCurrentItem()->ID(), 7);
    EXPECT_EQ(store.GetInt("CURRENT_TABLE"), 7);

    std::vector<int> announced;
    tables.onCurrentChanged.Add([&](int id) { announced.push_back(id); });
    tables.SetCurrent(5);
    tables.SetCurrent(5); // the same pick again is announced again
    EXPECT_EQ(announced, (std::vector<int>{5, 5}));
    EXPECT_EQ(tables.GetCurrentItem()->ID(), 5);
    EXPECT_EQ(store.GetInt("CURRENT_TABLE"), 5);

    // An empty collection has nothing to fall back to, so callers must be ready for a null current
    // item.
    TableModificationCollection none = Tables({});
    EXPECT_EQ(none.GetCurrentItem(), nullptr);
}

// SetCurrent does not check the id, so the check falls to the lookups. GetItemByID is strict and
// gives null for 42, while ResolveItem and GetCurrentItem go back to the first item, id 1.
TEST_F(Designs, AStoredIdThatNamesNoItemFallsBackToTheFirstItem) {
    TableModificationCollection tables = Tables({1, 2});
    tables.SetCurrent(42); // stored as given (a remote setting may do the same)
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("CURRENT_TABLE"), 42);
    ASSERT_NE(tables.GetCurrentItem(), nullptr);
    EXPECT_EQ(tables.GetCurrentItem()->ID(), 1);
    EXPECT_EQ(tables.GetItemByID(42), nullptr);
    EXPECT_EQ(tables.ResolveItem(42)->ID(), 1);
    EXPECT_EQ(tables.ResolveItem(2)->ID(), 2);
}

// Both mappings accept either letter case and have no failure value: an unknown or empty suit
// becomes hearts and an unknown rank becomes two. Ten is written T, so "1" is not a ten but falls
// to two. Names must therefore be filtered before they are mapped.
TEST(CardSheetNames, SuitAndRankCharacters) {
    const std::vector<std::tuple<const char*, Suits>> suits{
        {"C", Suits::CLUBS},  {"c", Suits::CLUBS},    {"S", Suits::SPADES},
        {"s", Suits::SPADES}, {"D", Suits::DIAMONDS}, {"d", Suits::DIAMONDS},
        {"H", Suits::HEARTS}, {"X", Suits::HEARTS},   {"", Suits::HEARTS}};
    for (const auto& [letter, suit] : suits) {
        EXPECT_EQ(CardFrontsModificationItem::MapCardsSuit(letter), suit) << '"' << letter << '"';
    }
    const std::vector<std::tuple<const char*, Ranks>> ranks{
        {"2", Ranks::TWO}, {"5", Ranks::FIVE}, {"9", Ranks::NINE},  {"T", Ranks::TEN},
        {"t", Ranks::TEN}, {"J", Ranks::JACK}, {"q", Ranks::QUEEN}, {"K", Ranks::KING},
        {"a", Ranks::ACE}, {"1", Ranks::TWO},  {"0", Ranks::TWO},   {"Z", Ranks::TWO}};
    for (const auto& [character, rank] : ranks) {
        EXPECT_EQ(CardFrontsModificationItem::MapCardsRank(character), rank) << '"' << character << '"';
    }
}

TEST_F(Designs, SheetFacesAreNamedByTwoCharactersAndLoadedOnce) {
    Picture("Fronts/sheet");
    // Face names are rank then suit, in either case. The length check matters because the mappings
    // accept anything: a lone "K" would otherwise pass as the king of hearts, its missing suit
    // falling back to hearts.
    WriteText(folder / "Fronts/sheet.json", R"({"sprites":{
        "QS":{"x":0,"y":0,"w":10,"h":10}, "2c":{"x":10,"y":0,"w":10,"h":10},
        "10H":{"x":20,"y":0,"w":10,"h":10}, "th":{"x":30,"y":0,"w":10,"h":10},
        "K":{"x":40,"y":0,"w":10,"h":10}, "back":{"x":50,"y":0,"w":10,"h":10}}})");
    CardFrontsModificationCollection fronts;
    fronts._resourcesFolder = "Fronts";
    FrontsStyle style;
    style.atlasId = "sheet";
    fronts.items.emplace_back(0, style);
    fronts.Init();
    CardFrontsModificationItem& item = fronts.items.front();

    auto faces = item.GetTextures();
    ASSERT_EQ(faces->size(), 3u); // 10H, K and back are not card faces
    EXPECT_EQ(item.FaceOf(Suits::SPADES, Ranks::QUEEN)->name, "QS");
    // The lookup goes by suit and rank, while the sprite keeps the spelling used in the sheet.
    EXPECT_EQ(item.FaceOf(Suits::CLUBS, Ranks::TWO)->name, "2c");
    EXPECT_EQ(item.FaceOf(Suits::HEARTS, Ranks::TEN)->name, "th");
    EXPECT_EQ(item.FaceOf(Suits::HEARTS, Ranks::ACE), nullptr);
    // With the description gone, a second read could not produce the three faces again, so an
    // equal result has to come from the cache.
    fs::remove(folder / "Fronts/sheet.json");
    EXPECT_EQ(item.GetTextures(), faces); // the same list, not read again
}

TEST_F(Designs, AMissingOrUnreadablePictureGivesOneLogLineAndAPlainStandIn) {
    Picture("Previews/good");
    // This file exists but cannot be decoded, which is a different failure from the id "nowhere",
    // which has no file at all.
    WriteText(folder / "Previews/broken.png", "not a picture");
    BackStyle good, broken, missing;
    good.previewId = good.textureId = "Previews/good";
    broken.previewId = broken.textureId = "Previews/broken";
    missing.previewId = missing.textureId = "nowhere";
    CardBackModificationCollection backs;
    backs.items = {{0, good}, {1, broken}, {2, missing}};
    backs.Init();

    // Starts after Init, so only lines logged by the texture calls are counted.
    engine::LogCapture log;
    EXPECT_FALSE(backs.items[0].GetMainTexture()->path.empty());
    EXPECT_EQ(log.warnings(), 0);
    for (int i : {1, 2}) {
        // Resets the count for each item, so the expected single warning belongs to this picture
        // alone.
        log.clear();
        engine::TexturePtr texture = backs.items[static_cast<std::size_t>(i)].GetMainTexture();
        backs.items[static_cast<std::size_t>(i)].GetMainTexture(); // cached: no second line
        EXPECT_EQ(log.warnings(), 1);
        ASSERT_TRUE(texture && texture->pixels);
        EXPECT_EQ(texture->width, 180); // a card's shape
        // Not a black or empty picture: the middle pixel is light and opaque.
        const std::size_t middle =
            (static_cast<std::size_t>(texture->height / 2) * static_cast<std::size_t>(texture->width) +
             static_cast<std::size_t>(texture->width / 2)) *
            4;
        EXPECT_GT((*texture->pixels)[middle], 200);
        EXPECT_EQ((*texture->pixels)[middle + 3], 255);
    }
    log.clear();
    // A missing sheet gives an empty list rather than a null one, so callers can loop over it
    // without a check. The number of log lines is left open here, with one as the minimum.
    CardFrontsModificationCollection fronts;
    FrontsStyle noSheet;
    noSheet.atlasId = "nowhere";
    fronts.items.emplace_back(0, noSheet);
    fronts.Init();
    EXPECT_TRUE(fronts.items[0].GetTextures()->empty());
    EXPECT_GE(log.warnings(), 1);
}

// The path is put together from the resource root, the collection's folder, "Previews", the
// preview id and ".png". The region must match the full 180 by 252 of the copied picture, and a
// second call has to return the same sprite object.
TEST_F(Designs, PreviewPathsJoinTheFoldersAndTheSpriteCoversThePicture) {
    Picture("Tables/Previews/table0");
    TableModificationCollection tables;
    tables._resourcesFolder = "Tables";
    TableStyle style;
    style.previewId = "table0";
    tables.items.emplace_back(0, style);
    tables.Init();
    engine::SpritePtr sprite = tables.items[0].GetPreviewSprite();
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(fs::path(sprite->texture->path), folder / "Tables/Previews/table0.png");
    EXPECT_EQ(sprite->region.w, 180);
    EXPECT_EQ(sprite->region.h, 252);
    EXPECT_EQ(tables.items[0].GetPreviewSprite(), sprite);
}

} // namespace
} // namespace hearts
