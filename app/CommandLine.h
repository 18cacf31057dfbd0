#pragma once
// The command line of the game: what can be asked for and how it is parsed. Parsing never exits the
// process; the caller prints the message and picks the exit status.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

enum class ScreenPreset { Display, Phone, Tablet, PhoneNotch };

struct AppOptions {
    std::string dataDir; // empty: the default data folder
    ScreenPreset preset = ScreenPreset::Display;
    bool headless = false;
    bool autoplay = false;
    bool autoplayHint = false; // --autoplay hard: South plays what the Hint control lights
    bool everyFrame = false;   // headless: run the quiet frames too (the same game, slower)
    std::int64_t matches = -1; // -1: no limit
    std::int64_t frames = -1;
    double seconds = -1;
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::string difficulty; // "easy", "normal", "hard" or empty
    std::string remoteConfig;
    std::string attribution;
    std::string sessionLog;
    std::string scene;    // empty: the game
    std::string design;   // "mint", "old" or empty
    std::string renderer; // "software", "gpu" or empty: the faster one on this machine
    bool help = false;
    bool version = false;
};

struct ParseResult {
    AppOptions options;
    std::string error; // one line for stderr; empty when the command line is good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace hearts
