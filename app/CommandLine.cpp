/*
 * Turns the argument list into an AppOptions by way of two tables: one maps an option name to a
 * setter that takes the text of a value and tells whether it is good, the other maps a bare flag
 * to an action. One pass from left to right looks up each argument and returns at the first error,
 * with its text in the result. The number parsers accept the whole text or refuse it. A value
 * option given twice keeps the later value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace hearts {

namespace {

// from_chars skips no spaces and takes no plus sign, so " 5", "+5" and an empty text fail, as does
// a number too large for 64 bits. It stops quietly at the first foreign character, which is why
// the end is compared too: "5x" parses as 5 but ends one character early. A minus sign is
// accepted, hence the test for v < 0. On failure out keeps its old value.
bool ParseCount(const std::string& text, std::int64_t& out) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) {
        return false;
    }
    out = v;
    return true;
}

// stod throws when there is no number or it is out of range ("abc", "1e400"), and the catch turns
// that into a plain false. It also reads "inf" and "nan" as numbers, so those need the isfinite
// test; used exposes trailing text, as in "5s".
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v) || v < 0) {
            return false;
        }
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// The unsigned from_chars takes no minus sign, so "-1" is refused rather than wrapped round.
// Unlike ParseCount this writes straight to out: "12x" returns false but leaves 12 there.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string UsageText() {
    return "usage: hearts [options]\n"
           "  --data-dir DIR         save file, preferences, logs, screenshots\n"
           "                         (default: $XDG_DATA_HOME/hearts, else ~/.local/share/hearts)\n"
           "  --phone | --tablet     screen preset: phone 1080x2340 at 400 dpi (portrait),\n"
           "                         tablet 2048x1536 at 264 dpi (landscape); default: the window's own\n"
           "                         size and the display's density\n"
           "  --phone-notch          the phone preset with a notch (the top 130 and bottom 70 pixels\n"
           "                         are outside the safe area)\n"
           "  --headless             no window and no audio device; the clock runs as fast as the game "
           "allows\n"
           "  --autoplay [hard]      South is played by the computer through the same taps a person uses\n"
           "                         (hard: it taps Hint and plays the cards it lights)\n"
           "  --matches N            quit after N finished matches\n"
           "  --every-frame          headless: also run the frames in which nothing would happen\n"
           "                         (they are left out by default; the game is the same)\n"
           "  --frames N             quit after N frames\n"
           "  --seconds S            quit after S seconds of game time\n"
           "  --seed S               seed every random draw (repeatable games)\n"
           "  --screenshot FILE      write a PNG of the last frame when quitting (also headless)\n"
           "  --difficulty easy|normal|hard   the stored difficulty of the computer players\n"
           "  --remote-config FILE   remote settings (a JSON object of key -> text value)\n"
           "  --attribution FILE     install attribution data (a JSON object) for the first launch\n"
           "  --session-log FILE     write the session log to FILE as it is written\n"
           "  --scene NAME           start in another scene (for example: widgets)\n"
           "  --design mint|old      store the screen design before start-up\n"
           "  --renderer software|gpu   override the measured choice of drawing path\n"
           "  --help, --version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    using Setter = std::function<bool(const std::string&)>;
    // The setters write through o into r.options, and some store the value before judging it, so
    // the options mean something only when the result is ok. The form !(o.x = v).empty() stores
    // and then refuses an empty text, which makes "--scene=" an error. --matches wants at least 1,
    // while --frames accepts 0.
    const std::map<std::string, Setter> withValue = {
        {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--matches", [&](const std::string& v) { return ParseCount(v, o.matches) && o.matches > 0; }},
        {"--frames", [&](const std::string& v) { return ParseCount(v, o.frames); }},
        {"--seconds", [&](const std::string& v) { return ParseSeconds(v, o.seconds); }},
        {"--seed",
         [&](const std::string& v) {
             // Parsed into a local so that o.seed stays unset unless the whole text was good.
             std::uint64_t s = 0;
             if (!ParseSeed(v, s)) {
                 return false;
             }
             o.seed = s;
             return true;
         }},
        {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
        {"--difficulty",
         [&](const std::string& v) {
             o.difficulty = v;
             return v == "easy" || v == "normal" || v == "hard";
         }},
        {"--remote-config", [&](const std::string& v) { return !(o.remoteConfig = v).empty(); }},
        {"--attribution", [&](const std::string& v) { return !(o.attribution = v).empty(); }},
        {"--session-log", [&](const std::string& v) { return !(o.sessionLog = v).empty(); }},
        {"--scene", [&](const std::string& v) { return !(o.scene = v).empty(); }},
        {"--design",
         [&](const std::string& v) {
             o.design = v;
             return v == "mint" || v == "old";
         }},
        {"--renderer",
         [&](const std::string& v) {
             o.renderer = v;
             return v == "software" || v == "gpu";
         }},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--phone", [&] { o.preset = ScreenPreset::Phone; }},
        {"--tablet", [&] { o.preset = ScreenPreset::Tablet; }},
        {"--phone-notch", [&] { o.preset = ScreenPreset::PhoneNotch; }},
        {"--headless", [&] { o.headless = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},
        {"--every-frame", [&] { o.everyFrame = true; }},
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };

    int presets = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--scene=a=b" gives the value "a=b". Arguments that don't
        // start with "--" are left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A flag written with a value, such as "--headless=1", is not taken here; it falls through
        // to the value table, isn't found there and is reported as unknown.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            f->second();
            // The one flag with an optional word after it. Anything other than "hard" is left for
            // the next turn of the loop to judge as an argument of its own.
            if (arg == "--autoplay" && i + 1 < args.size() && args[i + 1] == "hard") {
                o.autoplayHint = true;
                ++i;
            }
            // Adds 1 for a preset flag and 0 for others; giving the same preset twice also counts
            // as two.
            presets += arg == "--phone" || arg == "--tablet" || arg == "--phone-notch";
            continue;
        }
        auto s = withValue.find(arg);
        if (s == withValue.end()) {
            r.error = "hearts: unknown option '" + args[i] + "' (see --help)";
            return r;
        }
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes; the increment keeps the loop from reading it again as an option.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = "hearts: option " + arg + " needs a value (see --help)";
                return r;
            }
            value = args[++i];
        }
        if (!s->second(value)) {
            r.error = "hearts: bad value '" + value + "' for " + arg + " (see --help)";
            return r;
        }
    }
    // Checked after the loop because the presets may stand anywhere on the line; a bad option or
    // value is therefore reported before a clash of presets.
    if (presets > 1) {
        r.error = "hearts: only one of --phone, --tablet and --phone-notch can be used";
    }
    return r;
}

} // namespace hearts
