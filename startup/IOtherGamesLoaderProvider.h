#pragma once
// Where the showcase's list comes from. LoadAsync is a frame task that ends by calling
// `finishCallback` with the entries, or with nothing when there is no list.

#include "engine/Task.h"
#include "startup/OtherGameData.h"

#include <functional>
#include <optional>
#include <vector>

namespace hearts::other_games {

class IOtherGamesLoaderProvider {
public:
    using FinishCallback = std::function<void(std::optional<std::vector<OtherGameData>>)>;
    virtual ~IOtherGamesLoaderProvider() = default;
    virtual engine::Task LoadAsync(FinishCallback finishCallback) = 0;
};

} // namespace hearts::other_games
