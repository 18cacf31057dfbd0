/*
 * Runs the save manager against a real file in a temporary folder and mostly judges it by that
 * file's exact text. A test registers objects that hand out JSON records, sets off a write by a
 * save call, a pause or the teardown of the world, then reads the file back or restarts the world
 * to load it. The manager, the settings service and the failure event are reached through static
 * access, so Env resets the services between runs and tests take their event handlers off again.
 * Order matters: a file placed by hand has to be there before the manager first reads, because
 * what it read is kept.
 */
#include "PersistenceTestEnv.h"

#include "core/GameServices.h"
#include "core/ISaveable.h"
#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using hearts::GameplaySettingsManager;
using hearts::SaveManager;
using persistence_test::Env;
using persistence_test::ReadText;
using persistence_test::WriteText;

// A match record small enough to compare byte for byte.
constexpr const char* kMatchRecord =
    R"({"CurrentState":4,"CurrendRoundIndex":3,"PlayersRoundsStatsHistory":[{"Name":"Ann","Position":0,)"
    R"("Rounds":[{"CardsData":[{"Suit":3,"Rank":12}],"HeartsCollected":2,"Score":2,"TotalScore":2,"Marks":0,)"
    R"("QueenOfSpadesCollected":false,"JackDiamondsCollected":false}]}],"RoundData":{"TricksLeft":9,)"
    R"("PrevTrickWinner":1,"IsHeartsBroken":true,"IsShotTheMoon":false,"IsCardsPassed":true}})";

// What the settings service stores when nothing was loaded before. The text is compared byte for
// byte, so the order of the members and the form of the numbers count: a coefficient of 1 has to
// come out as 1.0.
constexpr const char* kSettingsRecord =
    R"({"GameSettings":{"MatchScore":100,"ShootTheMoon":true,"JackOfDiamonds":false,"DifficultyLevel":1,)"
    R"("ConfirmCardSelection":false,"SlowCardAnimation":false,"AnimationSlowCoef":1.0,"AnimationQuickCoef":1.0,)"
    R"("IsFetchedRemoteSettings":false},"SoundSettings":{"isMusicOn":false,"isSoundEffectsOn":true}})";

// The members go in as finished JSON text without outer braces and are not checked, so the same
// helper builds good files and broken ones. For example "a":{"value":1} becomes
// {"data":{"a":{"value":1}}}.
std::string Envelope(const std::string& members) {
    return R"({"data":{)" + members + "}}";
}

// A match controller stand-in: a component that stores a fixed record, changeable by the test.
struct FakeMatch : engine::Component, hearts::ISaveable {
    // An ordered_json keeps members in the order they were parsed. A plain nlohmann::json sorts
    // its keys and would put CurrendRoundIndex before CurrentState, which would break the
    // comparison with kMatchRecord.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(kMatchRecord);
    // The id is fixed, so a second FakeMatch takes the place of the first one in the manager.
    std::string SaveId() const override { return "gamestate_data"; }
    nlohmann::ordered_json Save() override { return record; }
    // Takes nothing from the file; the tests that care about loading ask the manager for the
    // record directly.
    bool LoadSave() override { return false; }
};

// A saveable that is no component: the world does not own it, so it can still be asked for its
// record while the world goes down. The test picks its id, which makes it fit to pose as the
// settings, the match or an unknown record.
struct PlainSaveable : hearts::ISaveable {
    std::string id;
    int value = 0;
    explicit PlainSaveable(std::string i, int v = 0) : id(std::move(i)), value(v) {}
    std::string SaveId() const override { return id; }
    // The nested braces hold one pair that starts with a string, which nlohmann turns into an
    // object: a value of 7 is stored as {"value":7}.
    nlohmann::ordered_json Save() override { return {{"value", value}}; }
    bool LoadSave() override { return false; }
};

struct SaveManagerTest : ::testing::Test {
    std::deque<PlainSaveable> plain; // outlives the world, whose teardown still asks them for records
    // Members die in reverse order: the log capture first, then the world inside env, then the
    // plain saveables.
    Env env;
    engine::LogCapture log;

