/*
 * Checks the preference store from setting typed values to reading them back from its JSON file.
 * Values are held in memory and written by Save or by the destructor, which is why many tests
 * close a store in an inner block before they look at the file. Loading happens in the
 * constructor, so a LogCapture has to exist before the store to see its warnings. Unusable files
 * must not stop the program: the store starts empty and, where the file is a regular one, moves it
 * aside. The last tests cover stores without a file and the process-wide active store.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include "common/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

using engine::AtomicWriteStep;
using engine::Log;
using engine::LogCapture;
using engine::PreferenceStore;
using engine::ScopedAtomicWriteFault;
using engine::ScopedPreferenceStore;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;
using testing::ElementsAre;

namespace {

class PlatformPrefsTest : public testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }

    TempFolder folder;
    // Members are initialised in declaration order, so this has to stay below folder, which it
    // uses.
    std::filesystem::path file = folder / "prefs.json";
};

TEST_F(PlatformPrefsTest, ValuesAndTheirTypesSurviveReopening) {
    {
        PreferenceStore prefs(file);
        prefs.SetInt("launch_count", 3);
        prefs.SetInt("best_game_score", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        // Keys are ordered by byte value, so the capital S puts this one ahead of the lower-case
        // keys in the file text expected below.
        prefs.SetString("South_name", "Zoë \"the\" \n Ace");
        prefs.SetString("empty", "");
        EXPECT_TRUE(prefs.Save());
    }
    LogCapture capture;
    PreferenceStore prefs(file);
    // Loading a good file logs nothing at all, not even an info line.
    EXPECT_EQ(capture.entries().size(), 0u);
    EXPECT_EQ(prefs.Count(), 7u);
    EXPECT_EQ(prefs.GetInt("launch_count"), 3);
    EXPECT_EQ(prefs.GetInt("best_game_score"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    // Exact comparison is intended: the short text 0.1 in the file must read back as the same
    // float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetString("South_name"), "Zoë \"the\" \n Ace");
    // GetString also returns an empty string for a missing key, so HasKey is what shows that the
    // empty value was stored.
    EXPECT_TRUE(prefs.HasKey("empty"));

    // A float that happens to be whole is still a float, and an int is not a string.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    // The store is stricter than Json::read, which accepts an integer for a float: here the stored
    // type must match, or the default is returned.
    EXPECT_EQ(prefs.GetFloat("launch_count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("launch_count", "dflt"), "dflt");
    EXPECT_EQ(prefs.GetInt("South_name", 9), 9);
    EXPECT_EQ(prefs.GetInt("absent", 5), 5);
    EXPECT_EQ(prefs.GetString("absent"), "");

    // The file is plain, compact JSON in key order.
    EXPECT_EQ(ReadText(file), R"({"South_name":"Zoë \"the\" \n Ace","best_game_score":-2147483648,)"
                              R"("empty":"","launch_count":3,"max":2147483647,"volume":0.1,"whole":2.0})");
}

TEST_F(PlatformPrefsTest, SetReplacesTheTypeAndDeleteIsKept) {
    {
        PreferenceStore prefs(file);
        prefs.SetInt("k", 1);
        // A key has one value, whatever its type. The string replaces the integer, so asking for
        // an int afterwards gives the default.
        prefs.SetString("k", "now text");
        prefs.SetInt("gone", 1);
        prefs.SetInt("stay", 2);
        prefs.DeleteKey("gone");
        // Deleting a key that does not exist does nothing and is not an error.
        prefs.DeleteKey("never there");
    } // the destructor saves
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetString("k"), "now text");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetInt("stay"), 2);

    prefs.DeleteAll();
    EXPECT_EQ(prefs.Count(), 0u);
    ASSERT_TRUE(prefs.Save());
    // An emptied store writes an empty object and does not remove the file. This also keeps the
    // file loadable, since a file of zero length counts as damaged.
    EXPECT_EQ(ReadText(file), "{}");
}

TEST_F(PlatformPrefsTest, WritesOnlyWhenSomethingChanged) {
    PreferenceStore prefs(file);
    // A new store whose file does not exist yet has nothing to save.
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2); // coalesced: one write for both
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(file)); // nothing written before Save
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());

    // With no change (setting a value it already has counts as none) Save does not touch the file.
    std::filesystem::remove(file);
    prefs.SetInt("a", 1);
    prefs.SetFloat("none", NAN); // refused, see below
    // The file was removed above to expose a needless write: any write would bring it back. Save
    // still returns true, because having nothing to do is not a failure.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(file));

    prefs.SetInt("a", 3);
    ASSERT_TRUE(prefs.Save());
    // The whole store is written each time, so the unchanged "b" returns along with the new value
    // of "a".
    EXPECT_EQ(ReadText(file), R"({"a":3,"b":2})");
}

TEST_F(PlatformPrefsTest, NonFiniteFloatsAreRefusedWithAWarning) {
    PreferenceStore prefs(file);
    prefs.SetFloat("x", 1.5f);
    LogCapture capture;
    prefs.SetFloat("x", INFINITY);
    prefs.SetFloat("y", NAN);
    EXPECT_EQ(capture.warnings(), 2);
    // A refused value leaves the earlier one in place, and it does not create a key that was
    // absent.
    EXPECT_EQ(prefs.GetFloat("x"), 1.5f);
    EXPECT_FALSE(prefs.HasKey("y"));
}

struct DamagedCase {
    const char* name;
    // A std::string and not a C string, because one case contains a zero byte.
    std::string contents;
    // GoogleTest finds this by argument-dependent lookup and prints the short name in place of the
    // raw contents.
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class PlatformPrefsDamagedTest : public PlatformPrefsTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(PlatformPrefsDamagedTest, IsKeptAsideAndTheStoreStartsEmptyWithOneWarning) {
    const std::filesystem::path aside = folder / "prefs.json.damaged";
    // An earlier damaged file already occupies the name, so moving the new one aside has to
    // replace it.
    WriteText(aside, "an older damaged file");
    WriteText(file, GetParam().contents);
    {
        LogCapture capture;
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_EQ(capture.warnings(), 1);
        EXPECT_EQ(capture.entries().size(), 1u);
        EXPECT_TRUE(capture.contains("prefs.json.damaged"));

        // Only the latest damaged file is kept, byte for byte.
        EXPECT_EQ(ReadText(aside), GetParam().contents);
        // The damaged file is moved, not copied, so the next start does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(file));
        prefs.SetInt("launch_count", 1);
        ASSERT_TRUE(prefs.Save());
    }
    LogCapture capture;
    PreferenceStore prefs(file);
    // The second start is silent: the saved file is good, and the old damaged copy next to it is
    // not a reason to warn.
    EXPECT_EQ(capture.warnings(), 0);
    EXPECT_EQ(ReadText(file), R"({"launch_count":1})");
    EXPECT_EQ(ReadText(aside), GetParam().contents);
}

// Array, Scalar and Null are valid JSON but not objects, so parsing alone does not decide. TooDeep
// is well formed as well, with one object around 100 arrays, 101 levels in all.
INSTANTIATE_TEST_SUITE_P(
    Files, PlatformPrefsDamagedTest,
    testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Torn", "{\"launch_count\":3,\"South_na"},
                    DamagedCase{"NotJson", "launch_count=3"}, DamagedCase{"Array", "[1,2,3]"},
                    DamagedCase{"Scalar", "42"}, DamagedCase{"Null", "null"},
                    DamagedCase{"Binary", std::string("\0\x01\xff{", 4)},
                    DamagedCase{"TooDeep", "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformPrefsTest, AFileBeyondTheSizeCapIsNotReadButKeptAside) {
    // Well-formed, but far larger than any file the game writes.
    const std::string huge = "{\"x\":\"" + std::string(PreferenceStore::kMaxFileBytes, 'a') + "\"}";
    // The wrapping adds 8 characters to the value, so the file is 8 bytes over the cap.
    WriteText(file, huge);
    {
        LogCapture capture;
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_EQ(capture.warnings(), 1);
        prefs.SetString("West_name", "Bo");
    }
    EXPECT_EQ(ReadText(file), R"({"West_name":"Bo"})");
    // The full size shows that the file was moved whole, although the store refused to read it.
    EXPECT_EQ(std::filesystem::file_size(folder / "prefs.json.damaged"), huge.size());
}

TEST_F(PlatformPrefsTest, AFileThatIsNotRegularIsNeitherWaitedOnNorKeptAside) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    {
        LogCapture capture;
        PreferenceStore prefs(file); // a FIFO with no writer: opening it must not wait
        EXPECT_EQ(prefs.Count(), 0u);
        // Unlike a damaged file, this gives a warning without a copy set aside, as a FIFO has no
        // contents worth keeping.
        EXPECT_EQ(capture.warnings(), 1);
        prefs.SetString("West_name", "Bo");
    }
    EXPECT_EQ(ReadText(file), R"({"West_name":"Bo"})"); // replaced by a regular file
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged"));
}

TEST_F(PlatformPrefsTest, EntriesOfOtherTypesAreSkippedWithOneWarning) {
    WriteText(file, R"({"i":1,"f":1.5,"s":"x","b":true,"a":[1],"o":{},"n":null,"big":99999999999,)"
                    R"("fbig":1e300})");
    LogCapture capture;
    PreferenceStore prefs(file);
    EXPECT_EQ(capture.warnings(), 1);
    // Six entries are skipped and counted in a single line: the boolean, the array, the object,
    // the null, 99999999999, which exceeds INT_MAX, and 1e300, which exceeds the float range. That
    // leaves the three below.
    EXPECT_TRUE(capture.contains("6"));
    EXPECT_EQ(prefs.Count(), 3u);
    EXPECT_EQ(prefs.GetInt("i"), 1);
    EXPECT_EQ(prefs.GetFloat("f"), 1.5f);
    EXPECT_EQ(prefs.GetString("s"), "x");
}

TEST_F(PlatformPrefsTest, FailedWriteKeepsTheOldFileAndIsRetriedAfterTheNextChange) {
    {
        PreferenceStore prefs(file);
        prefs.SetInt("games_played", 4);
    }
    // Taken after the first store has been destroyed, since its destructor is what wrote the file.
    const std::string before = ReadText(file);

    PreferenceStore prefs(file);
    LogCapture capture;
    {
        ScopedAtomicWriteFault fault([](AtomicWriteStep step) { return step == AtomicWriteStep::Write; });
        prefs.SetInt("games_played", 5);
        EXPECT_FALSE(prefs.Save());
        // This call returns false without a new attempt, so the error count stays at 1. Trying
        // again each time would fill the log while a disk stays full.
        EXPECT_FALSE(prefs.Save()); // the same content is not tried again every frame
        EXPECT_EQ(capture.errors(), 1);
        EXPECT_EQ(ReadText(file), before);
        EXPECT_THAT(folder.entries(), ElementsAre("prefs.json"));
        // The refused retry does not mean the change is forgotten: it stays pending in memory.
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }
    // A real change is what lets Save try again, and the file then receives the earlier value 5
    // together with this one.
    prefs.SetInt("games_won", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ReadText(file), R"({"games_played":5,"games_won":1})");
}

TEST_F(PlatformPrefsTest, DestructorRetriesAWriteThatFailedBefore) {
    {
        PreferenceStore prefs(file);
        {
            // The fault ends before the store does, so the destructor can write normally. It tries
            // once more even though the content is the same as in the failed Save.
            ScopedAtomicWriteFault fault([](AtomicWriteStep) { return true; });
            prefs.SetInt("a", 1);
            EXPECT_FALSE(prefs.Save());
        }
    }
    EXPECT_EQ(ReadText(file), R"({"a":1})");
}

TEST_F(PlatformPrefsTest, InMemoryStoreNeverTouchesTheDisk) {
    PreferenceStore prefs;
    prefs.SetInt("a", 1);
    // Saving without a file path counts as success, so callers need no special case for an
    // in-memory store.
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.FilePath().empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(PlatformPrefsTest, ScopedStoreIsActiveForItsLifetime) {
    // The store that is active before any scope begins. Its address is compared at the end to show
    // that the scopes restored it.
    PreferenceStore& fallback = PreferenceStore::active();
    {
        ScopedPreferenceStore outer(file);
        EXPECT_EQ(&PreferenceStore::active(), &outer.store());
        PreferenceStore::active().SetInt("launch_count", 2);
        {
            ScopedPreferenceStore inner; // in memory
            EXPECT_EQ(&PreferenceStore::active(), &inner.store());
            // The inner store hides the outer one completely: a missing key is not looked up
            // there.
            EXPECT_FALSE(PreferenceStore::active().HasKey("launch_count"));
        }
        EXPECT_EQ(PreferenceStore::active().GetInt("launch_count"), 2);

        PreferenceStore borrowed;
        {
            // This form uses a store owned by the caller, which has to outlive the scope. The
            // other forms above own theirs.
            ScopedPreferenceStore use(borrowed);
            EXPECT_EQ(&PreferenceStore::active(), &borrowed);
        }
        EXPECT_EQ(&PreferenceStore::active(), &outer.store());
    }
    EXPECT_EQ(&PreferenceStore::active(), &fallback);
    // The outer scope destroyed its store, which saved the value, so a new store on the same file
    // can read it.
    EXPECT_EQ(PreferenceStore(file).GetInt("launch_count"), 2);

    // A store destroyed while active stops being active instead of dangling.
    {
        PreferenceStore temporary;
        // Set directly, without a scope object to restore anything, so the store's own destructor
        // has to withdraw it.
        PreferenceStore::setActive(&temporary);
    }
    EXPECT_EQ(&PreferenceStore::active(), &fallback);
}

} // namespace
