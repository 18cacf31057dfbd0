#pragma once
// The showcase strip: a horizontal scroll view of other games, built once, on its first frame, from
// the remote list (OtherGamesLoader). A busy marker shows while the list loads; markers at the two
// ends show that more entries lie to the left or right. Tapping an entry logs "other_game_opened_..."
// and opens its link through the desktop; an entry without a link does nothing.
//
// Links come from the remote setting, so only web links ("http://", "https://") are opened; any other
// link is refused with a line in the debug log (it could name a local file or reach the link opener
// as an option).
//
// `gameItemPrefab` is the item template: the scene gives a function that builds one item under the
// given parent and returns its view.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "startup/OtherGameItemView.h"
#include "startup/OtherGamesLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hearts::other_games {

class OtherGamesLoaderView : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Object> itemsContainer;
    engine::Ref<engine::Object> loader;
    std::function<OtherGameItemView*(engine::Object& parent)> gameItemPrefab;
    std::shared_ptr<OtherGamesLoader> gamesLoader; // made on demand (a remote-settings loader)
    engine::Ref<engine::Object> leftIndicator;
    engine::Ref<engine::Object> rightIndicator;

    const std::vector<engine::Ref<engine::Object>>& Items() const { return gameItems; }
    // Raised once the list has been loaded, with the number of entries shown (0 when there is none).
    engine::Event<std::size_t> onItemsBuilt;
    // Whether a link may be handed to the desktop.
    static bool IsOpenableLink(const std::string& link);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoaded();
    void UpdateIndicators(engine::Vec2 position);
    static void SetShown(const engine::Ref<engine::Object>& o, bool shown);

    std::vector<engine::Ref<engine::Object>> gameItems;
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    engine::Ref<engine::Object> scrollRectRT;
    bool listening_ = false;
};

} // namespace hearts::other_games
