/*
 * Tests of the services around the table: player settings, the remote settings file, mark bits,
 * the state machine, the session log and analytics events. The settings tests share a fixture that
 * installs an in-memory remote, so a test writes text into it and reads back what the settings
 * make of it. Whether the remote or the player's own fields answer depends on one static flag
 * shared by all settings objects, so tests that depend on it set it first. The log test plays a
 * whole hand on a real scene and searches only the text added since it began.
 */
#include "MatchScene.h"
#include "core/AnalyticsEvents.h"
#include "core/FileRemoteSettings.h"
#include "core/MarksUtils.h"
#include "core/SessionLogger.h"
#include "core/StateMachine.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <regex>
#include <unistd.h>

using namespace hearts;
using namespace hearts::test;

namespace {

// Members are destroyed in reverse order, so the services that point at `remote` are withdrawn
// before it goes; keep `services` last. `prefs` comes first because the fetched flag is written to
// the active preference store.
struct ServicesFixture : ::testing::Test {
    engine::ScopedPreferenceStore prefs;
    MemoryRemote remote;
    ScopedGameServices services{{nullptr, nullptr, nullptr, &remote, nullptr, nullptr}};
};

} // namespace

// The cycle is 50, 100, 150 and back to 50. A score outside it, such as 0, 120 or a negative one,
// restarts at 50. The two integer limits rule out a step that adds first and checks afterwards,
// which would overflow at the maximum.
TEST_F(ServicesFixture, MatchScoreCycles) {
    HeartsSettings s;
    for (auto [from, to] : std::vector<std::pair<int, int>>{{150, 50},
                                                            {100, 150},
                                                            {50, 100},
                                                            {0, 50},
                                                            {120, 50},
                                                            {-200, 50},
                                                            {std::numeric_limits<int>::max(), 50},
                                                            {std::numeric_limits<int>::min(), 50}}) {
        s.matchScore = from;
        EXPECT_EQ(s.IncreaseMatchScore(), to) << from;
    }
}

// Until the first copy the getters answer from the remote while the fields keep their old values.
// `CopyOf` ends that phase: it writes the remote values into both the source and the copy, then
// sets the fetched flag.
TEST_F(ServicesFixture, FlagsFollowTheRemoteSettingsUntilTheFirstCopy) {
    HeartsSettings stored = HeartsSettings::SceneDefaults();
    remote.values["card_confirmation"] = "1";
    remote.values["slow_card_animation"] = "2"; // only 1 counts as on
    EXPECT_TRUE(stored.ConfirmCardSelection());
    EXPECT_FALSE(stored.SlowCardAnimation());
    EXPECT_FALSE(stored.confirmCardSelection); // reading does not write
    HeartsSettings copy = HeartsSettings::CopyOf(stored);
    EXPECT_TRUE(copy.confirmCardSelection);
    EXPECT_TRUE(stored.confirmCardSelection); // the first copy took the remote value over
    EXPECT_TRUE(HeartsSettings::IsFetchedRemoteSettings());
    EXPECT_EQ(engine::PreferenceStore::active().GetInt("hearts_settings_fetched_remote"), 1);
    // The remote now says off while the field says on, so the next check can pass only if the
    // getter has stopped asking the remote.
    remote.values["card_confirmation"] = "0";
    EXPECT_TRUE(stored.ConfirmCardSelection()); // the player's value from now on
    // The remote holds nothing for these two, so the scene defaults come through the copy.
    EXPECT_EQ(copy.MatchScore(), 100);
    EXPECT_EQ(copy.GetDifficultyLevel(), DifficultyLevel::Normal);
}