    // A deque leaves its elements where they are when it grows at the end, so the reference
    // returned here, and the one given to the manager, stay good after later calls. A vector could
    // move them.
    PlainSaveable& Plain(std::string id, int value) { return plain.emplace_back(std::move(id), value); }

    // The component does not register itself, so this does it. The world owns the returned object:
    // after Destroy and a frame, or after Teardown, the pointer must not be used.
    FakeMatch* AddMatch() {
        auto* match = env.world->CreateObject("match")->AddComponent<FakeMatch>();
        SaveManager::Instance()->Register(*match);
        return match;
    }
};

// The settings register before the match, which is why "app_settings" comes first in the expected
// text. Nothing calls Save here; the pause alone has to write the file.
TEST_F(SaveManagerTest, WritesTheEnvelopeExactlyAndReadsItBack) {
    GameplaySettingsManager::Instance(); // registers "app_settings" on first use
    env.Frame();
    AddMatch();
    engine::Application::NotifyPause(true);

    const std::string expected = Envelope(std::string(R"("app_settings":)") + kSettingsRecord +
                                          R"(,"gamestate_data":)" + kMatchRecord);
    EXPECT_EQ(ReadText(env.SavePath()), expected);

    env.Restart();
    // The restart dropped the old manager, so this record can only come from the file. Parsed
    // values are compared here, without regard to member order; the bytes are compared again at
    // the end.
    std::optional<nlohmann::json> match = SaveManager::Instance()->LoadSave("gamestate_data");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(*match, nlohmann::json::parse(kMatchRecord));
    // A run that only reads the file and quits writes the same bytes back.
    GameplaySettingsManager::Instance();
    // In this run nobody registers for the match. Its record was read from the file and has to be
    // carried into the write that the teardown makes, in the same place and with the same bytes.
    env.Restart();
    EXPECT_EQ(ReadText(env.SavePath()), expected);
}

// The settings record is written again only when a value it holds has changed: whatever changed
// between two saves (the player's switches, the remote values the settings follow, the whole record
// replaced) is in the second one, as the record reads at that moment.
TEST_F(SaveManagerTest, ASettingChangedBetweenTwoSavesIsInTheSecondSave) {
    // Stands in for the remote configuration: a key that is absent gives the caller's default, so
    // a remote value takes part only once a change below has put it in the map.
    struct Remote : hearts::IRemoteSettings {
        std::map<std::string, std::string, std::less<>> values;
        std::string GetRemoteConfigValue(std::string_view key, std::string_view def) override {
            // The std::less<> of the map lets find take the string_view as it is, without building
            // a string for the lookup.
            auto it = values.find(key);
            return it == values.end() ? std::string(def) : it->second;
        }
    } remote;
    // Of the services only the remote settings are supplied. The object is declared after remote
    // and so is gone before it.
    hearts::ScopedGameServices services{{nullptr, nullptr, nullptr, &remote, nullptr, nullptr}};
    GameplaySettingsManager* manager = GameplaySettingsManager::Instance();
    // Both helpers fetch the record anew on each call. The last change replaces the whole record,
    // and a reference kept from before it would still name the old nested objects.
    auto game = [&]() -> hearts::HeartsSettings& { return manager->GetSettings().GameSettings(); };
    auto sound = [&]() -> hearts::SoundSettings& { return manager->GetSettings().SoundSettings(); };
    // The changes add up: none is undone before the next, and each has to alter the stored text by
    // itself. Their order matters for the confirmation and slow motion switches, which are first
    // changed from the remote side, then by the player once the remote values count as taken over.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"match score", [&] { game().SetMatchScore(150); }},
        {"shoot the moon", [&] { game().SetShootTheMoon(false); }},
        {"jack of diamonds", [&] { game().SetJackOfDiamonds(true); }},
        {"computer level", [&] { game().SetDifficultyLevel(hearts::DifficultyLevel::Hard); }},
        {"remote confirmation", [&] { remote.values["card_confirmation"] = "1"; }},
        {"remote slow motion", [&] { remote.values["slow_card_animation"] = "1"; }},
        {"remote values taken over", [&] { hearts::HeartsSettings::SetIsFetchedRemoteSettings(true); }},
        {"player's confirmation", [&] { game().SetConfirmCardSelection(true); }},
        {"player's slow motion", [&] { game().SetSlowCardAnimation(true); }},
        {"slow coefficient", [&] { remote.values["animation_slow_coef"] = "2.5"; }},
        {"quick coefficient", [&] { remote.values["animation_quick_coef"] = "0.5"; }},
        {"music", [&] { sound().isMusicOn = true; }},
        {"sound effects", [&] { sound().isSoundEffectsOn = false; }},
        {"record replaced", [&] { manager->settings = GameplaySettingsManager::Settings::SceneDefaults(); }},
    };
    // Gives the first pass of the loop a file to compare with.
    ASSERT_TRUE(SaveManager::Instance()->Save());
    for (const auto& [what, change] : changes) {
        const std::string before = ReadText(env.SavePath());
        change();
        ASSERT_TRUE(SaveManager::Instance()->Save());
        const std::string after = ReadText(env.SavePath());
        // Different text shows that the change was noticed and not skipped as already saved. The
        // next check then holds the file against a record built at this moment, so a stale value
        // in another member would be found too.
        EXPECT_NE(after, before) << what;
        EXPECT_EQ(after, Envelope(R"("app_settings":)" + engine::Json::dump(manager->Save()))) << what;
    }
}

