/*
 * Checks the stores that hold what outlasts a run: the gameplay settings in the save file, and the
 * design, user type and launch count in the preference store. Tests place a file or preferences
 * first, then fetch a service, which reads them on first use or in its first frame. Changes go to
 * the live record and reach the file when the save manager writes, often through the restart of
 * Env. A restart replaces the world and the preference store, so references taken before it are
 * dead and the helpers of the fixture look them up again.
 */
#include "PersistenceTestEnv.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/LocalSingletonsRemover.h"
#include "persistence/SaveManager.h"
#include "persistence/TypesExtensions.h"

#include <gtest/gtest.h>

namespace {

using hearts::DifficultyLevel;
using hearts::GameDesign;
using hearts::GameplaySettingsManager;
using hearts::GlobalSettingsManager;
using hearts::TypesExtensions;
using hearts::UserType;
using persistence_test::Env;
using persistence_test::WriteText;

struct SettingsStoresTest : ::testing::Test {
    Env env;
    engine::LogCapture log;

    // Looked up on each call, because a restart replaces the store behind env.prefs.
    engine::PreferenceStore& Prefs() { return env.prefs->store(); }
    // The first call in a world makes the settings service if none was placed there, so a test has
    // to write its file before calling this.
    GameplaySettingsManager::Settings& Live() { return GameplaySettingsManager::Instance()->GetSettings(); }

