/*
 * Turns the command line into an ArenaOptions value, or into an error text at the first argument
 * it can't use. Parse walks the arguments once, fetching an option's value from the next argument
 * where it takes one, and leaves numbers and seat lists to the helpers above it. The choice
 * between hands and matches is settled only after the walk, since the two options may come in
 * either order.
 */
#include "tools/arena/ArenaOptions.h"

#include <charconv>

namespace hearts::arena {

namespace {

// The whole text must be one number within low and high: "12x", an empty string, a leading space
// and an overflowing value all fail. On failure out keeps its old value.
template <class T>
bool ReadNumber(const std::string& text, T& out, T low, T high) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Compares with ToString's names after lowering their first letter, which must be a capital from A
// to Z for the arithmetic to hold. The match is case-sensitive.
std::optional<DifficultyLevel> ReadLevel(const std::string& name) {
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard}) {
        std::string lower(ToString(level));
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        if (name == lower) {
            return level;
        }
    }
    return std::nullopt;
}

bool ReadSeats(const std::string& text, std::array<DifficultyLevel, kSeatCount>& seats) {
    std::size_t at = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        const std::size_t comma = text.find(',', at);
        const bool last = s == kSeatCount - 1;
        // The first three names must be followed by a comma and the fourth must not. "hard,normal"
        // fails at the second name, a list of five at the fourth.
        if (last != (comma == std::string::npos)) {
            return false;
        }
        const std::optional<DifficultyLevel> level =
            ReadLevel(text.substr(at, last ? std::string::npos : comma - at));
        if (!level) {
            return false;
        }
        // Seats are stored as they are read, so a later bad name leaves the array partly changed;
        // Parse then drops the whole options object.
        seats[static_cast<std::size_t>(s)] = *level;
        at = comma + 1;
    }
    return true;
}

} // namespace

std::string ArenaOptions::Usage() {
    return "hearts-arena [options]\n"
           "  --seats L,L,L,L      levels of South, West, North, East: easy, normal or hard\n"
           "                       (default hard,normal,normal,normal)\n"
           "  --hands N            play N single hands (default 2000 when --matches is not given)\n"
           "  --matches N          play N whole matches instead\n"
           "  --match-score N      the total that ends a match (default 100)\n"
           "  --shoot-the-moon on|off      (default on)\n"
           "  --jack-of-diamonds on|off    (default off)\n"
           "  --seed S             seed of every deal (default 1)\n"
           "  --threads N          play on N threads (default 1; the results do not depend on it)\n"
           "  --no-rotation        keep the seats as given (default: every deal in all four rotations)\n"
           "  --samples N          deals the Hard player searches per decision\n"
           "  --help\n";
}

// A repeated option overwrites its earlier value. Help returns at once with the arguments after it
// unread, but an error before it is reported first.
std::optional<ArenaOptions> ArenaOptions::Parse(std::span<const std::string> args, std::string& error,
                                                bool& help) {
    ArenaOptions o;
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Moves the loop past the value, even if it looks like an option. The reference arg
            // was bound before the step, so error messages still name the option.
            out = args[++i];
            return true;
        };
        const auto onOff = [&](bool& out) {
            std::string v;
            if (!value(v)) {
                return false;
            }
            if (v != "on" && v != "off") {
                error = arg + " takes on or off, not '" + v + "'";
                return false;
            }
            out = v == "on";
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            help = true;
            return o;
        } else if (arg == "--seats") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!ReadSeats(v, o.seats)) {
                error = "--seats takes four levels (easy, normal, hard) separated by commas, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--hands" || arg == "--matches" || arg == "--match-score" || arg == "--threads" ||
                   arg == "--samples") {
            if (!value(v)) {
                return std::nullopt;
            }
            // The last branch stands for --samples, so a new option in the condition above needs
            // its own branch here.
            int* target = arg == "--hands"         ? &o.hands
                          : arg == "--matches"     ? &o.matches
                          : arg == "--match-score" ? &o.matchScore
                          : arg == "--threads"     ? &o.threads
                                                   : &o.samples;
            const int high = arg == "--threads" ? 256 : 100000000;
            // The lower bound of 1 keeps 0 free to mean "not given" for hands, matches and
            // samples; the checks after the loop depend on that.
            if (!ReadNumber(v, *target, 1, high)) {
                error = arg + " takes a whole number from 1 to " + std::to_string(high) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Both limits are spelled as 64-bit values because ReadNumber takes one type for the
            // target and its bounds.
            if (!ReadNumber(v, o.seed, std::uint64_t{0}, ~std::uint64_t{0})) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--shoot-the-moon") {
            if (!onOff(o.rules.shootTheMoon)) {
                return std::nullopt;
            }
        } else if (arg == "--jack-of-diamonds") {
            if (!onOff(o.rules.jackOfDiamonds)) {
                return std::nullopt;
            }
        } else if (arg == "--no-rotation") {
            o.rotate = false;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    if (o.hands > 0 && o.matches > 0) {
        error = "give --hands or --matches, not both";
        return std::nullopt;
    }
    // The default waits until here; set in advance, it would make --matches alone look like a
    // clash with --hands.
    if (o.hands == 0 && o.matches == 0) {
        o.hands = 2000;
    }
    return o;
}

} // namespace hearts::arena