// The second and third saveable share an id. Three registrations therefore leave two ids, and the
// file holds the value 3 of the later one, not the 2 of the one it replaced.
TEST_F(SaveManagerTest, ReplacingARegistrationMovesItToTheEnd) {
    SaveManager* saves = SaveManager::Instance();
    PlainSaveable& a = Plain("app_settings", 1);
    PlainSaveable& b = Plain("gamestate_data", 2);
    PlainSaveable& c = Plain("gamestate_data", 3);
    saves->Register(a);
    saves->Register(b);
    saves->Register(c);
    EXPECT_EQ(saves->RegisteredIds(), (std::vector<std::string>{"app_settings", "gamestate_data"}));
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(ReadText(env.SavePath()),
              Envelope(R"("app_settings":{"value":1},"gamestate_data":{"value":3})"));
}

TEST_F(SaveManagerTest, WritesAtPauseOnlyAndOnDestruction) {
    PlainSaveable& a = Plain("a", 1);
    SaveManager::Instance()->Register(a);
    engine::Application::NotifyPause(true);
    ASSERT_TRUE(std::filesystem::exists(env.SavePath()));
    // With the file gone, a write on resume would show itself by making it again.
    std::filesystem::remove(env.SavePath());
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(std::filesystem::exists(env.SavePath()));

    // No save follows this change, so the 7 reaches the file only if the teardown asks for the
    // record once more instead of storing what the pause wrote.
    a.value = 7;
    // Torn down by hand, because the folder and its file must still be there to read the result.
    env.world->Teardown();
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("a":{"value":7})"));
}

// The spelling differs at three levels: the envelope's "DATA", the record ids and the members
// inside the settings.
TEST_F(SaveManagerTest, KeysAreReadWithoutRegardToCase) {
    WriteText(env.SavePath(),
              R"({"DATA":{"GameState_Data":{"x":1},"APP_SETTINGS":{"gamesettings":{"matchscore":150},)"
              R"("soundsettings":{"ISMUSICON":true,"issoundeffectson":false}}}})");
    // An empty optional is unequal to any value, so this comparison also fails when the record is
    // not found.
    EXPECT_EQ(SaveManager::Instance()->LoadSave("gamestate_data"), nlohmann::json::parse(R"({"x":1})"));
    GameplaySettingsManager::Settings& settings = GameplaySettingsManager::Instance()->GetSettings();
    // The three stored values differ from the first ones (100, music off, effects on), so a member
    // that was missed would be seen.
    EXPECT_EQ(settings.GameSettings().MatchScore(), 150);
    EXPECT_TRUE(settings.SoundSettings().isMusicOn);
    EXPECT_FALSE(settings.SoundSettings().isSoundEffectsOn);
}

