/*
 * Checks how the data folder is chosen and when it is created. An explicitly set folder wins;
 * otherwise the path comes from XDG_DATA_HOME or the home folder, with the app name at the end.
 * Environment variables, the app name and the chosen folder are process-wide, so scope objects or
 * explicit resets undo each change. Asking for the path or for a file in it is what creates the
 * folder, so the order of the checks matters.
 */
#include "engine/DataFolder.h"
#include "engine/Log.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::DataFolder;
using engine::ScopedDataFolder;
using test_support::TempFolder;

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty string sets it to empty. The old value is
    // copied because the pointer from getenv may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive the object. The string literals used here
    // do.
    const char* name_;
    // Empty when the variable did not exist before, so the destructor can tell that apart from a
    // variable set to an empty string.
    std::optional<std::string> old_;
};

TEST(PlatformDataFolderTest, DefaultFollowsXdgDataHomeElseHome) {
    ScopedEnv home("HOME", "/home/tester");
    // The folder is named by the app; until it says, after the program.
    EXPECT_EQ(DataFolder::appName(), program_invocation_short_name);
    DataFolder::setAppName("some-game");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::defaultPath(), "/data/xdg/some-game");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path"); // not absolute: ignored
        EXPECT_EQ(DataFolder::defaultPath(), "/home/tester/.local/share/some-game");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DataFolder::defaultPath(), "/home/tester/.local/share/some-game");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::defaultPath(), "/home/tester/.local/share/some-game");
    // This is a second guard on HOME. Locals are destroyed in reverse order, so it restores
    // "/home/tester" first and the outer guard then restores the real value.
    ScopedEnv noHome("HOME", nullptr); // from the password database then
    EXPECT_FALSE(DataFolder::defaultPath().empty());
    DataFolder::setAppName("");
}

TEST(PlatformDataFolderTest, ChosenFolderIsCreatedOnDemandAndRestored) {
    TempFolder temp;
    DataFolder::setAppName("some-game");
    {
        // The temporary path lives until the end of this statement, which is long enough because
        // setenv copies the text.
        ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
        EXPECT_FALSE(DataFolder::isSet());
        EXPECT_EQ(DataFolder::path(), temp / "xdg" / "some-game");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "some-game"));

        auto chosen = temp / "given" / "deeper";
        {
            ScopedDataFolder scope(chosen);
            EXPECT_TRUE(DataFolder::isSet());
            EXPECT_FALSE(std::filesystem::exists(chosen)); // not before it is asked for
            // Asking for a file creates the chosen folder, missing parents included, but not the
            // file itself.
            EXPECT_EQ(DataFolder::file("prefs.json"), chosen / "prefs.json");
            EXPECT_TRUE(std::filesystem::is_directory(chosen));
        }
        EXPECT_FALSE(DataFolder::isSet());
        EXPECT_EQ(DataFolder::path(), temp / "xdg" / "some-game");
    }
    DataFolder::setAppName("");
}

TEST(PlatformDataFolderTest, FolderThatCannotBeMadeIsLoggedAndStillReported) {
    TempFolder temp;
    // A path cannot continue below a regular file, so creating the folder fails whatever
    // permissions the test runs with.
    test_support::WriteText(temp / "file", "x"); // a file stands in the way
    engine::Log::setEcho(false);
    engine::LogCapture capture;
    ScopedDataFolder scope(temp / "file" / "sub");
    EXPECT_EQ(DataFolder::path(), temp / "file" / "sub");
    EXPECT_EQ(DataFolder::path(), temp / "file" / "sub");
    engine::Log::setEcho(true);
    EXPECT_EQ(capture.warnings(), 1); // once, not on every call
}

} // namespace