    // The override is set through a static call and does not belong to a world. Left in place it
    // could decide the level in the next test of the same process.
    void TearDown() override { GameplaySettingsManager::ClearDifficultyOverride(); }
};

TEST_F(SettingsStoresTest, FirstValuesWhenNothingIsStored) {
    GameplaySettingsManager::Settings& s = Live();
    hearts::HeartsSettings& game = s.GameSettings();
    EXPECT_EQ(game.MatchScore(), 100);
    EXPECT_TRUE(game.ShootTheMoon());
    EXPECT_FALSE(game.JackOfDiamonds());
    EXPECT_EQ(game.GetDifficultyLevel(), DifficultyLevel::Normal);
    EXPECT_FALSE(game.ConfirmCardSelection());
    EXPECT_FALSE(game.SlowCardAnimation());
    // Comparing floats exactly is fine here, as 1.0 has an exact binary form.
    EXPECT_EQ(game.animationSlowCoef, 1.0f);
    EXPECT_EQ(game.animationQuickCoef, 1.0f);
    EXPECT_TRUE(s.SoundSettings().isSoundEffectsOn);
    EXPECT_FALSE(s.SoundSettings().isMusicOn);

    // A plain record is all zero; the copy shares the nested objects.
    GameplaySettingsManager::Settings plain;
    // The values checked above come from the service, not from the type: a record made on its own
    // has a match score of 0, not 100, and the sound effects off.
    EXPECT_EQ(plain.GameSettings().MatchScore(), 0);
    EXPECT_FALSE(plain.SoundSettings().isSoundEffectsOn);
    GameplaySettingsManager::Settings copy(s);
    // The addresses are compared, not the values: a change made through the copy is a change to
    // the live settings.
    EXPECT_EQ(&copy.GameSettings(), &s.GameSettings());
    EXPECT_EQ(&copy.SoundSettings(), &s.SoundSettings());
}

// Each switch is set to the opposite of its first value, and the score and level are moved as well
// (100 to 150, Normal to Hard), so a member that was not stored would come back visibly wrong. No
// save is called; the teardown inside the restart writes the file.
TEST_F(SettingsStoresTest, ChangesSurviveARestartThroughTheSaveFile) {
    GameplaySettingsManager::Settings& s = Live();
    s.GameSettings().SetMatchScore(150);
    s.GameSettings().SetJackOfDiamonds(true);
    s.GameSettings().SetShootTheMoon(false);
    s.GameSettings().SetDifficultyLevel(DifficultyLevel::Hard);
    s.GameSettings().SetConfirmCardSelection(true);
    s.GameSettings().SetSlowCardAnimation(true);
    hearts::HeartsSettings::SetIsFetchedRemoteSettings(true); // the player's own values from now on
    s.SoundSettings().SetIsSoundEffectsOn(false);
    s.SoundSettings().SetIsMusicOn(true);
    env.Restart();

    // Fetched again, because the restart destroyed the record that s refers to.
    GameplaySettingsManager::Settings& r = Live();
    EXPECT_EQ(r.GameSettings().MatchScore(), 150);
    EXPECT_TRUE(r.GameSettings().JackOfDiamonds());
    EXPECT_FALSE(r.GameSettings().ShootTheMoon());
    EXPECT_EQ(r.GameSettings().GetDifficultyLevel(), DifficultyLevel::Hard);
    EXPECT_TRUE(r.GameSettings().ConfirmCardSelection());
    EXPECT_TRUE(r.GameSettings().SlowCardAnimation());
    EXPECT_FALSE(r.SoundSettings().isSoundEffectsOn);
    EXPECT_TRUE(r.SoundSettings().isMusicOn);
}

TEST_F(SettingsStoresTest, HoldersOfTheRecordSeeTheStoredValuesAndTheirChangesAreWritten) {
    WriteText(env.SavePath(), R"({"data":{"app_settings":{"SoundSettings":{"isSoundEffectsOn":false}}}})");
    // Taken before the service has read the file (a reader that starts in the same first frame).
    auto* manager = env.world->CreateObject("settings")->AddComponent<GameplaySettingsManager>();
    // Taken while the object still has the values from before the file was read. For the holder to
    // see the stored false after the frame, the service must fill this same object and not put a
    // new one in its place.
    std::shared_ptr<hearts::SoundSettings> sound = manager->settings.SoundSettingsPtr();
    env.Frame();
    EXPECT_FALSE(sound->isSoundEffectsOn);

    sound->SetIsSoundEffectsOn(true); // the settings panel
    // The change was made through the shared pointer, without telling the manager, so the save has
    // to look at the record itself.
    ASSERT_TRUE(hearts::SaveManager::Instance()->Save());
    env.Restart();
    EXPECT_TRUE(Live().SoundSettings().isSoundEffectsOn);
}

TEST_F(SettingsStoresTest, ADesignSwitchWritesTheFileAndTheNewServicesReadItAgain) {
    Live().GameSettings().SetMatchScore(50);
    hearts::LocalSingletonsRemover::Instance()->Clear();
    env.Frame(); // the scene-local services go at the end of the frame; the save manager writes
    // Existing reports a service without making one. Instance would create it and so hide that it
    // was removed.
    EXPECT_EQ(GameplaySettingsManager::Existing(), nullptr);
    EXPECT_EQ(hearts::SaveManager::Existing(), nullptr);

    // The new design's scene places its own services.
    auto* fresh = env.world->CreateObject("services")->AddComponent<GameplaySettingsManager>();
    // Instance has to find the placed component and not make a second one. Both old services are
    // gone by now, so the score of 50 below must come from the file.
    EXPECT_EQ(GameplaySettingsManager::Instance(), fresh);
    EXPECT_EQ(Live().GameSettings().MatchScore(), 50);
}

TEST_F(SettingsStoresTest, DifficultyFromTheCommandLineOverridesTheStoredOneAndIsKept) {
    WriteText(env.SavePath(),
              R"({"data":{"app_settings":{"GameSettings":{"DifficultyLevel":0,"MatchScore":50}}}})");
    // No service exists yet, so the level has to be remembered and put over the stored one when
    // the file is read. The score of 50 shows that the override leaves the rest of the record
    // alone.
    GameplaySettingsManager::SetDifficulty(DifficultyLevel::Hard); // before the scene exists
    EXPECT_EQ(Live().GameSettings().GetDifficultyLevel(), DifficultyLevel::Hard);
    EXPECT_EQ(Live().GameSettings().MatchScore(), 50);
    GameplaySettingsManager::SetDifficulty(DifficultyLevel::Easy); // while it runs
    EXPECT_EQ(Live().GameSettings().GetDifficultyLevel(), DifficultyLevel::Easy);

    // Without this the level after the restart could still come from the override; now it has to
    // be the one that was saved.
    GameplaySettingsManager::ClearDifficultyOverride();
    env.Restart();
    EXPECT_EQ(Live().GameSettings().GetDifficultyLevel(), DifficultyLevel::Easy);
}

// Stored records whose unusable values must leave the live values as they were.
struct BadRecord {
    const char* name;
    // The value of "app_settings" as JSON text, put into the envelope unchanged.
    const char* appSettings;
};

// The 2000000000 fits in an int and has to be refused by a range check, while 1e300 does not fit,
// so the check must come before the conversion. Two cases spoil two values at once, such as both
// flags given as the number 0, and still have to give a single warning.
TEST_F(SettingsStoresTest, UnusableStoredValuesKeepTheLiveOnesWithOneLogLine) {
    const BadRecord cases[] = {
        {"match score far too big", R"({"GameSettings":{"MatchScore":2000000000}})"},
        {"match score beyond int", R"({"GameSettings":{"MatchScore":1e300}})"},
        {"match score zero", R"({"GameSettings":{"MatchScore":0}})"},
        {"match score negative", R"({"GameSettings":{"MatchScore":-50}})"},
        {"match score as text", R"({"GameSettings":{"MatchScore":"150"}})"},
        {"level outside the range", R"({"GameSettings":{"DifficultyLevel":7}})"},
        {"level fractional", R"({"GameSettings":{"DifficultyLevel":1.5}})"},
        {"flag as number", R"({"GameSettings":{"ShootTheMoon":0},"SoundSettings":{"isSoundEffectsOn":0}})"},
        {"game settings as array", R"({"GameSettings":[100],"SoundSettings":"on"})"},
        {"long text value",
         R"({"SoundSettings":{"isSoundEffectsOn":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}})"},
    };
    for (const BadRecord& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting first matters: the teardown writes the save file and would replace the bad
        // record. The log is cleared after it for the same reason.
        env.Restart();
        WriteText(env.SavePath(), std::string(R"({"data":{"app_settings":)") + c.appSettings + "}}");
        log.clear();
        GameplaySettingsManager::Settings& s = Live();
        // The same four values are checked for all cases, so a bad member must neither be taken
        // over nor drag a neighbour along.
        EXPECT_EQ(s.GameSettings().MatchScore(), 100);
        EXPECT_EQ(s.GameSettings().GetDifficultyLevel(), DifficultyLevel::Normal);
        EXPECT_TRUE(s.GameSettings().ShootTheMoon());
        EXPECT_TRUE(s.SoundSettings().isSoundEffectsOn);
        EXPECT_EQ(log.warnings(), 1);
        for (const auto& e : log.entries()) {
            // Bounds the length of a line, so that a long stored text is not copied into the log
            // in full.
            EXPECT_LT(e.text.size(), 500u);
        }
    }
}

TEST_F(SettingsStoresTest, OnlyOneReadsAsTrue) {
    // In C++ 2, -1 and INT_MAX convert to true, so a plain conversion would fail on these rows.
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TypesExtensions::ToBool(c.stored), c.expected) << c.stored;
    }
    EXPECT_EQ(TypesExtensions::ToInt(true), 1);
    EXPECT_EQ(TypesExtensions::ToInt(false), 0);
}

