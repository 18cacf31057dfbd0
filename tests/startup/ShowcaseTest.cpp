/*
 * Follows the list of other games from its JSON text to the strip on screen.
 * RemoteConfigOtherGamesLoader::Read turns the text into entries in document order,
 * OtherGamesLoader sorts what its provider delivers, and OtherGamesLoaderView builds one item per
 * entry through a prefab function. The early tests take these stages one by one, including bad
 * JSON and bad pictures. The last two run them together on a Strip; remote values must be set
 * before its first frames, because that is when the list is loaded.
 */
#include "startup/OtherGameData.h"
#include "startup/OtherGameItemView.h"
#include "startup/OtherGamesLoader.h"
#include "startup/OtherGamesLoaderView.h"
#include "startup/RemoteConfigOtherGamesLoader.h"

#include "StartupTestEnv.h"

#include "common/PngBase64.h"

#include "engine/Base64.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/HorizontalLayoutGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hearts::other_games;

namespace {

using test_support::PngBase64;

std::vector<std::string> Names(const std::vector<OtherGameData>& games) {
    std::vector<std::string> out;
    for (const auto& g : games) {
        out.push_back(g.Name());
    }
    return out;
}

TEST(ShowcaseTest, EntriesAreReadWithoutRegardToCaseAndSortedStablyByPriority) {
    auto list = RemoteConfigOtherGamesLoader::Read(R"({"items":[
        {"NAME":"First","priority":2,"Link":"https://a.example"},
        {"Name":"Second","Priority":"1","extra":true},
        {"name":"Third","PRIORITY":1},
        {"Name":"Wordy","Priority":"soon"},
        {"Name":"Unranked"},
        {"Name":"Negative","Priority":" -3 "}]})");
    ASSERT_TRUE(list);
    // Read keeps the order of the text, so index 3 is "Wordy" and index 5 is "Negative"; sorting
    // comes later, in the loader. A number written as text is accepted, even with spaces around
    // it, while a word gives kNoPriority.
    EXPECT_EQ((*list)[0].Link(), "https://a.example");
    EXPECT_EQ((*list)[3].Priority(), OtherGameData::kNoPriority);
    EXPECT_EQ((*list)[5].Priority(), -3);

    // A provider that hands over a prepared list one frame after it is started and counts its
    // starts. It moves the list out, so it is good for one load.
    struct OneList : IOtherGamesLoaderProvider {
        std::optional<std::vector<OtherGameData>> list;
        int started = 0;
        engine::Task LoadAsync(FinishCallback done) override {
            ++started;
            // Waiting a frame keeps the first load open while the test calls Load a second time.
            co_await engine::NextFrame();
            done(std::move(list));
        }
    };
    startup_test::Env env;
    auto provider = std::make_shared<OneList>();
    provider->list = std::move(list);
    OtherGamesLoader loader(provider);
    auto* host = env.world->CreateObject("Host")->AddComponent<engine::Component>();
    int finished = 0, ignored = 0;
    loader.Load(*host, [&] { ++finished; });
    // The second call is dropped together with its callback: the provider is not started again and
    // ignored stays 0.
    loader.Load(*host, [&] { ++ignored; }); // while one runs: ignored
    env.Frames(3);
    EXPECT_EQ(provider->started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ignored, 0);
    // Lowest priority first: -3, then 1, 1 and 2. Second and Third share 1 and keep their order in
    // the text; the two entries without a usable priority come last, also in text order.
    EXPECT_EQ(Names(loader.Games),
              (std::vector<std::string>{"Negative", "Second", "Third", "First", "Wordy", "Unranked"}));
}

TEST(ShowcaseTest, NoValueOrMalformedJsonGivesNoListAndOneShortLine) {
    engine::LogCapture log;
    EXPECT_FALSE(RemoteConfigOtherGamesLoader::Read(""));
    EXPECT_TRUE(log.entries().empty());
    // Cut off in the middle of an entry after 300000 characters, to check that the log line quotes
    // only the beginning of the text.
    const std::string huge = "{\"Items\":[{\"Image\":\"" + std::string(300000, 'A') + "\"";
    for (const std::string& bad : {std::string("{\"Items\":"), std::string("[1,2]"),
                                   std::string("{\"Items\":{}}"), std::string("{\"Items\":[3]}"), huge}) {
        // The capture is shared by the rounds, so it is emptied to make the count of one hold for
        // each text.
        log.clear();
        EXPECT_FALSE(RemoteConfigOtherGamesLoader::Read(bad)) << bad.substr(0, 40);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_THAT(log.entries()[0].text, testing::StartsWith("Can`t parse json str: " + bad.substr(0, 10)));
        EXPECT_LT(log.entries()[0].text.size(), 300u);
    }
}

