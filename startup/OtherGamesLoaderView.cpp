/*
 * Fills the showcase strip from the loader's list. Start shows the busy marker and begins the
 * load; OnLoaded then builds the items, reports their number, lays the strip out and moves it to
 * its left end. Only a strip wider than its view listens to scrolling, and UpdateIndicators then
 * sets the end markers from the position.
 */
#include "startup/OtherGamesLoaderView.h"

#include "engine/Desktop.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "startup/RemoteConfigOtherGamesLoader.h"

#include <cctype>

namespace hearts::other_games {

bool OtherGamesLoaderView::IsOpenableLink(const std::string& link) {
    auto startsWith = [&link](std::string_view scheme) {
        if (link.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

void OtherGamesLoaderView::SetShown(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* object = o.Get()) {
        object->SetActive(shown);
    }
}

void OtherGamesLoaderView::Awake() {
    if (engine::Object* container = itemsContainer.Get()) {
        layoutGroup = container->GetComponent<engine::HorizontalLayoutGroup>();
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scrollRectRT = &scroll->GetObject();
    }
    SetShown(loader, false);
    SetShown(leftIndicator, false);
    SetShown(rightIndicator, false);
}

void OtherGamesLoaderView::Start() {
    if (engine::ScrollRect* scroll = scrollRect.Get(); scroll && listening_) {
        scroll->onValueChanged.RemoveOwner(this);
        listening_ = false;
    }
    // Items already built are kept; loading again would append the same entries a second time.
    if (!gameItems.empty()) {
        return;
    }
    if (!gamesLoader) {
        gamesLoader = std::make_shared<OtherGamesLoader>(std::make_shared<RemoteConfigOtherGamesLoader>());
    }
    SetShown(loader, true);
    gamesLoader->Load(*this, [this] { OnLoaded(); });
}

void OtherGamesLoaderView::OnDestroy() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // The scroll listener captured `this` and must not be called once the component is gone.
        scroll->onValueChanged.RemoveOwner(this);
    }
}

void OtherGamesLoaderView::OnLoaded() {
    SetShown(loader, false);
    engine::Object* container = itemsContainer.Get();
    // Nothing can be built without a container and a template, but listeners still hear that
    // loading has ended.
    if (!container || !gameItemPrefab) {
        onItemsBuilt.Invoke(0);
        return;
    }
    for (OtherGameData& game : gamesLoader->Games) {
        OtherGameItemView* item = gameItemPrefab(*container);
        if (!item) {
            continue;
        }
        // The picture is decoded here, on the entry's first request. One that fails gives null,
        // which leaves the item with its name only.
        item->SetImage(game.Image());
        item->SetName(game.Name());
        // Name and link are copied, so a click does not depend on Games, which the next load
        // clears.
        item->SubscribeOnButtonClick([name = game.Name(), link = game.Link()] {
            if (link.empty()) {
                return;
            }
            if (!IsOpenableLink(link)) {
                engine::Log::warning("the link of " + name + " is not a web link and is not opened");
                return;
            }
            OtherGamesLoader::LogLinkOpened(name);
            engine::Desktop::Current().OpenURL(link);
        });
        gameItems.push_back(&item->GetObject());
    }
    onItemsBuilt.Invoke(gameItems.size());
    // The strip starts at its first entry.
    engine::LayoutGroup::ForceRebuildLayoutImmediate(*container);
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) {
        return;
    }
    scroll->SetHorizontalNormalizedPosition(0);
    // Read after the forced rebuild, so that the widths take in the new items.
    const engine::Rect content = scroll->ContentBounds(), view = scroll->ViewBounds();
    // Content 900 wide in a view of 1000 has nowhere to scroll, so both markers stay hidden and no
    // listener is added.
    if (content.w <= view.w) {
        SetShown(leftIndicator, false);
        SetShown(rightIndicator, false);
        return;
    }
    scroll->onValueChanged.Add(this, [this](engine::Vec2 position) { UpdateIndicators(position); });
    listening_ = true;
    // The marker on the right says at once that there is more to see.
    UpdateIndicators(scroll->NormalizedPosition());
}

void OtherGamesLoaderView::UpdateIndicators(engine::Vec2 position) {
    const float x = position.x;
    SetShown(leftIndicator, x > 0);
    SetShown(rightIndicator, x < 1);
}

} // namespace hearts::other_games