// A fresh start: the settings and the match both ask for their records; the missing file is told once.
TEST_F(SaveManagerTest, AMissingFileIsLoggedOnce) {
    EXPECT_FALSE(SaveManager::Instance()->LoadSave("gamestate_data").has_value());
    GameplaySettingsManager::Instance()->GetSettings();
    EXPECT_FALSE(SaveManager::Instance()->LoadSave("gamestate_data").has_value());
    // Counts the lines with this text and not the whole log, so other messages do not matter.
    // Three requests from two askers have to leave one line.
    int lines = 0;
    for (const auto& entry : log.entries()) {
        lines += entry.text.find("No save file") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// The absent match and the unknown "other" record must not spoil the rest: the match score is the
// stored 50, not the first value 100.
TEST_F(SaveManagerTest, AFileWithoutAMatchStillGivesTheSettings) {
    WriteText(env.SavePath(),
              Envelope(R"("app_settings":{"GameSettings":{"MatchScore":50}},"other":{"z":1})"));
    EXPECT_FALSE(SaveManager::Instance()->LoadSave("gamestate_data").has_value());
    EXPECT_EQ(GameplaySettingsManager::Instance()->GetSettings().GameSettings().MatchScore(), 50);
}

// Whole files that must read as "nothing stored".
struct HostileFile {
    const char* name;
    // A std::string carries its own length, which the binary case needs: it begins with a zero
    // byte, where a C string would end.
    std::string text;
};

// Reserves the full size once, since the text gets long: 200000 times the five characters of {"a":
// make a million bytes. With n at zero the result is empty.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

std::vector<HostileFile> HostileFiles() {
    // A valid file to spoil: cut in half its objects stay open, and wrapped in brackets it still
    // parses but is no longer an object at the top.
    const std::string good = Envelope(std::string(R"("gamestate_data":)") + kMatchRecord);
    // The cases go from text that does not parse, through valid JSON of the wrong shape, to
    // records of the wrong type and sheer size. The closed deep nesting and the huge file are well
    // formed, so depth (100000 arrays) and length (a name of 2097152 characters) are the reason to
    // refuse them. The number 1e999999 is beyond what a double can hold.
    return {
        {"empty", ""},
        {"whitespace", "  \n\t "},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not json", "save me"},
        {"binary", std::string("\x00\xff\xfe{\x01", 5)},
        {"invalid utf8 in a string", "{\"data\":{\"gamestate_data\":{\"Name\":\"\xc3\x28\"}}}"},
        {"top level array", "[" + good + "]"},
        {"top level string", "\"data\""},
        {"data is an array", R"({"data":[1,2,3]})"},
        {"data is null", R"({"data":null})"},
        {"no data member", R"({"gamestate_data":{"CurrentState":4}})"},
        {"record is a number", Envelope(R"("gamestate_data":5,"app_settings":"x")")},
        {"record is an array", Envelope(R"("gamestate_data":[],"app_settings":[true])")},
        {"record is null", Envelope(R"("gamestate_data":null,"app_settings":null)")},
        {"deep nesting",
         Envelope(R"("gamestate_data":{"a":)" + Repeat("[", 100000) + Repeat("]", 100000) + "}")},
        {"deep nesting unclosed", Repeat("{\"a\":", 200000)},
        {"huge file", Envelope(R"("gamestate_data":{"Name":")" + std::string(2u << 20, 'x') + "\"}")},
        {"huge numbers",
         Envelope(R"("gamestate_data":1e999999,"app_settings":123456789012345678901234567890)")},
    };
}

TEST_F(SaveManagerTest, HostileFilesReadAsNothingAndAreReplacedByTheNextWrite) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.name);
        // The restart has to come before the file is written: tearing down the old world saves,
        // and would put a good file over the one under test. It also gives a new manager, as the
        // old one would answer from what it had read.
        env.Restart();
        // Drops the lines of the previous case and of the restart, so the counts below belong to
        // this file.
        log.clear();
        WriteText(env.SavePath(), file.text);

        EXPECT_FALSE(SaveManager::Instance()->LoadSave("gamestate_data").has_value());
        // The settings keep the game's first values.
        GameplaySettingsManager::Settings& settings = GameplaySettingsManager::Instance()->GetSettings();
        EXPECT_EQ(settings.GameSettings().MatchScore(), 100);
        EXPECT_TRUE(settings.SoundSettings().isSoundEffectsOn);
        EXPECT_FALSE(log.entries().empty()); // says why
        EXPECT_LE(log.warnings(), 2);        // the file, or each record of the wrong type

        // The settings registered when they were fetched above, so this save has a record to write
        // and must replace the bad file with one that parses.
        ASSERT_TRUE(SaveManager::Instance()->Save());
        std::string why;
        std::optional<nlohmann::json> data = SaveManager::ParseEnvelope(ReadText(env.SavePath()), why);
        ASSERT_TRUE(data.has_value()) << why;
        EXPECT_TRUE(engine::Json::findKey(*data, "app_settings")->is_object());
    }
}