TEST(ShowcaseTest, PicturesAreDecodedOnceAndHostileOnesAreRefused) {
    startup_test::Env env;
    OtherGameData good("Spades", 1, PngBase64(64, 48), "");
    auto picture = good.Image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 48);
    ASSERT_TRUE(picture->pixels);
    EXPECT_EQ((*picture->pixels)[0], 200);
    // Compares the pointers: the second call must return the same picture object, not an equal one
    // decoded again.
    EXPECT_EQ(good.Image(), picture) << "kept for the entry's life";

    struct Bad {
        std::string image;
        const char* why;
    };
    // Each row fails at a different step. The 2049 x 4 picture is one pixel too wide although it
    // is tiny in area, so each side is limited by itself. The last text is over the length limit
    // by four characters, one whole Base64 group.
    const std::vector<Bad> bad{
        {"not base64!", "not Base64"},
        {engine::Base64::Encode("plain text, not a picture"), "not a PNG or JPEG"},
        {PngBase64(2049, 4), "more than 2048 x 2048"},
        {std::string(OtherGameData::kMaxImageText + 4, 'A'), "more than 4194304"},
    };
    for (const Bad& b : bad) {
        // A new capture for each entry, so that exactly one line per refused picture can be
        // required.
        engine::LogCapture log;
        OtherGameData entry("Bad", 1, b.image, "");
        EXPECT_FALSE(entry.Image());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_THAT(log.entries()[0].text, testing::StartsWith("Can`t Decode Image"));
        EXPECT_THAT(log.entries()[0].text, testing::HasSubstr(b.why));
    }
    EXPECT_FALSE(OtherGameData("Empty", 1, "", "").Image());
}

TEST(ShowcaseTest, OpeningALinkLogsTheNameWithUnderscores) {
    startup_test::Env env;
    OtherGamesLoader::LogLinkOpened("Hearts Card Classic");
    EXPECT_EQ(env.analytics.events, std::vector<std::string>{"other_game_opened_Hearts_Card_Classic"});
}

// The strip as a scene builds it: a scroll view 600 wide, items 200 wide, a busy marker, indicators.
struct Strip {
    explicit Strip(startup_test::Env& env) {
        engine::World::BuildScope build(*env.world);
        engine::Object* canvas = env.world->CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {1080, 1920};
        engine::Object* viewport = env.world->CreateUIObject("Strip", canvas);
        viewport->GetTransform().SetSizeDelta({600, 260});
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        viewport->AddComponent<engine::Image>()->color = engine::Color::Clear();
        engine::Object* content = env.world->CreateUIObject("Content", viewport);
        // The content hangs on the left edge of the viewport at full height, with its pivot on the
        // left. Its width starts at 0 and grows to the right as items are added.
        content->GetTransform().SetAnchors({0, 0}, {0, 1});
        content->GetTransform().SetPivot({0, 0.5f});
        content->GetTransform().SetSizeDelta({0, 0});
        auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 0;
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->vertical = false;
        view = viewport->AddComponent<OtherGamesLoaderView>();
        view->scrollRect = scroll;
        view->itemsContainer = content;
        view->loader = env.world->CreateUIObject("Busy", viewport);
        view->leftIndicator = env.world->CreateUIObject("Left", viewport);
        view->rightIndicator = env.world->CreateUIObject("Right", viewport);
        // This function runs after the constructor has returned. It holds env by reference, so env
        // must outlive the view, and content as a copied pointer.
        view->gameItemPrefab = [&env, content](engine::Object& parent) {
            engine::Object* item = env.world->CreateUIObject("Item", &parent);
            item->GetTransform().SetSizeDelta({200, 260});
            auto* v = item->AddComponent<OtherGameItemView>();
            item->AddComponent<engine::Image>();
            v->button = item->AddComponent<engine::Button>();
            v->name = env.world->CreateUIObject("Name", item)->AddComponent<engine::Text>();
            v->image = env.world->CreateUIObject("Picture", item)->AddComponent<engine::RawImage>();
            // The content is widened by hand for each item. Four items make 800 against a viewport
            // of 600, which is what gives the strip something to scroll.
            content->GetTransform().SetSizeDelta(content->GetTransform().SizeDelta() + engine::Vec2{200, 0});
            return v;
        };
    }
    OtherGamesLoaderView* view = nullptr;
};

