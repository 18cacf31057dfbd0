// Start-up through the real "Splash" scene: the service groups, the design choice of a first launch
// (attribution and remote settings from files, as the game reads them) and of a returning player,
// and the load of the chosen game scene (stand-in game scenes here; the real ones have their tests).
#include "common/TempFolder.h"

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/Singleton.h"
#include "scenes/SplashScene.h"
#include "startup/AppsflyerController.h"
#include "startup/GameTypeSelector.h"
#include "startup/LocalServiceClients.h"
#include "startup/ServiceClients.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace hearts;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;

namespace {

// One process start for a test: a folder for the clients' files, preferences of its own, a
// captured log and a world with the Splash scene. A test first writes its files and stored
// preferences, then calls Start, then runs frames with RunToGame and checks the scene, the stored
// settings and the events. The members' order matters: clients comes before installed, so the
// installation is gone before the clients it was made from.
struct SplashWorld {
    TempFolder folder;
    engine::ScopedPreferenceStore prefs;
    std::unique_ptr<LocalServiceClients> clients;
    std::unique_ptr<LocalServiceClients::Installed> installed;
    engine::LogCapture log;
    engine::World world;
    std::vector<std::string> gameScenes{"Mint", "Old"};
    std::map<std::string, int> loads;

    // Tests share one process, so what an earlier one left in the application and the singletons
    // is cleared before this start. The preferences are already replaced here, because members are
    // built before this body runs.
    SplashWorld() {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
    }
    // The world goes first, while the service clients are still installed, so objects that call a
    // service as they are torn down still find one.
    ~SplashWorld() {
        world.Teardown();
        installed.reset();
    }
    // Everything the start reads must be in place before this call: remote-config.json,
    // attribution.json, the stored preferences and the names in gameScenes. The Splash scene is
    // loaded here but no frame runs, so a test can still swap the attribution client or find the
    // selector before start-up moves on.
    void Start(float conversionWait = 3) {
        clients = std::make_unique<LocalServiceClients>(LocalServiceClients::Files{
            folder / "events.jsonl", folder / "remote-config.json", folder / "attribution.json"});
        installed = clients->Install();
        SplashSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.conversionWaitTimer = conversionWait;
        RegisterSplashScene(world.Scenes(), options);
        for (const std::string& name : gameScenes) {
            // The lambda keeps its own copy of the name, which it needs when the scene is loaded
            // later, long after this loop. It also holds this, so a SplashWorld must stay where it
            // was built. Counting the loads shows whether a scene was loaded twice, which the
            // active scene's name alone cannot tell.
            world.Scenes().Register(name, [this, name](engine::World& w) {
                ++loads[name];
                w.CreateObject(name + "Table");
            });
        }
        world.Scenes().LoadSceneNow("Splash");
    }
    // Frames until a game scene is up (or the limit); the frames run.
    int RunToGame(int limit = 600) {
        // Reaching the limit is not a failure here, so callers check the active scene afterwards.
        // The default of 600 frames is 10 seconds at 60 frames a second, well past the default
        // attribution wait of 3 seconds (180 frames).
        int frames = 0;
        while (world.Scenes().ActiveSceneName() == "Splash" && frames < limit) {
            world.Frame(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> Events() {
        // The event log is flushed before it is read, so that events still held by the client are
        // counted too. The file has one JSON object on each line, and the names come back in the
        // order they were written.
        clients->Events().Flush();
        std::vector<std::string> names;
        std::istringstream in(ReadText(folder / "events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            names.push_back(engine::Json::parse(line).value()["event"]);
        }
        return names;
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : log.entries()) {
            // The text may stand anywhere in an entry, so a test can give the fixed start of a
            // message and leave out the details that follow it.
            if (e.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST(SplashSceneTest, AnEmptyDataFolderOpensMintThroughTheServiceGroupsInOrder) {
    SplashWorld w;
    w.Start();
    const int frames = w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    // Twelve frames are 0.2 seconds, against a wait of 3 seconds. A start that sat out the wait
    // would need about 180 frames and fail here.
    EXPECT_LE(frames, 12) << "a first launch without attribution data never waits for the time-out";
    EXPECT_EQ(GlobalSettingsManager::GameDesign(), GameDesign::Mint);
    // The default of -1 tells a type that was never stored from a stored 0, the value this first
    // launch must leave behind.
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("user_type", -1), 0);
    const std::vector<std::string> events = w.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "game_started_Organic_Mint"), events.end());
    std::vector<std::string> tried;
    for (const auto& e : w.log.entries()) {
        // rfind with position 0 matches at the start of the entry and nowhere else. The prefix is
        // 13 characters long, so substr(13) leaves the bare service name, and the comparison below
        // checks the order as well as the set.
        if (e.text.rfind("Try to init: ", 0) == 0) {
            tried.push_back(e.text.substr(13));
        }
    }
    EXPECT_EQ(tried, (std::vector<std::string>{"Firebase", "AppsFlyer", "Facebook"}));
    EXPECT_NE(w.world.FindObject("Services"), nullptr) << "the services are kept for the whole process";
}

// A first launch: the attribution file and the remote target lists decide the user and the design.
struct FirstLaunchCase {
    // Also the last part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* attribution; // null: no file
    const char* targets;     // "target_conversion_data"; null: not set
    UserType user;
    // Both the scene that must be active at the end and the last part of the expected game_started
    // event.
    const char* scene;
    // Part of a log entry that must appear. Null means the log is not checked, not that it must be
    // silent.
    const char* logged = nullptr;
    const char* newUserScene = nullptr; // "new_user_organic_scene"
};

class FirstLaunch : public ::testing::TestWithParam<FirstLaunchCase> {};

// Writes the two files as the case describes them, runs the whole start and checks its three
// results together: the scene, the stored user type and the start event. They are separate
// outcomes of one decision, so a change that updates one and forgets another fails here.
TEST_P(FirstLaunch, ChoosesTheUserTypeAndTheDesign) {
    const FirstLaunchCase& c = GetParam();
    SplashWorld w;
    // The remote file is written even when a case sets no key; it is then an empty object, a
    // successful fetch without values. A file that cannot be parsed has its own test below.
    nlohmann::json remote = nlohmann::json::object();
    if (c.targets) {
        // The target lists are JSON text inside a JSON string. The case malformed_targets
        // therefore still has a well-formed remote file, and the error comes up later, when the
        // string itself is read.
        remote["target_conversion_data"] = c.targets;
    }
    if (c.newUserScene) {
        remote["new_user_organic_scene"] = c.newUserScene;
    }
    WriteText(w.folder / "remote-config.json", remote.dump());
    if (c.attribution) {
        WriteText(w.folder / "attribution.json", c.attribution);
    }
    w.Start();
    w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), c.scene);
    EXPECT_EQ(GlobalSettingsManager::UserType(), c.user);
    const std::string started = "game_started_" +
                                std::string(c.user == UserType::Organic            ? "Organic"
                                            : c.user == UserType::NonOrganicTarget ? "NonOrganicTarget"
                                                                                   : "NonOrganicNonTarget") +
                                "_" + c.scene;
    const std::vector<std::string> events = w.Events();
    // Exactly one, because a start that reported itself twice would count one player as two
    // launches.
    EXPECT_EQ(std::count(events.begin(), events.end(), started), 1) << started;
    if (c.logged) {
        EXPECT_TRUE(w.Logged(c.logged)) << c.logged;
    }
}

// Matched against kTargets, this source is listed and its site is not, which is enough for a
// target user. Several tests below use the pair as the data that would choose Old.
constexpr const char* kBoth = R"({"media_source":"ads_net","af_siteid":"site7"})";
constexpr const char* kTargets = R"({"media_sources":["ads_net"],"af_sites":["site1"]})";

// The cases fix how the lists are matched. A source listed by name is enough: ads_net with site7
// is a target. A listed site does not help a source that is not listed: other with site1 is not.
// Under the source "any" the site decides: site1 is a target, site2 is not. Keys match in any
// case, values do not, and a missing site makes even ads_net a non-target. Without usable
// attribution data the user is organic.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLaunch,
    ::testing::Values(
        FirstLaunchCase{"target_source_whatever_its_site", kBoth, kTargets, UserType::NonOrganicTarget,
                        "Old"},
        FirstLaunchCase{"target_site_from_another_source", R"({"media_source":"other","af_siteid":"site1"})",
                        kTargets, UserType::NonOrganicNonTarget, "Mint"},
        FirstLaunchCase{"any_source_any_site", R"({"media_source":"x","af_siteid":"y"})",
                        R"({"MEDIA_SOURCES":["any"],"Af_Sites":["any"]})", UserType::NonOrganicTarget, "Old"},
        FirstLaunchCase{"any_source_listed_site", R"({"media_source":"x","af_siteid":"site1"})",
                        R"({"media_sources":["any"],"af_sites":["site1"]})", UserType::NonOrganicTarget,
                        "Old"},
        FirstLaunchCase{"any_source_other_site", R"({"media_source":"x","af_siteid":"site2"})",
                        R"({"media_sources":["any"],"af_sites":["site1"]})", UserType::NonOrganicNonTarget,
                        "Mint"},
        FirstLaunchCase{"media_source_only", R"({"media_source":"ads_net"})", kTargets,
                        UserType::NonOrganicNonTarget, "Mint"},
        FirstLaunchCase{"case_matters_in_values", R"({"media_source":"ADS_NET","af_siteid":"s"})", kTargets,
                        UserType::NonOrganicNonTarget, "Mint"},
        FirstLaunchCase{"malformed_targets", kBoth, R"({"media_sources":"ads_net"})",
                        UserType::NonOrganicNonTarget, "Mint", "Can`t check Is target conversion Error: "},
        FirstLaunchCase{"no_targets", kBoth, nullptr, UserType::NonOrganicNonTarget, "Mint",
                        "Can`t check Is target conversion Error: "},
        FirstLaunchCase{"empty_source_value", R"({"media_source":"","af_siteid":"site1"})", kTargets,
                        UserType::NonOrganicNonTarget, "Mint", "Can`t check Is target conversion Error: "},
        FirstLaunchCase{"no_attribution_file", nullptr, kTargets, UserType::Organic, "Mint"},
        FirstLaunchCase{"malformed_attribution_file", R"({"media_source":)", kTargets, UserType::Organic,
                        "Mint", "onConversionDataFail"},
        FirstLaunchCase{"attribution_not_an_object", R"(["ads_net"])", kTargets, UserType::Organic, "Mint",
                        "onConversionDataFail"},
        // Any remote name other than "Mint" names the other design.
        FirstLaunchCase{"remote_new_user_scene", nullptr, nullptr, UserType::Organic, "Old", nullptr, "Old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplashSceneTest, AMalformedRemoteFileIsAFailedFetchAndTheDefaultsApply) {
    SplashWorld w;
    // The text breaks off after the key, so the file as a whole cannot be parsed. The attribution
    // data is still good, which is why the user is non-organic, but without target lists nobody
    // can be a target.
    WriteText(w.folder / "remote-config.json", "{\"target_conversion_data\": ");
    WriteText(w.folder / "attribution.json", kBoth);
    w.Start();
    w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    EXPECT_EQ(GlobalSettingsManager::UserType(), UserType::NonOrganicNonTarget);
    EXPECT_TRUE(w.Logged("not a JSON object"));
}

TEST(SplashSceneTest, AReturningPlayerKeepsTheStoredDesignAndUserType) {
    SplashWorld w;
    // Stored after SplashWorld has put its own preference store in place and before Start reads
    // it. The attribution file below would give a first launch a non-target user and Mint, so
    // ending in Old shows that it was not used to choose.
    GlobalSettingsManager::SetGameDesign(GameDesign::Old);
    WriteText(w.folder / "attribution.json", R"({"media_source":"other","af_siteid":"x"})");
    w.Start();
    const int frames = w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Old");
    EXPECT_LE(frames, 12);
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("user_type", -1), -1)
        << "the user type is not touched";
    const std::vector<std::string> events = w.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "game_started_NonOrganicTarget_Old"), 1)
        << "no user type stored with Old reads as a target user";
}

TEST(SplashSceneTest, AStoredDesignOutsideTheListReadsAsAFirstLaunch) {
    SplashWorld w;
    // Both stored numbers are out of range. The user type must come back as 0, not 9, which shows
    // that the whole first-launch choice ran again and replaced the old value.
    engine::PreferenceStore::active().SetInt("gametype", 7);
    engine::PreferenceStore::active().SetInt("user_type", 9);
    w.Start();
    w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("user_type", -1), 0);
}