TEST_F(ServicesFixture, DurationsScaleWithTheRemoteCoefficients) {
    HeartsSettings s = HeartsSettings::SceneDefaults();
    // Even with the fetched flag set, the coefficients below are still read from the remote on
    // each call, unlike the card flags, which by then belong to the player.
    HeartsSettings::SetIsFetchedRemoteSettings(true);
    EXPECT_FLOAT_EQ(s.CollectTrickDuration(), 0.7f);
    EXPECT_FLOAT_EQ(s.PassPickUpDuration(), 0.8f);
    EXPECT_FLOAT_EQ(s.PlayCardDuration(), 0.15f);
    // With slow card animation off, this is the coefficient that scales the duration: 0.7 * 2 =
    // 1.4.
    remote.values["animation_slow_coef"] = "2";
    EXPECT_FLOAT_EQ(s.CollectTrickDuration(), 1.4f);
    s.SetSlowCardAnimation(true);
    remote.values["animation_quick_coef"] = "0.5";
    EXPECT_FLOAT_EQ(s.CollectTrickDuration(), 0.75f);
    EXPECT_FLOAT_EQ(s.PlayCardDuration(), 0.2f);
    // Texts that do not parse read as 0; absurd values are held within range.
    for (auto [text, value] :
         std::vector<std::pair<const char*, float>>{{"abc", 0},
                                                    {"-3", 0},
                                                    {"1e30", HeartsSettings::kMaxAnimationCoef},
                                                    {"nan", 0},
                                                    {" 1.5 ", 1.5f}}) {
        // `nan` needs handling of its own: comparisons with it are false, so a plain clamp would
        // let it through into a duration. Spaces around a number are accepted, as " 1.5 " shows.
        remote.values["animation_quick_coef"] = text;
        EXPECT_FLOAT_EQ(s.AnimationQuickCoef(), value) << text;
    }
    // Whole numbers are read more strictly than coefficients: the text must be an integer that
    // fits an int. "1.0" has characters left over and 99999999999 is beyond 2147483647, so both
    // give 0.
    EXPECT_EQ(HeartsSettings::ParseRemoteInt("1"), 1);
    EXPECT_EQ(HeartsSettings::ParseRemoteInt("1.0"), 0);
    EXPECT_EQ(HeartsSettings::ParseRemoteInt(""), 0);
    EXPECT_EQ(HeartsSettings::ParseRemoteInt("99999999999"), 0);
}

// Writing is compared as exact text, which fixes the key names and their order. Reading is
// tolerant: keys may differ in case, may be missing, and unknown ones are passed over.
TEST_F(ServicesFixture, SettingsRecordInTheSaveFile) {
    HeartsSettings s = HeartsSettings::SceneDefaults();
    HeartsSettings::SetIsFetchedRemoteSettings(true);
    s.jackOfDiamonds = true;
    EXPECT_EQ(s.ToJson().dump(),
              R"({"MatchScore":100,"ShootTheMoon":true,"JackOfDiamonds":true,"DifficultyLevel":1,)"
              R"("ConfirmCardSelection":false,"SlowCardAnimation":false,"AnimationSlowCoef":1.0,)"
              R"("AnimationQuickCoef":1.0,"IsFetchedRemoteSettings":true})");
    // Coefficients are written as the shortest text that reads back as the same float.
    remote.values["animation_slow_coef"] = "0.7";
    // A float 0.7 simply widened to double would be written as 0.699999988079071, hence the check
    // on the text and not on the number.
    remote.values["animation_quick_coef"] = "0.35";
    const std::string coefs = s.ToJson().dump();
    EXPECT_NE(coefs.find(R"("AnimationSlowCoef":0.7,"AnimationQuickCoef":0.35,)"), std::string::npos)
        << coefs;
    HeartsSettings read = HeartsSettings::SceneDefaults();
    // "matchscore" in lower case must still set the score. "ShootTheMoon" is absent, so that field
    // keeps its default of true, which the last line of this test relies on.
    read.ReadJson(nlohmann::json::parse(R"({"matchscore":150,"JackOfDiamonds":true,"DifficultyLevel":0,)"
                                        R"("ConfirmCardSelection":true,"AnimationSlowCoef":5.0,)"
                                        R"("IsFetchedRemoteSettings":false,"Other":1})"));
    EXPECT_EQ(read.matchScore, 150);
    EXPECT_TRUE(read.jackOfDiamonds);
    EXPECT_EQ(read.difficultyLevel, DifficultyLevel::Easy);
    EXPECT_TRUE(read.confirmCardSelection);
    EXPECT_FLOAT_EQ(read.animationSlowCoef, 1.0f); // not read back
    // The flag is static, so reading one record changes it for every settings object. It was true
    // before this read.
    EXPECT_FALSE(HeartsSettings::IsFetchedRemoteSettings());
    // Values no settings screen can make are ignored.
    read.ReadJson(nlohmann::json::parse(R"({"MatchScore":0,"DifficultyLevel":7,"ShootTheMoon":"yes"})"));
    // A refused value leaves the field as it was: 150 stays from the earlier record and does not
    // fall back to the default 100.
    EXPECT_EQ(read.matchScore, 150);
    for (int score : {40, 151, 1000}) {
        // The nested braces make a JSON object with one key, not an array, because the inner pair
        // starts with a string.
        read.ReadJson({{"MatchScore", score}});
        EXPECT_EQ(read.matchScore, 150) << score;
    }
    // Each field is judged separately: level 7 and the text "yes" are both dropped, leaving what
    // was there before.
    EXPECT_EQ(read.difficultyLevel, DifficultyLevel::Easy);
    EXPECT_TRUE(read.shootTheMoon);
}

