#pragma once
// Loads the showcase's list from a provider and keeps it sorted by priority (smallest first; equal
// priorities keep the order of the list). One load at a time: a load requested while one runs is
// ignored, and its callback is never called.

#include "engine/Component.h"
#include "startup/IOtherGamesLoaderProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hearts::other_games {

class OtherGamesLoader {
public:
    static constexpr const char* OG_OPENED_EVENT_NAME = "other_game_opened_";

    explicit OtherGamesLoader(std::shared_ptr<IOtherGamesLoaderProvider> loadProvider);
    ~OtherGamesLoader() { *alive = false; }
    OtherGamesLoader(const OtherGamesLoader&) = delete;
    OtherGamesLoader& operator=(const OtherGamesLoader&) = delete;

    // Runs the provider's task on `host`; `finishCallback` runs once the list is ready.
    void Load(engine::Component& host, std::function<void()> finishCallback);
    bool IsLoading() const { return *isCurrentlyLoaded; }

    // "other_game_opened_" + the name with every space as "_", to the debug log and to analytics.
    static void LogLinkOpened(const std::string& gameName);
    static std::string OpenedEventName(const std::string& gameName);

    std::vector<OtherGameData> Games;

private:
    // Shared with the running task's callback, which may outlive a loader that is gone.
    std::shared_ptr<bool> isCurrentlyLoaded = std::make_shared<bool>(false);
    std::shared_ptr<IOtherGamesLoaderProvider> loadProvider;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace hearts::other_games
