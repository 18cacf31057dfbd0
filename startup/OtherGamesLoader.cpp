/*
 * Runs a load through the provider, moves the result into Games, sorts it and calls the finish
 * callback. The task's callback holds its own shares of the two flags, so it can find out that the
 * loader is gone without touching it.
 */
#include "startup/OtherGamesLoader.h"

#include "core/AnalyticsEvents.h"
#include "engine/Log.h"

#include <algorithm>

namespace hearts::other_games {

OtherGamesLoader::OtherGamesLoader(std::shared_ptr<IOtherGamesLoaderProvider> provider)
    : loadProvider(std::move(provider)) {}

void OtherGamesLoader::Load(engine::Component& host, std::function<void()> finishCallback) {
    if (*isCurrentlyLoaded || !loadProvider) {
        return;
    }
    Games.clear();
    *isCurrentlyLoaded = true;
    host.StartTask(loadProvider->LoadAsync([this, alive = alive, loading = isCurrentlyLoaded,
                                            finishCallback = std::move(finishCallback)](
                                               std::optional<std::vector<OtherGameData>> list) {
        // The loader's destructor clears this flag. Members may be used only below this test.
        if (!*alive) {
            return;
        }
        // Without a list Games stays empty, but the finish callback still runs.
        if (list) {
            Games.insert(Games.end(), std::make_move_iterator(list->begin()),
                         std::make_move_iterator(list->end()));
            std::stable_sort(Games.begin(), Games.end(), [](const OtherGameData& a, const OtherGameData& b) {
                return a.Priority() < b.Priority();
            });
        }
        *loading = false;
        // Called after the loading flag is cleared, so the callback may start another load.
        if (finishCallback) {
            finishCallback();
        }
    }));
}

std::string OtherGamesLoader::OpenedEventName(const std::string& gameName) {
    std::string name = gameName;
    // "Gin Rummy" becomes "other_game_opened_Gin_Rummy".
    std::replace(name.begin(), name.end(), ' ', '_');
    return OG_OPENED_EVENT_NAME + name;
}

void OtherGamesLoader::LogLinkOpened(const std::string& gameName) {
    const std::string event = OpenedEventName(gameName);
    engine::Log::info(event);
    AnalyticsEvents::LogEvent(event);
}

} // namespace hearts::other_games
