#pragma once
// The showcase's list from the remote setting "other_games_android" (JSON, see OtherGameData.h).
// No value: no list. Text that is not such a list: no list, and "Can`t parse json str: " with the
// start of the text in the debug log.

#include "startup/IOtherGamesLoaderProvider.h"

namespace hearts::other_games {

class RemoteConfigOtherGamesLoader : public IOtherGamesLoaderProvider {
public:
    static constexpr const char* configKey = "other_games_android";
    // How much of a text that cannot be read goes into the log line.
    static constexpr std::size_t kLoggedTextBytes = 200;

    engine::Task LoadAsync(FinishCallback finishCallback) override;
    // The list for one text of the remote setting (what LoadAsync does in its first step).
    static std::optional<std::vector<OtherGameData>> Read(const std::string& text);
};

} // namespace hearts::other_games
