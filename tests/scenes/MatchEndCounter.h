#pragma once
// Counts finished matches (the win and the lose panel's events) while it lives.

#include "core/Hearts.h"

#include <cstddef>
#include <memory>

namespace hearts::scenetest {

struct MatchEndCounter {
    int results = 0;
    std::size_t winId =
        Hearts::gameWinEvent.Add([this](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++results; });
    std::size_t loseId =
        Hearts::gameLoseEvent.Add([this](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++results; });
    ~MatchEndCounter() {
        Hearts::gameWinEvent.Remove(winId);
        Hearts::gameLoseEvent.Remove(loseId);
    }
    MatchEndCounter() = default;
    MatchEndCounter(const MatchEndCounter&) = delete;
    MatchEndCounter& operator=(const MatchEndCounter&) = delete;
};

} // namespace hearts::scenetest
