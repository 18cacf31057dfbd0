// hearts-arena: the strength and speed of the computer players over the rules simulator.

#include "tools/arena/Arena.h"

#include <cstdio>
#include <string>
#include <vector>

// Help is tested before the options, since Parse returns a value for it too and the arena would
// otherwise start playing. Usage and report go to stdout, errors to stderr with exit code 1.
int main(int argc, char** argv) {
    using namespace hearts::arena;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    const std::optional<ArenaOptions> options = ArenaOptions::Parse(args, error, help);
    if (help) {
        std::fputs(ArenaOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "hearts-arena: %s\n", error.c_str());
        return 1;
    }
    const Arena arena(*options);
    std::fputs(arena.Format(arena.Run()).c_str(), stdout);
    return 0;
}
