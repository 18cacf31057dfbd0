/*
 * Takes the text of one remote setting, lets Read parse it, and gives the callback either a list
 * or nullopt. The callback has already run when the task first waits.
 */
#include "startup/RemoteConfigOtherGamesLoader.h"

#include "core/GameServices.h"
#include "engine/Log.h"

namespace hearts::other_games {

std::optional<std::vector<OtherGameData>> RemoteConfigOtherGamesLoader::Read(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<OtherGameDataCollection> collection = OtherGameDataCollection::Parse(text);
    if (!collection) {
        // The text may hold megabytes of pictures: its start is enough to recognise it.
        std::string shown = text.substr(0, kLoggedTextBytes);
        if (text.size() > kLoggedTextBytes) {
            shown += "... (" + std::to_string(text.size()) + " bytes)";
        }
        engine::Log::warning("Can`t parse json str: " + shown);
        return std::nullopt;
    }
    // The items are moved out, so picture data is not copied. A parsed collection without items
    // gives an empty vector, which is not the same as nullopt.
    return std::move(collection->items);
}

engine::Task RemoteConfigOtherGamesLoader::LoadAsync(FinishCallback finishCallback) {
    // The "" default sends a missing setting into Read's empty check, which returns nullopt
    // without a warning.
    auto list = Read(GameServices::RemoteSettings().GetRemoteConfigValue(configKey, ""));
    if (finishCallback) {
        finishCallback(std::move(list));
    }
    co_await engine::NextFrame();
}

} // namespace hearts::other_games
