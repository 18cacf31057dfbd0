/*
 * Checks the arena, which plays difficulty levels against each other and reports figures for each
 * level. Parse turns argument words into options or a reason for refusing them; an Arena built
 * from options plays them with Run and turns the report into text with Format. The parsing tests
 * play nothing, while the others fill in the options directly and keep the runs small.
 */
#include "tools/arena/Arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hearts::arena {
namespace {

// Drops the help flag, which no test here looks at. An empty result means the words were refused
// and error holds the reason.
std::optional<ArenaOptions> Parse(std::vector<std::string> args, std::string& error) {
    bool help = false;
    return ArenaOptions::Parse(args, error, help);
}

TEST(ArenaOptions, ReadsEveryOption) {
    std::string error;
    const auto o = Parse({"--seats", "easy,hard,normal,hard", "--matches", "3", "--match-score", "50",
                          "--shoot-the-moon", "off", "--jack-of-diamonds", "on", "--seed", "42", "--threads",
                          "2", "--no-rotation", "--samples", "8"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seats, (std::array<DifficultyLevel, 4>{DifficultyLevel::Easy, DifficultyLevel::Hard,
                                                        DifficultyLevel::Normal, DifficultyLevel::Hard}));
    EXPECT_EQ(o->matches, 3);
    // Hands and matches are two ways to set the length of a run, so the one not given stays 0.
    EXPECT_EQ(o->hands, 0);
    EXPECT_EQ(o->matchScore, 50);
    EXPECT_FALSE(o->rules.shootTheMoon);
    EXPECT_TRUE(o->rules.jackOfDiamonds);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->threads, 2);
    EXPECT_FALSE(o->rotate);
    EXPECT_EQ(o->samples, 8);
}

TEST(ArenaOptions, RefusesBadInputWithAReason) {
    // Each text is only a fragment to be found in the error. "12x" starts with a valid number and
    // must still be refused.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--seats", "hard,normal,normal"}, "--seats takes four levels"},
        {{"--seats", "hard,normal,normal,expert"}, "--seats takes four levels"},
        {{"--hands", "0"}, "--hands takes a whole number"},
        {{"--hands", "12x"}, "--hands takes a whole number"},
        {{"--threads", "9999"}, "--threads takes a whole number from 1 to 256"},
        {{"--hands", "10", "--matches", "2"}, "not both"},
        {{"--shoot-the-moon", "yes"}, "takes on or off"},
        {{"--seed"}, "--seed needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A tiny run: every level that sits is reported, each deal is played in four rotations, and the
// figures do not depend on the number of threads.
TEST(Arena, ReportsEveryLevelTheSameOnAnyNumberOfThreads) {
    ArenaOptions o;
    o.seats = {DifficultyLevel::Hard, DifficultyLevel::Normal, DifficultyLevel::Easy,
               DifficultyLevel::Normal};
    o.hands = 16;
    o.samples = 6;
    const ArenaReport one = Arena(o).Run();
    // Only the thread count changes between the runs, so a difference in the figures would come
    // from the threading.
    o.threads = 3;
    const ArenaReport three = Arena(o).Run();
    // Normal sits twice, so four seats give three levels.
    ASSERT_EQ(one.levels.size(), 3u);
    EXPECT_EQ(one.hands, 16);
    long seatHands = 0;
    for (std::size_t i = 0; i < one.levels.size(); ++i) {
        const LevelReport& a = one.levels[i];
        const LevelReport& b = three.levels[i];
        EXPECT_EQ(a.level, static_cast<DifficultyLevel>(i));
        // Compared exactly, without a tolerance: merging the threads' results must not change even
        // the last digit.
        EXPECT_EQ(a.meanPoints, b.meanPoints);
        EXPECT_EQ(a.ci95, b.ci95);
        EXPECT_EQ(a.moons, b.moons);
        EXPECT_GT(a.decisions, 0);
        // Times vary from run to run, so only their order is checked.
        EXPECT_LE(a.medianMs, a.p95Ms);
        EXPECT_LE(a.p95Ms, a.maxMs);
        seatHands += a.seatHands;
    }
    EXPECT_EQ(one.levels[1].seats, 2);
    // Each hand fills four seats, so the levels' counts add up to 16 * 4 = 64.
    EXPECT_EQ(seatHands, 16 * 4);
    const std::string text = Arena(o).Format(one);
    EXPECT_NE(text.find("16 hands, seats Hard,Normal,Easy,Normal (rotated)"), std::string::npos) << text;
    // The line break before the name skips the seat list in the heading and finds the level's own
    // row.
    EXPECT_NE(text.find("\nHard "), std::string::npos) << text;
}

TEST(Arena, MatchesEndAtTheMatchScoreAndHaveOneWinnerEach) {
    ArenaOptions o;
    o.seats = {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Normal,
               DifficultyLevel::Normal};
    o.matches = 8;
    o.matchScore = 50;
    const ArenaReport r = Arena(o).Run();
    int won = 0;
    for (const LevelReport& l : r.levels) {
        won += l.matchesWon;
    }
    // A match with two winners would push the sum above 8, and one without a winner would leave it
    // below.
    EXPECT_EQ(won, 8);
    EXPECT_GE(r.hands, 8 * 2); // 50 points take at least two hands
}

} // namespace
} // namespace hearts::arena
