// The outside-service clients as the game runs them on this machine, and the three start-up services
// over them (with stand-in clients where a failure must be forced).
#include "common/TempFolder.h"

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "persistence/Singleton.h"
#include "startup/EventsFile.h"
#include "startup/FBInitializer.h"
#include "startup/FirebaseInitializer.h"
#include "startup/GameEventsLogger.h"
#include "startup/LocalServiceClients.h"
#include "startup/ServiceClients.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

using namespace hearts;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;

namespace {

// Returns the parsed lines in file order. A line that does not parse is reported and left out, and
// reading goes on, so one broken line does not hide the others.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) {
        auto doc = engine::Json::parse(line);
        EXPECT_TRUE(doc && doc->is_object()) << "not one JSON object: " << line;
        if (doc) {
            lines.push_back(*doc);
        }
    }
    return lines;
}

// Looks for the text in entries of any level, so a caller that cares about the level has to check
// the counts as well.
bool Logged(const engine::LogCapture& log, const std::string& part) {
    for (const auto& e : log.entries()) {
        if (e.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A world with the local clients over files of a temporary folder, and a services object.
struct ServicesWorld {
    // Declared first and so destroyed last: the clients with files in this folder are gone before
    // the folder is.
    TempFolder folder;
    engine::ScopedPreferenceStore prefs;
    std::unique_ptr<LocalServiceClients> clients;
    std::unique_ptr<LocalServiceClients::Installed> installed;
    engine::World world;

    ServicesWorld() {
        // Application and singleton state is shared by the whole process, so what an earlier test
        // left is cleared before the world is used.
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
    }
    ~ServicesWorld() {
        // The components go first, while the clients they may call are still installed. The
        // installation is released next, before the clients object it came from is destroyed with
        // the other members.
        world.Teardown();
        installed.reset();
    }
    // Kept apart from the constructor so that a test can write remote-config.json first, or leave
    // the local clients out and put in its own.
    void Install() {
        clients = std::make_unique<LocalServiceClients>(LocalServiceClients::Files{
            folder / "events.jsonl", folder / "remote-config.json", folder / "attribution.json"});
        // The returned handle is held for the life of this object; the destructor resets it.
        installed = clients->Install();
    }
    template <class T>
    T* Add() {
        engine::World::BuildScope scope(world);
        return world.CreateObject("Services")->AddComponent<T>();
    }
    // Frames until `done` or `limit` frames; the number of frames run.
    int RunUntil(const std::function<bool()>& done, int limit = 60) {
        // The condition is tested before each frame, so 0 means it already held. A return equal to
        // the limit does not say whether it was met, so callers check the condition again.
        int frames = 0;
        while (!done() && frames < limit) {
            world.Frame(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(EventsFileTest, EveryEventIsOneJsonLineWithALocalTimeAndItsParameters) {
    TempFolder folder;
    {
        // There is no Flush here. The block ends the object's life before the file is read, so
        // this also checks that destruction leaves the appended events in the file.
        EventsFile events(folder / "events.jsonl");
        events.Append("analytics", "game_started_Organic_Mint");
        events.Append("social", "fb_mobile_level_achieved", {{"fb_level", "3"}});
        // The byte C3 followed by a space is not valid UTF-8. Together with the quotes and the
        // line break it could spoil a JSON line or split it in two; the count of three lines below
        // rules out both.
        events.Append("analytics", std::string("bad \xC3 utf8 \"quoted\"\nnewline"));
    }
    const auto lines = ReadLines(folder / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["source"], "analytics");
    EXPECT_EQ(lines[0]["event"], "game_started_Organic_Mint");
    // An event without parameters has no "params" key at all, rather than an empty object.
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_EQ(lines[1]["params"]["fb_level"], "3");
    // Needs three digits of milliseconds and a numeric offset, as in
    // 2026-12-23T20:15:00.123+01:00; a time ending in Z would not match.
    const std::regex localTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)");
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), localTime)) << line["time"];
    }
}

TEST(EventsFileTest, LinesFromManyThreadsStayWholeAndALaterRunAppends) {
    TempFolder folder;
    {
        EventsFile events(folder / "events.jsonl");
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The thread number is captured by value because the loop goes on changing t; events
            // may be captured by reference because the threads are joined before it goes out of
            // scope.
            threads.emplace_back([&events, t] {
                for (int i = 0; i < 250; ++i) {
                    events.Append("analytics", "e" + std::to_string(t) + "_" + std::to_string(i));
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
        events.Flush();
        // Read while the object is still open, so the 4 x 250 lines must be there because of Flush
        // and not because of its destructor.
        EXPECT_EQ(ReadLines(folder / "events.jsonl").size(), 1000u) << "Flush returns once all is written";
    }
    // A second object on the same path stands for the next run. The total of 1001 shows that
    // opening keeps the old lines.
    EventsFile again(folder / "events.jsonl");
    again.Append("analytics", "next_run");
    again.Flush();
    const auto lines = ReadLines(folder / "events.jsonl");
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines.back()["event"], "next_run");
}

TEST(EventsFileTest, AFileThatCannotBeOpenedDropsEventsWithOneWarning) {
    TempFolder folder;
    // The capture starts before the file object, so a warning is counted whether it comes on
    // opening or on the first event.
    engine::LogCapture log;
    EventsFile events(folder / "missing-folder" / "events.jsonl");
    events.Append("analytics", "lost");
    events.Flush();
    EXPECT_EQ(log.warnings(), 1);
}

// Remote settings: the fetch takes a frame, activation another; a bad file is a failed fetch.
struct RemoteCase {
    const char* name;
    const char* file; // null: no file
    bool fetched;
    const char* color; // "color_style" read with default "0"
    const char* logged;
};

class RemoteConfigFetch : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteConfigFetch, EndsOverAFewFramesAndReadsTheActivatedValuesOrTheDefaults) {
    const RemoteCase& c = GetParam();
    ServicesWorld w;
    if (c.file) {
        // Written before Install and Init, so the file is in place when the fetch looks for it.
        WriteText(w.folder / "remote-config.json", c.file);
    }
    w.Install();
    // Started after Install, so the exact counts below cover only the service's own creation and
    // start.
    engine::LogCapture log;
    auto* firebase = w.Add<FirebaseInitializer>();
    firebase->Init();
    EXPECT_FALSE(firebase->IsRemoteConfigLoaded());
    const int frames = w.RunUntil([&] { return firebase->IsInitialized(); });
    // Loaded here means that the attempt has ended: it holds for the failed fetches too, where
    // readers then get their defaults.
    EXPECT_TRUE(firebase->IsRemoteConfigLoaded());
    EXPECT_GE(frames, 2) << "the fetch and the activation are answered in later frames";
    EXPECT_LE(frames, 6);
    EXPECT_EQ(w.clients->Analytics().Collecting(), true);
    EXPECT_EQ(FirebaseInitializer::GetRemoteConfigValue("color_style", "0"), c.color);
    EXPECT_EQ(GameServices::RemoteSettings().GetRemoteConfigValue("color_style", "0"), c.color)
        << "the match reads the same activated values";
    if (c.logged) {
        EXPECT_TRUE(Logged(log, c.logged)) << c.logged;
        // Counts entries of every level, so a failed fetch may not add even a plain message beside
        // its one line.
        EXPECT_EQ(log.entries().size(), 1u) << "one debug-log line for a failed fetch";
    } else {
        EXPECT_EQ(log.warnings() + log.errors(), 0);
    }
}

// The malformed row lacks its closing brace, while the array row is valid JSON of the wrong kind;
// both must give the same message and the default "0". An empty value counts as a successful fetch
// but still reads as the default.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigFetch,
    ::testing::Values(RemoteCase{"good", R"({"color_style":"4","other":"x"})", true, "4", nullptr},
                      RemoteCase{"empty_value_gives_the_default", R"({"color_style":""})", true, "0",
                                 nullptr},
                      RemoteCase{"missing", nullptr, false, "0", "Remote settings fetch failed"},
                      RemoteCase{"malformed", R"({"color_style":"4")", false, "0", "not a JSON object"},
                      RemoteCase{"not_an_object", R"(["color_style"])", false, "0", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A client whose dependency check can be made to fail or throw.
struct FailingAnalytics : IAnalyticsClient {
    enum class Mode { Status, Throw } mode = Mode::Status;
    bool enabled = false;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override {
        if (mode == Mode::Throw) {
            throw std::runtime_error("no play services");
        }
        // Answers inside the call itself, before it returns, so the service must cope with a
        // callback that comes at once and not in a later frame.
        onDone(DependencyStatus::UnavailableMissing);
    }
    void EnableAnalyticsCollection() override { enabled = true; }
    std::shared_ptr<AsyncOperation> FetchRemoteConfig(double) override {
        auto op = std::make_shared<AsyncOperation>();
        // The operation is already complete, as failed, when the caller receives it.
        op->Complete(false);
        return op;
    }
    std::shared_ptr<AsyncOperation> ActivateRemoteConfig() override { return FetchRemoteConfig(0); }
    std::string GetRemoteConfigValue(std::string_view) override { return {}; }
    void LogEvent(std::string_view, const AnalyticsParams&) override {}
};

TEST(FirebaseInitializerTest, AFailedOrThrowingDependencyCheckStillEndsInitialised) {
    for (auto mode : {FailingAnalytics::Mode::Status, FailingAnalytics::Mode::Throw}) {
        ServicesWorld w;
        FailingAnalytics client;
        client.mode = mode;
        // The setter returns the client that was in place, kept here so that it can be put back at
        // the end of the round.
        IAnalyticsClient* before = ServiceClients::SetAnalytics(&client);
        engine::LogCapture log;
        auto* firebase = w.Add<FirebaseInitializer>();
        firebase->Init();
        w.RunUntil([&] { return firebase->IsInitialized(); });
        EXPECT_TRUE(firebase->IsInitialized());
        // Waiting for remote settings must end as well, or a start-up step that waits for them
        // would hang on a device without the dependencies.
        EXPECT_TRUE(firebase->IsRemoteConfigLoaded());
        EXPECT_FALSE(client.enabled) << "collection stays off without its dependencies";
        EXPECT_EQ(log.errors() + log.warnings(), 1);
        EXPECT_EQ(FirebaseInitializer::GetRemoteConfigValue("new_user_organic_scene", "Mint"), "Mint");
        // client is declared after w and so is destroyed before it. Putting the former client back
        // here keeps the global pointer from dangling while w tears its world down.
        ServiceClients::SetAnalytics(before);
    }
}

TEST(FBInitializerTest, InitialisesWithinAFrameAndEveryResumeSignalsActivation) {
    ServicesWorld w;
    w.Install();
    auto* social = w.Add<FBInitializer>();
    GameEventsLogger::LogAchieveLevelEvent("1"); // before the SDK is ready: dropped
    social->Init();
    EXPECT_EQ(w.RunUntil([&] { return social->IsInitialized(); }), 1);
    EXPECT_EQ(w.clients->Social().Activations(), 1);
    // Activation is counted over the pair: pausing and resuming together add one, taking the count
    // from 1 to 2.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(w.clients->Social().Activations(), 2) << "a resume signals activation again";
    social->Init(); // the loader's Init when the SDK is already up: activation only
    EXPECT_EQ(w.clients->Social().Activations(), 3);

    GameEventsLogger::LogAchieveLevelEvent("3");
    w.clients->Events().Flush();
    const auto lines = ReadLines(w.folder / "events.jsonl");
    int levels = 0;
    for (const auto& line : lines) {
        // Other lines may appear in the file, so only level events are checked. A single one with
        // level "3" proves that the "1" sent before Init was dropped and not kept for later.
        if (line["event"] == "fb_mobile_level_achieved") {
            ++levels;
            EXPECT_EQ(line["source"], "social");
            EXPECT_EQ(line["params"], nlohmann::json({{"fb_level", "3"}}));
        }
    }
    EXPECT_EQ(levels, 1);
}

TEST(GameEventsLoggerTest, EventsOfEveryLayerReachTheEventFile) {
    ServicesWorld w;
    w.Install();
    // The event name is put together from the two enum values, giving
    // game_started_NonOrganicTarget_Old.
    GameEventsLogger::LogEvent(
        GameEventsLogger::GameStartedEvent(UserType::NonOrganicTarget, GameDesign::Old));
    GameServices::Analytics().LogEvent("settings_opened"); // what the panels and the match call
    GameEventsLogger::LogEvent(GameEventsLogger::OtherGameOpenedEvent("Spider Solitaire Deluxe"));
    GameEventsLogger::LogEvent(GameEventsLogger::RetentionEvent(30));
    // The flag becomes a suffix: false gives _disabled.
    GameEventsLogger::LogEvent(GameEventsLogger::ToggleEvent("card_slow_animation", false));
    w.clients->Events().Flush();
    std::vector<std::string> names;
    for (const auto& line : ReadLines(w.folder / "events.jsonl")) {
        names.push_back(line["event"]);
    }
    // Comparing whole lists checks the order too: events sent through GameServices and through
    // GameEventsLogger end in one file in the order they were sent.
    EXPECT_EQ(names, (std::vector<std::string>{"game_started_NonOrganicTarget_Old", "settings_opened",
                                               "other_game_opened_Spider_Solitaire_Deluxe", "d30_retention",
                                               "card_slow_animation_disabled"}));
}