TEST(SplashSceneTest, ADesignWithoutItsSceneLoadsMintWithOneLine) {
    SplashWorld w;
    // Start registers a scene for each name in this list, so it has to be cut down before Start.
    // The stored Old then has no scene to load, and the stored design must change to Mint along
    // with the scene.
    w.gameScenes = {"Mint"};
    GlobalSettingsManager::SetGameDesign(GameDesign::Old);
    w.Start();
    w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    EXPECT_EQ(GlobalSettingsManager::GameDesign(), GameDesign::Mint);
    EXPECT_TRUE(w.Logged("No game scene named Old"));
}

// An attribution client that says nothing until the test makes it speak.
struct SilentAttribution : IAttributionClient {
    // Null until the client is started and again after Stop. The test speaks through this pointer.
    IAttributionListener* listener = nullptr;
    // Keeps the address and calls nothing back, neither success nor failure, so the start can go
    // on only by its own time-out.
    void Start(const std::string&, const std::string&, IAttributionListener& l) override { listener = &l; }
    void Stop() override { listener = nullptr; }
    void Log(std::string_view, std::string_view) override {}
    // Conversion really works here, so late data would be understood if anyone listened. A version
    // that returned nothing could hide a listener that still acts on it. The values must be
    // strings, as get throws on any other type.
    std::optional<ConversionData> ConvertJson(std::string_view json) override {
        auto doc = engine::Json::parse(json);
        if (!doc || !doc->is_object()) {
            return std::nullopt;
        }
        ConversionData data;
        for (const auto& [k, v] : doc->items()) {
            data[k] = v.get<std::string>();
        }
        return data;
    }
};