TEST(FileRemoteSettingsTest, ReadsTextValuesAndAnswersDefaultsOtherwise) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's file.
    const auto dir = std::filesystem::temp_directory_path() / ("core_remote_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "remote-config.json";
    // One value of each kind: text, a number, an empty text and an array. The number is handed out
    // as the text "2", while the empty text and the array give the caller's default.
    ASSERT_TRUE(engine::writeFileAtomically(
        path, R"({"card_confirmation":"1","animation_slow_coef":2,"color_style":"","x":[1]})"));
    engine::LogCapture wrongType;
    FileRemoteSettings remote(path);
    EXPECT_EQ(remote.GetRemoteConfigValue("x", "d"), "d");
    EXPECT_EQ(wrongType.warnings(), 1) << "a setting of the wrong type is named once";
    EXPECT_EQ(remote.GetRemoteConfigValue("card_confirmation", "0"), "1");
    EXPECT_EQ(remote.GetRemoteConfigValue("animation_slow_coef", "1"), "2");
    EXPECT_EQ(remote.GetRemoteConfigValue("color_style", "0"), "0"); // empty text: the default
    EXPECT_EQ(remote.GetRemoteConfigValue("missing", "d"), "d");
    EXPECT_EQ(remote.GetRemoteConfigValue("x", "d"), "d");
    ASSERT_TRUE(engine::writeFileAtomically(path, "not json"));
    engine::LogCapture log;
    EXPECT_FALSE(remote.Reload());
    // A failed reload also drops the values loaded earlier: this key gave "1" before and now gives
    // the default.
    EXPECT_EQ(remote.GetRemoteConfigValue("card_confirmation", "0"), "0");
    EXPECT_EQ(log.warnings(), 1);
    FileRemoteSettings missing(dir / "none.json");
    EXPECT_EQ(missing.GetRemoteConfigValue("card_confirmation", "0"), "0");
    EXPECT_EQ(log.warnings(), 1); // a missing file is not worth a line
    std::filesystem::remove_all(dir);
}

TEST(MarksUtilsTest, ListsTheSetBitsInValueOrder) {
    EXPECT_TRUE(MarksUtils::GetMarks(0).empty());
    // 5 is 1 + 4, so the queen has bit 1 and the moon shot bit 4; 7 adds the bit between them.
    EXPECT_EQ(MarksUtils::GetMarks(5), (std::vector<Marks>{Marks::QUEEN_OF_SPADES, Marks::MOON_SHOT}));
    EXPECT_EQ(MarksUtils::GetMarks(7).size(), 3u);
}

TEST(StateMachineTest, EnterStepsRunWithinTheChange) {
    engine::World world;
    TaskHost* owner = world.CreateObject("owner")->AddComponent<TaskHost>();
    enum class S { A, B, C };
    StateMachine<S> fsm;
    // Enter tasks run on this host, so it has to be set before the first change of state.
    fsm.Initialize(*owner);
    std::vector<std::string> trace;
    fsm.BindEnter(S::A, [&] { trace.push_back("A"); });
    fsm.BindEnterTask(S::B, [&]() -> engine::Task {
        trace.push_back("B starts");
        co_await engine::WaitSeconds(1);
        trace.push_back("B done");
    });
    fsm.ChangeState(S::A);
    fsm.ChangeState(S::A); // already there: nothing
    EXPECT_EQ(trace, (std::vector<std::string>{"A"}));
    // The task's body runs up to its first wait inside `ChangeState`, so its first line is already
    // in the trace on return.
    fsm.ChangeState(S::B);
    EXPECT_EQ(trace.back(), "B starts");
    EXPECT_TRUE(fsm.IsEnterTaskRunning());
    fsm.ChangeState(S::C); // no enter step: simply switched to; B's task is stopped
    EXPECT_EQ(fsm.State(), S::C);
    // Two seconds is past B's one-second wait: had its task survived the change to C, "B done"
    // would be in the trace.
    world.Advance(2);
    EXPECT_EQ(trace.back(), "B starts");
    fsm.ChangeState(S::B);
    world.Advance(2);
    EXPECT_EQ(trace.back(), "B done");
    world.Teardown();
}

