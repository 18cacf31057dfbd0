// The program's start-up from its data folder, run as a player runs it: the files a first launch
// reads decide the design, and damaged or unexpected files or stored values never stop it.
#include "app/App.h"
#include "common/TempFolder.h"

#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;

// One row of the table: the files put into an empty data folder, and what the start must then show
// in the log, the events and the stored preferences.
struct StartupCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* remoteConfig; // remote-config.json in the data folder; null: none
    const char* attribution;  // attribution.json in the data folder; null: none
    const char* prefs;        // prefs.json as a damaged or older store left it; null: none
    const char* scene;        // the game scene it opens
    const char* event;        // the start event
    int userType;             // stored after the start
    // Text the debug log must contain. Null skips the check, and as the default it lets rows leave
    // the field out.
    const char* logged = nullptr;
};

// Test listings show the case by name.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class Startup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(Startup, OpensThroughSplashIntoTheDesignTheFilesDecide) {
    const StartupCase& c = GetParam();
    TempFolder dir;
    // A null entry writes no file at all, which is a different case from a file with bad content.
    if (c.remoteConfig) {
        WriteText(dir / "remote-config.json", c.remoteConfig);
    }
    if (c.attribution) {
        WriteText(dir / "attribution.json", c.attribution);
    }
    if (c.prefs) {
        WriteText(dir / "prefs.json", c.prefs);
    }
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.autoplay = true;
    o.seed = 3;
    o.frames = 90;
    ASSERT_EQ(hearts::App(o).Run(), 0);

    const std::string log = ReadText(dir / "debug.log");
    const auto splash = log.find("scene Splash loaded");
    const auto game = log.find(std::string("scene ") + c.scene + " loaded");
    ASSERT_NE(splash, std::string::npos) << log;
    ASSERT_NE(game, std::string::npos) << log;
    EXPECT_LT(splash, game);
    // The line the start-up timing of tools/measure.sh reads.
    EXPECT_NE(log.find(std::string("first frame of scene ") + c.scene + " drawn", game), std::string::npos);
    // The folder is new, so the log holds just this run, and the design that was not chosen must
    // not appear in it.
    const char* other = std::string(c.scene) == "Mint" ? "scene Old loaded" : "scene Mint loaded";
    EXPECT_EQ(log.find(other), std::string::npos) << log;
    if (c.logged) {
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    const std::string events = ReadText(dir / "events.jsonl");
    EXPECT_NE(events.find(std::string("\"event\":\"") + c.event + "\""), std::string::npos) << events;

    engine::PreferenceStore stored(dir / "prefs.json");
    // The default of -1 makes a missing value fail. Old is stored as 1 and Mint as 0, so the row
    // that starts with a gametype of 7 must end with 0.
    EXPECT_EQ(stored.GetInt("gametype", -1), std::string(c.scene) == "Old" ? 1 : 0);
    // A stored number outside the known types is expected to stay as it was: the rows with 9 and
    // -4 end with 9 and -4.
    EXPECT_EQ(stored.GetInt("user_type", -1), c.userType);
    // The next start is a returning player's: the stored design again, no attribution wait.
    o.frames = 30;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    // The search starts one character past the first run's entry, so that same entry cannot
    // satisfy it.
    EXPECT_NE(ReadText(dir / "debug.log").find(std::string("scene ") + c.scene + " loaded", game + 1),
              std::string::npos);
}

// The setting's value is JSON text inside a JSON string, hence the escaped quotes. Reading the
// outer object gives a string, which then has to be parsed again to reach the two lists.
constexpr const char* kTargetRemote =
    R"({"target_conversion_data": "{\"media_sources\":[\"ads_net\"],\"af_sites\":[\"any\"]}"})";
// The source is on the target list above, while "site7" is not named there; the first row still
// expects a target install, so "any" has to cover it.
constexpr const char* kInstall = R"({"media_source":"ads_net","af_siteid":"site7"})";

// The rows with readable files fix the user types: 0 for organic, 1 for a target install, 2 for an
// install that is not a target. A broken target setting makes an install a non-target one, and a
// broken attribution file makes the start organic. In "target_lists_not_lists" the value 5 is
// valid JSON but no array, so TargerDataConversion::Parse throws, and the row expects the logged
// error and type 2. For stored user types outside the list the event follows the design: Organic
// with Mint, NonOrganicTarget with Old.
INSTANTIATE_TEST_SUITE_P(
    Files, Startup,
    ::testing::Values(
        StartupCase{"target_install_opens_old", kTargetRemote, kInstall, nullptr, "Old",
                    "game_started_NonOrganicTarget_Old", 1},
        StartupCase{"install_from_another_source", kTargetRemote,
                    R"({"media_source":"other_net","af_siteid":"site7"})", nullptr, "Mint",
                    "game_started_NonOrganicNonTarget_Mint", 2},
        StartupCase{"malformed_target_conversion_data",
                    R"({"target_conversion_data": "{\"media_sources\": [\"ads_net\""})", kInstall, nullptr,
                    "Mint", "game_started_NonOrganicNonTarget_Mint", 2,
                    "Can`t check Is target conversion Error: "},
        StartupCase{"target_lists_not_lists", R"({"target_conversion_data": "{\"media_sources\": 5}"})",
                    kInstall, nullptr, "Mint", "game_started_NonOrganicNonTarget_Mint", 2,
                    "Can`t check Is target conversion Error: "},
        StartupCase{"malformed_attribution_file", kTargetRemote, R"({"media_source": )", nullptr, "Mint",
                    "game_started_Organic_Mint", 0, "onConversionDataFail"},
        StartupCase{"attribution_file_not_an_object", kTargetRemote, R"("ads_net")", nullptr, "Mint",
                    "game_started_Organic_Mint", 0, "onConversionDataFail"},
        StartupCase{"malformed_remote_config_file", R"({"target_conversion_data": )", kInstall, nullptr,
                    "Mint", "game_started_NonOrganicNonTarget_Mint", 2},
        StartupCase{"remote_config_not_an_object", "[1, 2, 3]", nullptr, nullptr, "Mint",
                    "game_started_Organic_Mint", 0},
        StartupCase{"stored_design_outside_the_list", nullptr, nullptr, R"({"gametype": 7})", "Mint",
                    "game_started_Organic_Mint", 0},
        StartupCase{"stored_user_type_outside_the_list", nullptr, nullptr,
                    R"({"gametype": 0, "user_type": 9})", "Mint", "game_started_Organic_Mint", 9},
        StartupCase{"stored_user_type_outside_the_list_with_old", nullptr, nullptr,
                    R"({"gametype": 1, "user_type": -4})", "Old", "game_started_NonOrganicTarget_Old", -4},
        StartupCase{"damaged_preferences", nullptr, nullptr, R"({"gametype": )", "Mint",
                    "game_started_Organic_Mint", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
