#pragma once
// The items of one kind of design (table skins, card fronts or card backs), which of them is current,
// and the event raised when the player picks one. The current item is not held in memory: it is read
// from the preference store ("CURRENT_" + the collection's prefix) at every ask, so a pick survives a
// restart.
//
// A stored id that names no item (an item removed from the list, a bad remote setting) falls back to
// the first item, so there is always a current item while the list has any.
//
// Lifetime: owned by the ModificationsManager; listeners of onCurrentChanged must remove themselves
// before they go away (the collection outlives the game scene's objects).

#include "engine/Event.h"
#include "engine/PreferenceStore.h"

#include <string>
#include <vector>

namespace hearts {

template <class Item, class Style>
class ModificationCollection {
public:
    using ItemType = Item;
    using StyleType = Style;
    static constexpr const char* PP_CURRENT_PREFIX = "CURRENT_";

    // Scene-set.
    std::string _ppItemPrefix;
    std::string _resourcesFolder;
    std::string _previewsFolder = "Previews";
    std::vector<Item> items;

    engine::Event<int> onCurrentChanged;

    const std::string& PP_ITEM_PREFIX() const { return _ppItemPrefix; }
    const std::string& ResourcesFolder() const { return _resourcesFolder; }
    const std::string& PreviewsFolder() const { return _previewsFolder; }
    std::vector<Item>& Items() { return items; }
    const std::vector<Item>& Items() const { return items; }
    std::string PreferenceKey() const { return PP_CURRENT_PREFIX + _ppItemPrefix; }

    void Init() {
        for (Item& item : items) {
            item.Init(*this);
        }
    }

    Item* GetItemByID(int id) {
        for (Item& item : items) {
            if (item.ID() == id) {
                return &item;
            }
        }
        return nullptr;
    }

    // The item with that id, or the first item when none has it (what GetCurrentItem answers after
    // SetCurrent(id)).
    Item* ResolveItem(int id) {
        Item* item = GetItemByID(id);
        return item || items.empty() ? item : &items.front();
    }

    Item* GetCurrentItem() {
        engine::PreferenceStore& prefs = engine::PreferenceStore::active();
        const std::string key = PreferenceKey();
        if (prefs.HasKey(key)) {
            if (Item* stored = GetItemByID(prefs.GetInt(key))) {
                return stored;
            }
            return items.empty() ? nullptr : &items.front();
        }
        if (items.empty()) {
            return nullptr;
        }
        prefs.SetInt(key, items.front().ID());
        return &items.front();
    }

    // Stores `id` (whether or not an item has it) and announces it.
    void SetCurrent(int id) {
        engine::PreferenceStore::active().SetInt(PreferenceKey(), id);
        onCurrentChanged.Invoke(id);
    }

    // Drops the cached pictures of every item but the current one.
    void ReleaseUnused() {
        const Item* current = GetCurrentItem();
        for (Item& item : items) {
            if (&item != current) {
                item.Release();
            }
        }
    }
};

} // namespace hearts
