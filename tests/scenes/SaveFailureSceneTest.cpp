// A save that fails during play (the disk fills up, the folder turns read-only): the game goes on, the
// save file keeps its last whole contents, the player is told once by a notice that soon goes away
// and leaves South's cards and the table's buttons free, and the debug log says why. The failure is
// made where the system refuses it, at the write of the file's bytes; South is played by the game's
// own autoplay, which taps the screen as a finger does. With HEARTS_SCREENSHOT_DIR set the test also
// writes a picture of the notice on each screen.

#include "GameSceneFixture.h"
#include "ScreenRect.h"

#include "core/Hand.h"
#include "core/Human.h"
#include "engine/AtomicFile.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace hearts;
using scenetest::Overlap;
using scenetest::ScreenRect;
using test_support::ReadText;
namespace fs = std::filesystem;

// The debug log written to a file of the test's folder while it lives.
struct DebugLogFile {
    explicit DebugLogFile(const fs::path& file) : path(file) { opened = engine::Log::openFile(file); }
    ~DebugLogFile() { engine::Log::closeFile(); }
    fs::path path;
    bool opened = false;
};

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

struct ScreenCase {
    const char* name;
    const char* design; // the game scene
    engine::Screen screen;
};

// Test listings show the screen by name.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailureScene : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SaveFailureScene, KeepsTheOldFileTellsOnceAndLeavesTheCardsFree) {
    hearts::scenetest::GameSceneFixture f(GetParam().screen, /*autoplay=*/true, GetParam().design,
                                          /*launchCount=*/2);
    const fs::path save = f.folder.path() / "save.json";
    engine::Log::setEcho(false);
    DebugLogFile debugLog(f.folder.path() / "debug.log");
    ASSERT_TRUE(debugLog.opened);
    Human* south = f.world.FindObjectOfType<Human>();
    ASSERT_NE(south, nullptr);

    // Play until the match has been saved at the end of a trick.
    const double step = 1.0 / 60.0;
    auto saved = [&] { return ReadText(save).find("\"gamestate_data\":{") != std::string::npos; };
    for (int i = 0; i < 60 * 60 && !saved(); ++i) {
        f.world.Frame(step);
    }
    // Saves during play are spaced out in real time, and a minute of play can take less than the
    // spacing: the latest one is then still waiting on the writer's thread.
    for (int i = 0; i < 500 && !saved(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    ASSERT_TRUE(saved());
    SaveManager* saves = SaveManager::Instance();
    ASSERT_TRUE(saves->Save()); // and nothing is still being written
    const std::string old = ReadText(save);

    engine::Object* notice = f.world.FindObject("Canvas/Panels/SafeArea/SaveFailedNotice");
    ASSERT_NE(notice, nullptr);
    engine::Object* card = notice->Find("Card");
    ASSERT_NE(card, nullptr);
    engine::Object* buttons = f.world.FindObject("Canvas/Panels/SafeArea/TableButtons");
    ASSERT_NE(buttons, nullptr);
    // What the notice must leave free: South's cards and the table's buttons.
    auto coversSomething = [&] {
        const engine::Rect over = ScreenRect(*card);
        for (int i = 0; i < south->hand->Size(); ++i) {
            if (Overlap(over, ScreenRect(south->hand->Get(i)->GetObject()))) {
                return true;
            }
        }
        for (engine::Object* button : buttons->Children()) {
            if (button->ActiveInHierarchy() && Overlap(over, ScreenRect(*button))) {
                return true;
            }
        }
        return false;
    };
    int showings = 0;
    double shownSeconds = 0;
    double coveringSeconds = 0;
    bool wasShown = false;
    {
        // From now on the disk takes no more bytes.
        engine::ScopedAtomicWriteFault full(
            [](engine::AtomicWriteStep s) { return s == engine::AtomicWriteStep::Write; });
        const char* dir = std::getenv("HEARTS_SCREENSHOT_DIR");
        std::unique_ptr<engine::SdlPlatform> platform;
        if (dir && *dir) {
            platform = engine::SdlPlatform::Create({.offscreen = true, .audio = false});
        }
        bool pictured = false;
        for (int i = 0; i < 40 * 60; ++i) {
            f.world.Frame(step);
            // Saves during play are spaced out in real time: the frames take some, as they do in a
            // window, so the writer tries several writes in these 40 seconds of play.
            std::this_thread::sleep_for(std::chrono::microseconds{500});
            const bool shown = notice->ActiveInHierarchy();
            showings += shown && !wasShown ? 1 : 0;
            shownSeconds += shown ? step : 0;
            coveringSeconds += shown && coversSomething() ? step : 0;
            wasShown = shown;
            if (platform && shown && !pictured && shownSeconds > 1.0) {
                platform->Render(f.world);
                platform->SaveScreenshot(fs::path(dir) /
                                         (std::string("save_failed_") + GetParam().name + ".png"));
                pictured = true;
            }
        }
        EXPECT_FALSE(saves->Save());
        EXPECT_EQ(ReadText(save), old) << "the old file was not kept whole";
    }
    EXPECT_EQ(showings, 1);
    EXPECT_LT(shownSeconds, 7.0);
    EXPECT_EQ(coveringSeconds, 0.0) << "seconds the notice covered South's cards or the table's buttons";
    // Every failed write is in the log with its reason, and there were several: told once, not once each.
    EXPECT_GE(Occurrences(ReadText(debugLog.path), "Cannot write " + save.string() + " (write): "), 3);

    // Room on the disk again: the next save goes through.
    EXPECT_TRUE(saves->Save());
    EXPECT_NE(ReadText(save), old);
}

INSTANTIATE_TEST_SUITE_P(DesignsAndScreens, SaveFailureScene,
                         ::testing::Values(ScreenCase{"MintPhone", "Mint", engine::Screen::phonePreset()},
                                           ScreenCase{"MintTablet", "Mint", engine::Screen::tabletPreset()},
                                           ScreenCase{"OldPhone", "Old", engine::Screen::phonePreset()},
                                           ScreenCase{"OldTablet", "Old", engine::Screen::tabletPreset()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