TEST_F(SettingsStoresTest, DesignAndUserTypeDefaultsFollowTheStoredDesign) {
    EXPECT_EQ(GlobalSettingsManager::GameDesign(), GameDesign::None);
    EXPECT_EQ(GlobalSettingsManager::UserType(), UserType::Organic);

    // A user type that is missing or unknown follows the design: Old gives NonOrganicTarget, Mint
    // and None give Organic. So with a design of 1 the unknown 42 ends as NonOrganicTarget, while
    // the known 2 is kept.
    const struct {
        const char* name;
        int gametype; // -99: missing
        int userType; // -99: missing
        GameDesign design;
        UserType user;
    } cases[] = {
        {"nothing stored", -99, -99, GameDesign::None, UserType::Organic},
        {"old design, no user type", 1, -99, GameDesign::Old, UserType::NonOrganicTarget},
        {"mint design, no user type", 0, -99, GameDesign::Mint, UserType::Organic},
        {"stored user type wins", 1, 2, GameDesign::Old, UserType::NonOrganicNonTarget},
        {"unknown design", 9, -99, GameDesign::None, UserType::Organic},
        {"unknown user type", 1, 42, GameDesign::Old, UserType::NonOrganicTarget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty store. Otherwise the row with design 9 would find the user type
        // 2 of the row before it and give NonOrganicNonTarget instead of Organic.
        Prefs().DeleteAll();
        // A missing value means that the key is not there at all, so -99 is not written.
        if (c.gametype != -99) {
            Prefs().SetInt("gametype", c.gametype);
        }
        if (c.userType != -99) {
            Prefs().SetInt("user_type", c.userType);
        }
        EXPECT_EQ(GlobalSettingsManager::GameDesign(), c.design);
        EXPECT_EQ(GlobalSettingsManager::UserType(), c.user);
    }

    GlobalSettingsManager::SetGameDesign(GameDesign::Mint);
    GlobalSettingsManager::SetUserType(UserType::NonOrganicTarget);
    // Pins the stored numbers, which have to stay the same for preferences already on disk to keep
    // their meaning.
    EXPECT_EQ(Prefs().GetInt("gametype"), 0);
    EXPECT_EQ(Prefs().GetInt("user_type"), 1);

    EXPECT_EQ(GlobalSettingsManager::GetDesignBySceneName("Mint"), GameDesign::Mint);
    EXPECT_EQ(GlobalSettingsManager::GetDesignBySceneName("Old"), GameDesign::Old);
    // The two mappings are not inverse for this name: None gives "Splash", but "Splash" gives Old,
    // not None.
    EXPECT_EQ(GlobalSettingsManager::GetDesignBySceneName("Splash"), GameDesign::Old);
    EXPECT_EQ(GlobalSettingsManager::SceneName(GameDesign::Mint), "Mint");
    EXPECT_EQ(GlobalSettingsManager::SceneName(GameDesign::Old), "Old");
    EXPECT_EQ(GlobalSettingsManager::SceneName(GameDesign::None), "Splash");
}

TEST_F(SettingsStoresTest, LaunchCounterCountsOncePerLaunchOnItsFirstFrame) {
    hearts::LaunchCounter::Instance();
    // Making the service does not count yet; the first frame does, and the second frame must not
    // count again.
    EXPECT_EQ(hearts::LaunchCounter::LaunchCount(), 0);
    env.Frame();
    env.Frame();
    EXPECT_EQ(hearts::LaunchCounter::LaunchCount(), 1);

    env.Restart();
    hearts::LaunchCounter::Instance();
    env.Frame();
    // The first launch's 1 was saved and read again by the restart, and the new service added its
    // own.
    EXPECT_EQ(hearts::LaunchCounter::LaunchCount(), 2);
}

} // namespace