// Something exists at the path, so this is told as unreadable and not as missing. The save fails
// as well, since a file cannot be renamed over a folder.
TEST_F(SaveManagerTest, AFolderInPlaceOfTheFileReadsAsNothing) {
    std::filesystem::create_directory(env.SavePath());
    EXPECT_FALSE(SaveManager::Instance()->LoadSave("gamestate_data").has_value());
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_FALSE(SaveManager::Instance()->Save()); // reported, not pretended
}

TEST_F(SaveManagerTest, AFailedWriteLeavesThePreviousFileWhole) {
    PlainSaveable& a = Plain("a", 1);
    SaveManager::Instance()->Register(a);
    ASSERT_TRUE(SaveManager::Instance()->Save());
    const std::string before = ReadText(env.SavePath());
    // The new value must not show up in the file in any of the four rounds; the file keeps the 1
    // from the save above.
    a.value = 2;
    for (engine::AtomicWriteStep step :
         {engine::AtomicWriteStep::OpenTemporary, engine::AtomicWriteStep::Write,
          engine::AtomicWriteStep::Sync, engine::AtomicWriteStep::Rename}) {
        // Fails the one step whose turn it is. The fault ends with the round, so two of them are
        // not active together.
        engine::ScopedAtomicWriteFault fault([step](engine::AtomicWriteStep s) { return s == step; });
        EXPECT_FALSE(SaveManager::Instance()->Save());
        EXPECT_EQ(ReadText(env.SavePath()), before);
    }
    // Looks through the folder after all four failures: a write that breaks off, at whichever
    // step, has to remove its temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(env.folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind";
    }
}

// The hand is set after registering, so the 5 in the file shows that the manager asked the
// component for its record later, before it was released, and kept the answer. The next match with
// the same id then takes over with its own record.
TEST_F(SaveManagerTest, RecordOfAGoneSaveableIsKeptUntilANewOneRegisters) {
    FakeMatch* match = AddMatch();
    match->record = {{"hand", 5}};
    env.world->Destroy(&match->GetObject());
    env.Frame(); // released: the manager must not touch it any more
    engine::Application::NotifyPause(true);
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("gamestate_data":{"hand":5})"));

    FakeMatch* next = AddMatch();
    next->record = {{"hand", 1}};
    EXPECT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("gamestate_data":{"hand":1})"));
}

// The record changes after the last frame and nobody saves. The manager and the match go down in
// the same teardown, so the match has to be asked while it is still alive.
TEST_F(SaveManagerTest, TeardownStoresTheLatestRecordOfSaveablesDyingWithIt) {
    FakeMatch* match = AddMatch();
    env.Frame();
    match->record = {{"hand", 9}};
    env.world->Teardown();
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("gamestate_data":{"hand":9})"));
}

// The unowned record follows the registered one in the file and keeps its member order, although
// it has been parsed and written again in between.
TEST_F(SaveManagerTest, RecordsNobodyRegisteredForAreWrittenBack) {
    WriteText(env.SavePath(), Envelope(std::string(R"("gamestate_data":)") + kMatchRecord));
    PlainSaveable& a = Plain("app_settings", 1);
    SaveManager::Instance()->Register(a);
    ASSERT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadText(env.SavePath()),
              Envelope(std::string(R"("app_settings":{"value":1},"gamestate_data":)") + kMatchRecord));
}

TEST_F(SaveManagerTest, ACopyThatRemovesItselfDoesNotWipeTheFile) {
    PlainSaveable& a = Plain("a", 1);
    SaveManager::Instance()->Register(a);
    ASSERT_TRUE(SaveManager::Instance()->Save());
    const std::string before = ReadText(env.SavePath());
    // Nobody has registered with the copy. If it wrote on its way out as the real manager does,
    // the record of "a" would be lost from the file.
    env.world->CreateObject("copy")->AddComponent<SaveManager>(); // a copy placed in a reloaded scene
    env.Frame();
    EXPECT_EQ(ReadText(env.SavePath()), before);
}

