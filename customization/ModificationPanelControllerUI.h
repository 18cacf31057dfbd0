#pragma once
// One page of the customization panel: a grid of item buttons built from a collection, the current
// item marked (its indicator on, the selection frame behind it). A tap on a button makes its item
// current at once. The page stays bound to its collection while it lives and unbinds when destroyed
// (the collection outlives the scene).

#include "customization/ModificationItemUI.h"
#include "engine/Component.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hearts {

class ModificationPanelControllerUI : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set. The template button: makes one under the given parent, named as given.
    std::function<ModificationItemUI*(engine::Object* parent, const std::string& name)> itemPrefab;
    engine::Ref<engine::Object> container; // carries the grid (fixed cell size)
    engine::Ref<engine::Object> selection; // the frame behind the current item's button

    std::vector<engine::Ref<ModificationItemUI>> items;

    template <class Collection>
    void Init(Collection& collection);

    ModificationItemUI* GetItemById(int id) const;
    ModificationItemUI* CurrentItem() const { return currentItem.Get(); }

protected:
    void OnDestroy() override { Unbind(); }

private:
    void SetCurrentItem(int id);
    void ShowStartOfList();
    void FitSelection();
    void Unbind() {
        if (unbind) {
            unbind();
            unbind = nullptr;
        }
    }

    engine::Ref<ModificationItemUI> currentItem;
    std::function<void()> unbind;
};

template <class Collection>
void ModificationPanelControllerUI::Init(Collection& collection) {
    Unbind();
    const auto id = collection.onCurrentChanged.Add(this, [this](int changed) { SetCurrentItem(changed); });
    unbind = [&collection, id] { collection.onCurrentChanged.Remove(id); };

    engine::Object* grid = container.Get();
    if (!grid || !itemPrefab) {
        engine::Log::warning("customization page " + GetObject().Name() + " has no grid or item template");
        return;
    }
    // One callback for every button of the page.
    auto pick = std::make_shared<std::function<void(int)>>(
        [&collection](int picked) { collection.SetCurrent(picked); });
    int index = 0;
    for (auto& item : collection.Items()) {
        ModificationItemUI* button = itemPrefab(grid, std::to_string(index++));
        if (!button) {
            continue;
        }
        button->SetID(item.ID());
        button->GetTransform().SetLocalScale({1, 1, 1});
        button->SetPreview(item.GetPreviewSprite());
        button->Activate(false);
        button->clickedEvent.Add(this, [pick](int picked) { (*pick)(picked); });
        items.emplace_back(button);
    }
    if (auto* current = collection.GetCurrentItem()) {
        SetCurrentItem(current->ID());
    }
    ShowStartOfList();
    FitSelection();
}

} // namespace hearts
