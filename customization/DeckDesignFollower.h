#pragma once
// Gives the deck on its object the current card fronts and backs, and, while it is enabled, follows
// the player's picks: a new set of fronts re-faces every card of the deck and a new back re-backs
// them, wherever the cards are (deck, hands, table, in flight). Cards without a face in a set keep
// the face they have. The deck itself knows nothing of the design collections.

#include "core/Deck.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace hearts {

class CardFrontsModificationItem;

class DeckDesignFollower : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    engine::Ref<Deck> deck; // scene-set; the deck on the same object when not set

    // The faces of `item` as the deck asks for them (null when the set has no face for a card).
    static Deck::FrontImages FacesOf(CardFrontsModificationItem* item);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrontsChanged(int id);
    void OnBacksChanged(int id);

    engine::Event<int>::Id frontsBinding = 0;
    engine::Event<int>::Id backsBinding = 0;
};

} // namespace hearts
