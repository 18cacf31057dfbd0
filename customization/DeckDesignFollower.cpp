/*
 * Hands the chosen fronts and back to the deck in two ways. Awake writes them straight into the
 * deck's fields, while later picks arrive as collection events and go through ChangeFronts and
 * ChangeBacks. The bindings last from OnEnable to OnDisable, and their ids are kept for removal.
 */
#include "customization/DeckDesignFollower.h"

#include "customization/ModificationsManager.h"

namespace hearts {

// A null item gives an empty function, which the callers test before using it.
Deck::FrontImages DeckDesignFollower::FacesOf(CardFrontsModificationItem* item) {
    if (!item) {
        return nullptr;
    }
    std::shared_ptr<const CardFrontsModificationItem::CardsData> faces = item->GetTextures();
    // The lambda shares ownership of the list, so the faces outlive a Release() of the item. An
    // unreadable sheet still gives a callable function, one that returns null for every card. The
    // card here is the game's own CardData, not the nested type of the fronts item.
    return [faces](const CardData& card) -> engine::SpritePtr {
        for (const CardFrontsModificationItem::CardData& entry : *faces) {
            if (entry.Suit == card.Suit && entry.Rank == card.Rank) {
                return entry.Sprite;
            }
        }
        return nullptr;
    };
}

void DeckDesignFollower::Awake() {
    if (!deck) {
        deck = GetComponent<Deck>();
    }
    Deck* d = deck.Get();
    ModificationsManager* manager = ModificationsManager::Instance();
    if (!d || !manager) {
        return;
    }
    // Before the match controller builds the cards on its first frame.
    if (Deck::FrontImages faces = FacesOf(manager->FrontsCardCollection().GetCurrentItem())) {
        d->frontImages = std::move(faces);
    }
    if (CardBackModificationItem* back = manager->CardBackCollection().GetCurrentItem()) {
        d->backTexture = back->GetMainTexture();
    }
}

void DeckDesignFollower::OnEnable() {
    ModificationsManager* manager = ModificationsManager::Instance();
    if (!manager) {
        return;
    }
    // Drops any earlier bindings first, so a repeated call cannot leave two listeners for one
    // collection.
    OnDisable();
    frontsBinding =
        manager->FrontsCardCollection().onCurrentChanged.Add(this, [this](int id) { OnFrontsChanged(id); });
    backsBinding =
        manager->CardBackCollection().onCurrentChanged.Add(this, [this](int id) { OnBacksChanged(id); });
}

void DeckDesignFollower::OnDisable() {
    ModificationsManager* manager = ModificationsManager::Existing();
    if (manager) {
        manager->FrontsCardCollection().onCurrentChanged.Remove(frontsBinding);
        manager->CardBackCollection().onCurrentChanged.Remove(backsBinding);
    }
    // Cleared so that old ids are not kept after removal.
    frontsBinding = backsBinding = 0;
}

void DeckDesignFollower::OnFrontsChanged(int id) {
    ModificationsManager* manager = ModificationsManager::Existing();
    Deck* d = deck.Get();
    if (manager && d) {
        // Resolves the announced id without reading the preference store. An id no item has gives
        // the first item: with items 1, 2 and 3, id 9 selects item 1.
        if (Deck::FrontImages faces = FacesOf(manager->FrontsCardCollection().ResolveItem(id))) {
            d->ChangeFronts(std::move(faces));
        }
    }
}

void DeckDesignFollower::OnBacksChanged(int id) {
    ModificationsManager* manager = ModificationsManager::Existing();
    Deck* d = deck.Get();
    if (!manager || !d) {
        return;
    }
    // Null only when the collection is empty; the deck then keeps its backs.
    if (CardBackModificationItem* back = manager->CardBackCollection().ResolveItem(id)) {
        d->ChangeBacks(back->GetMainTexture());
    }
}

} // namespace hearts
