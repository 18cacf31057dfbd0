/*
 * Parses the command line, answers help or version, and otherwise runs the game; status 2 means a
 * bad command line. Errors come first, so "--help" beside an unknown option still fails.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/MainLoop.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // First of all: a quit signal at any later moment is a clean quit.
    engine::InstallQuitSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    hearts::ParseResult parsed = hearts::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(hearts::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("hearts %s\n", HEARTS_VERSION);
        return 0;
    }
    // Catching here guarantees that the stack unwinds, so the scope guards inside Run do their
    // work.
    try {
        return hearts::App(parsed.options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hearts: %s\n", e.what());
        return 1;
    }
}
