#pragma once
// The game program: sets up the data folder, logs, preferences and the screen from the options,
// builds the world and its scenes, runs the main loop on the chosen backend, and tears everything
// down on every road out (limits reached, window closed, signal), so what must be saved is saved.

#include "app/CommandLine.h"

namespace hearts {

class App {
public:
    explicit App(AppOptions options) : options_(std::move(options)) {}
    // The process exit status: 0 on a clean run, 1 on an error.
    int Run();

private:
    AppOptions options_;
};

} // namespace hearts