TEST(SplashSceneTest, ASilentAttributionClientCountsAsOrganicAfterTheWaitAndLateDataIsNotHeard) {
    SplashWorld w;
    // With this list in place, the late kBoth would make a target user if it were heard, so the
    // checks at the end can tell the difference.
    WriteText(w.folder / "remote-config.json", nlohmann::json{{"target_conversion_data", kTargets}}.dump());
    w.Start(2.0f);
    SilentAttribution silent;
    // Swapped in after Start has installed the file clients and before the first frame, so the
    // start-up finds the silent one. The previous client is kept to be put back, since the silent
    // one is a local that dies before the world does.
    IAttributionClient* before = ServiceClients::SetAttribution(&silent);
    w.world.Advance(1.5);
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Splash") << "still waiting for attribution data";
    ASSERT_NE(silent.listener, nullptr);
    const double start = w.world.GetClock().Time();
    w.RunToGame();
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    // Of the 2 seconds, 1.5 have passed, so about 0.5 remain. Asking for 0.4 leaves room for whole
    // frames and still fails a start that gives up early.
    EXPECT_GE(w.world.GetClock().Time() - start, 0.4);
    EXPECT_EQ(GlobalSettingsManager::UserType(), UserType::Organic);
    // Target data after the time-out changes nothing.
    silent.listener->onConversionDataSuccess(kBoth);
    w.world.Advance(0.5);
    EXPECT_EQ(GlobalSettingsManager::UserType(), UserType::Organic);
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
    ServiceClients::SetAttribution(before);
}