TEST_F(SaveManagerTest, TheFileIsReadOnceAndDeletingItForgetsIt) {
    WriteText(env.SavePath(), Envelope(R"("gamestate_data":{"x":1})"));
    SaveManager* saves = SaveManager::Instance();
    ASSERT_TRUE(saves->LoadSave("gamestate_data").has_value());
    // Changed behind the manager's back: the answer has to stay 1, as the file is not read a
    // second time.
    WriteText(env.SavePath(), Envelope(R"("gamestate_data":{"x":2})"));
    EXPECT_EQ(saves->LoadSave("gamestate_data"), nlohmann::json::parse(R"({"x":1})")); // cached

    // Deleting has to drop the cached record along with the file, or the next LoadSave would still
    // give the 1. The second delete finds nothing and just logs it.
    SaveManager::DeleteSaveData();
    EXPECT_FALSE(SaveManager::IsExistSave());
    EXPECT_FALSE(saves->LoadSave("gamestate_data").has_value());
    SaveManager::DeleteSaveData();
    EXPECT_TRUE(log.contains("There is no save file."));
}

} // namespace

TEST_F(SaveManagerTest, AFailedSaveDuringPlayIsToldInTheFrameAfterItsWriteWithoutWaitingForTheNextSave) {
    SaveManager* saves = SaveManager::Instance();
    PlainSaveable& a = Plain("a", 1);
    saves->Register(a);
    ASSERT_TRUE(saves->Save());
    int told = 0;
    // The event is static and the handler refers to a local variable, so it has to be removed
    // before the test returns.
    const auto id = SaveManager::saveFailedEvent.Add([&told] { ++told; });
    engine::ScopedAtomicWriteFault full(
        [](engine::AtomicWriteStep s) { return s == engine::AtomicWriteStep::Write; });
    a.value = 2;
    saves->SaveSoon(); // the end of a trick; no save follows
    // Frames go on while the writer works (a bound only a broken save manager reaches).
    for (int i = 0; i < 10000 && told == 0; ++i) {
        // The failure is told from within a frame, so frames have to run for it to arrive. The
        // sleep leaves the writer time; 10000 passes of at least a millisecond give it ten seconds
        // or more.
        env.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(told, 1);
    // Still the value of the first save; the failed write of 2 left the file as it was.
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("a":{"value":1})"));
    SaveManager::saveFailedEvent.Remove(id);
}

TEST_F(SaveManagerTest, SaveSoonWritesOnItsOwnThreadAndAFailedWriteKeepsTheOldFileAndIsToldOnce) {
    SaveManager* saves = SaveManager::Instance();
    PlainSaveable& a = Plain("a", 1);
    saves->Register(a);
    saves->SaveSoon();
    ASSERT_TRUE(saves->Save()); // waits for the write still queued as well
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("a":{"value":1})"));

    // Counts notices, not failures. Two rounds of a queued write and a direct save fail below, and
    // together they may tell the player once.
    int told = 0;
    const auto id = SaveManager::saveFailedEvent.Add([&told] { ++told; });
    {
        // The disk is full.
        engine::ScopedAtomicWriteFault full(
            [](engine::AtomicWriteStep s) { return s == engine::AtomicWriteStep::Write; });
        a.value = 2;
        saves->SaveSoon();
        EXPECT_FALSE(saves->Save());
        a.value = 3;
        saves->SaveSoon();
        EXPECT_FALSE(saves->Save());
    }
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("a":{"value":1})")); // the old file, whole
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.contains("save.json"));
    EXPECT_GE(log.errors(), 2);
    // The fault ended with the block above, so this write goes through, and a success adds no
    // further notice.
    a.value = 4;
    EXPECT_TRUE(saves->Save());
    EXPECT_EQ(ReadText(env.SavePath()), Envelope(R"("a":{"value":4})"));
    EXPECT_EQ(told, 1);
    SaveManager::saveFailedEvent.Remove(id);
}