TEST(SessionLog, LinesOfAWholeHand) {
    MatchScene scene{SceneOptions{true, false, true}};
    scene.Build();
    scene.PrepareTable();
    scene.world.Frame(0.01);
    // The log is shared by the whole process, so earlier tests' text is skipped by length. This
    // works only while the log is not trimmed at the front; a test that limits the kept bytes must
    // lift the limit again.
    const std::size_t from = SessionLogger::GetLog().size();
    auto round = std::make_shared<Round>(scene.PlayerRefs(), scene.deck, 1, nullptr, RoundSettings{});
    bool done = false;
    // Round and flag are passed as parameters, not captured: a coroutine keeps its parameters in
    // its own frame, while captures would vanish with the temporary lambda at the end of this
    // statement.
    scene.host->StartTask([](std::shared_ptr<Round> r, bool& flag) -> engine::Task {
        co_await r->PlayRound();
        flag = true;
    }(round, done));
    ASSERT_TRUE(scene.RunUntil([&] { return done; }, 600, 0.5));
    const std::string log = SessionLogger::GetLog().substr(from);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(log.rfind("\n[ROUND-1]\n\nPLAYER [South] HAND:[", 0), 0u);
    for (const char* seat : {"South", "West", "North", "East"}) {
        EXPECT_NE(log.find("\nPLAYER [" + std::string(seat) + "] HAND:["), std::string::npos);
    }
    // A hand listing has a comma after its last card too, hence ",]".
    EXPECT_NE(log.find(",]\n\nT:[1]\n\nPLAYER:["), std::string::npos);
    EXPECT_NE(log.find("]\nPLAY:[C2]\n"), std::string::npos);
    EXPECT_NE(log.find("\nT:[13]\n"), std::string::npos);
    // The number may be negative, and one such line is expected for each of the 13 tricks.
    const std::regex winnerLine("\nTW: \\[(South|West|North|East)\\] -?[0-9]+\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), winnerLine), std::sregex_iterator()),
              13);
    // The log keeps growing; nothing is dropped.
    EXPECT_EQ(SessionLogger::GetLog().substr(0, from).size(), from);
}

TEST(AnalyticsEventsTest, EventsReachTheInstalledSinkWithTheirParameters) {
    struct Sink : IAnalytics {
        std::vector<std::string> plain;
        std::vector<std::pair<std::string, AnalyticsParams>> withParams;
        void LogEvent(std::string_view name) override { plain.emplace_back(name); }
        void LogEventWithParams(std::string_view name, const AnalyticsParams& params) override {
            withParams.emplace_back(std::string(name), params);
        }
    } sink;
    AnalyticsEvents::LogEvent("before_install"); // no sink: nothing happens, nothing breaks
    {
        // The sink is installed only until the closing brace, so the event after it must not
        // arrive.
        ScopedGameServices services{{nullptr, nullptr, &sink, nullptr, nullptr, nullptr}};
        AnalyticsEvents::LogEvent("settings_opened");
        AnalyticsEvents::LogEvent("fb_mobile_level_achieved", {{"fb_level", "3"}});
    }
    AnalyticsEvents::LogEvent("after_uninstall");
    EXPECT_EQ(sink.plain, std::vector<std::string>{"settings_opened"});
    // An event with parameters reaches the sink through one call only: it is here and not in
    // `plain` as well.
    ASSERT_EQ(sink.withParams.size(), 1u);
    EXPECT_EQ(sink.withParams[0].first, "fb_mobile_level_achieved");
    EXPECT_EQ(sink.withParams[0].second.at("fb_level"), "3");

    // A sink that keeps no parameters still hears the name.
    RecordingAnalytics names;
    ScopedGameServices services{{nullptr, nullptr, &names, nullptr, nullptr, nullptr}};
    AnalyticsEvents::LogEvent("other_game_opened_X", {{"k", "v"}});
    EXPECT_EQ(names.events, std::vector<std::string>{"other_game_opened_X"});
}
