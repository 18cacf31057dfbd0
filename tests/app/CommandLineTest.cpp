/*
 * Feeds lists of argument words to ParseCommandLine and checks what comes back. One result carries
 * both outcomes: ok() tells them apart, options holds the values read and error holds the text for
 * a refused line. The first test covers accepted lines and defaults, the second a table of lines
 * that must be refused.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using hearts::ParseCommandLine;

TEST(CommandLineTest, GoodCommandLines) {
    // Mixes the two spellings of a value, "--matches 3" and "--seed=42", so one list covers both.
    auto r = ParseCommandLine({"--headless", "--autoplay", "--matches", "3", "--seed=42", "--tablet",
                               "--difficulty", "hard", "--seconds", "1.5", "--data-dir", "/tmp/x", "--design",
                               "old", "--renderer=software"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.matches, 3);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.preset, hearts::ScreenPreset::Tablet);
    EXPECT_EQ(r.options.difficulty, "hard");
    EXPECT_DOUBLE_EQ(r.options.seconds, 1.5);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    // The word after --autoplay here is another option, so the hint flag must stay off.
    EXPECT_FALSE(r.options.autoplayHint);
    EXPECT_FALSE(r.options.everyFrame);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--every-frame"}).options.everyFrame);
    EXPECT_EQ(r.options.design, "old");
    EXPECT_TRUE(ParseCommandLine({}).ok());
    // South played by the Hint control; the word after --autoplay is taken only when it is "hard".
    auto hint = ParseCommandLine({"--autoplay", "hard", "--headless"});
    ASSERT_TRUE(hint.ok()) << hint.error;
    EXPECT_TRUE(hint.options.autoplay);
    EXPECT_TRUE(hint.options.autoplayHint);
    EXPECT_TRUE(hint.options.headless);
    EXPECT_EQ(r.options.renderer, "software");
    EXPECT_EQ(ParseCommandLine({"--renderer", "gpu"}).options.renderer, "gpu");
    EXPECT_EQ(ParseCommandLine({}).options.renderer, "");
}

TEST(CommandLineTest, BadCommandLinesGiveOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--matches"},        {"--matches", "0"},  {"--matches", "-1"},
        {"--frames", "ten"},   {"--seconds", "nan"}, {"--seconds", "-2"}, {"--seed", "1x"},
        {"--difficulty", "x"}, {"--design", "Old"},  {"--design", ""},    {"--phone", "--tablet"},
        {"--headless=yes"},    {"--data-dir", ""},   {"stray"},           {"--renderer", "opengl"},
        {"--renderer"},
    };
    for (const auto& args : cases) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.ok()) << args.front();
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        // rfind with position 0 can match only at the start of the text, so this checks the
        // prefix.
        EXPECT_EQ(r.error.rfind("hearts: ", 0), 0u);
    }
}