TEST(ShowcaseTest, TheStripShowsTheRemoteEntriesAndATapOpensAWebLink) {
    startup_test::Env env;
    env.remote.Set(
        "other_games_android",
        "{\"Items\":[{\"Name\":\"Gin "
        "Rummy\",\"Priority\":2,\"Link\":\"https://store.example/gin\",\"Image\":\"" +
            PngBase64(32, 32) +
            "\"},{\"Name\":\"Spades\",\"Priority\":1,\"Link\":\"file:///etc/passwd\"},"
            "{\"Name\":\"No "
            "Link\",\"Priority\":3},{\"Name\":\"Solitaire\",\"Priority\":4,\"Link\":\"https://s\"}]}");
    Strip strip(env);
    std::vector<std::size_t> built;
    // Added before the first frame, since the items are built in that frame; a later listener
    // would miss the call.
    strip.view->onItemsBuilt.Add([&](std::size_t n) { built.push_back(n); });
    env.Frame();
    ASSERT_EQ(strip.view->Items().size(), 4u);
    EXPECT_EQ(built, std::vector<std::size_t>{4});
    // Items stand in priority order, not in the order of the JSON: 0 is Spades, 1 Gin Rummy, 2 No
    // Link and 3 Solitaire.
    auto item = [&](std::size_t i) { return strip.view->Items()[i]->GetComponent<OtherGameItemView>(); };
    EXPECT_EQ(item(0)->name->text, "Spades");
    EXPECT_EQ(item(1)->name->text, "Gin Rummy");
    EXPECT_TRUE(item(1)->image->GetObject().ActiveSelf());
    EXPECT_FALSE(item(0)->image->GetObject().ActiveSelf()) << "no picture: the picture element is hidden";
    EXPECT_FALSE(strip.view->loader->ActiveSelf());

    engine::EventSystem events(*env.world);
    // A frame runs before each click and another after it, so the click meets an up-to-date strip
    // and its effects are in place when the test checks them.
    auto tap = [&](std::size_t i) {
        env.Frame();
        events.Click(&item(i)->GetObject());
        env.Frame();
    };
    tap(1);
    EXPECT_EQ(env.desktop->Of("url"), std::vector<std::string>{"https://store.example/gin"});
    EXPECT_EQ(env.analytics.events, std::vector<std::string>{"other_game_opened_Gin_Rummy"});
    tap(0); // not a web link: refused
    tap(2); // no link: nothing
    // Both counts stay at one, so a refused or missing link neither opens anything nor logs an
    // opening.
    EXPECT_EQ(env.desktop->Of("url").size(), 1u);
    EXPECT_EQ(env.analytics.events.size(), 1u);

    // Wider than the view: the indicators follow the scroll position.
    env.Frames(2);
    EXPECT_FALSE(strip.view->leftIndicator->ActiveSelf());
    EXPECT_TRUE(strip.view->rightIndicator->ActiveSelf());
    // Position 0 is the left end and 1 the right end, 200 units further on. No frame runs before
    // the checks, so the indicators must change in response to the scroll position itself.
    strip.view->scrollRect->SetHorizontalNormalizedPosition(1);
    EXPECT_TRUE(strip.view->leftIndicator->ActiveSelf());
    EXPECT_FALSE(strip.view->rightIndicator->ActiveSelf());
}

TEST(ShowcaseTest, WithoutARemoteListTheStripStaysEmptyWithNoIndicators) {
    startup_test::Env env;
    Strip strip(env);
    env.Frames(3);
    EXPECT_TRUE(strip.view->Items().empty());
    EXPECT_FALSE(strip.view->leftIndicator->ActiveSelf());
    EXPECT_FALSE(strip.view->rightIndicator->ActiveSelf());
    // The busy marker must go away even though no list arrived, or the strip would seem to load
    // for ever.
    EXPECT_FALSE(strip.view->loader->ActiveSelf());
}

} // namespace