TEST(SplashSceneTest, ASecondLoadRequestStoresTheDesignButLoadsNothingMore) {
    SplashWorld w;
    GlobalSettingsManager::SetGameDesign(GameDesign::Mint);
    w.Start();
    auto* selector = w.world.FindObjectOfType<GameTypeSelector>();
    ASSERT_NE(selector, nullptr);
    // This request and the selector's own (the stored Mint) both wait for the services.
    selector->SetCurrentDesign(GameDesign::Old);
    w.RunToGame();
    // Gives a second scene load 0.2 seconds to show itself before the loads are counted.
    w.world.Advance(0.2);
    EXPECT_EQ(w.loads["Mint"] + w.loads["Old"], 1);
    const std::string loaded = w.world.Scenes().ActiveSceneName();
    // The test does not fix which request wins. If Old was loaded, Mint must be stored, and if
    // Mint was loaded, Old must be: the stored design is the one whose scene was not loaded.
    EXPECT_EQ(GlobalSettingsManager::GameDesign(), loaded == "Old" ? GameDesign::Mint : GameDesign::Old)
        << "the later request's design is stored, its scene is not loaded";
}

// Start-up waits on stored answers and the scene being built: its frames come at once in a window.
// Only the attribution wait counts seconds, so its frames keep the frame rate.
TEST(SplashSceneTest, StartUpFramesAreHurriedExceptDuringTheAttributionWait) {
    {
        SplashWorld w;
        GlobalSettingsManager::SetGameDesign(GameDesign::Mint);
        w.Start();
        int frames = 0, hurried = 0;
        while (w.world.Scenes().ActiveSceneName() == "Splash" && frames < 60) {
            w.world.Frame(1.0 / 60.0);
            ++frames;
            // Asked once after each frame, so each answer belongs to the frame just run. The last
            // frame, the one that brings up the game scene, counts too.
            hurried += engine::Application::TakeHurryRequest() ? 1 : 0;
        }
        EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
        EXPECT_EQ(hurried, frames) << "a returning player's start-up waits on nothing but stored answers";
        w.world.Frame(1.0 / 60.0);
        EXPECT_FALSE(engine::Application::TakeHurryRequest()) << "the game scene keeps the frame rate";
    }
    {
        // A second start in a scope of its own: the first world is gone before this constructor
        // clears the shared state.
        SplashWorld w;
        w.Start(1.0f);
        SilentAttribution silent;
        IAttributionClient* before = ServiceClients::SetAttribution(&silent);
        std::vector<bool> hurried;
        while (w.world.Scenes().ActiveSceneName() == "Splash" && hurried.size() < 200) {
            w.world.Frame(1.0 / 60.0);
            hurried.push_back(engine::Application::TakeHurryRequest());
        }
        ASSERT_EQ(w.world.Scenes().ActiveSceneName(), "Mint");
        ASSERT_GE(hurried.size(), 50u);
        // A wait of 1 second is 60 frames. The first 50 must all be unhurried, and the other 10
        // are margin for where exactly the wait begins and ends. The size check above keeps
        // begin() + 50 inside the vector.
        EXPECT_EQ(std::count(hurried.begin(), hurried.begin() + 50, true), 0)
            << "the attribution wait counts seconds at the frame rate";
        EXPECT_TRUE(hurried.back()) << "past the wait, the remote settings and the scene load are hurried";
        ServiceClients::SetAttribution(before);
    }
}
