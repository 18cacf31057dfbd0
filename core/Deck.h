#pragma once
// The deck: owns the 52 card objects (its children in the scene), builds them from the current card
// designs, shuffles, deals (fresh, or the stored hands of a resumed match) and takes played cards
// back. Every card is at all times in exactly one place: the deck list, a hand, the table, or on its
// way to a discard pile. The deck never creates or destroys card objects.

#include "core/Card.h"
#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Texture.h"

#include <functional>
#include <utility>
#include <vector>

namespace hearts {

class Player;

class Deck : public engine::Component {
public:
    // The face of each card in the current card-fronts design (null for none).
    using FrontImages = std::function<engine::SpritePtr(const CardData&)>;

    // Editor-set.
    engine::Vec3 cardsOffset{0, 0.5f, 0};
    engine::Vec2 verticalOrientationCardsSize{150, 210};
    engine::Vec2 horizontallOrientationCardsSize{120, 168};
    // The current designs; until the design collections are set up these come from the scene.
    FrontImages frontImages;
    engine::TexturePtr backTexture;

    std::vector<CardRef> deck;         // the LAST element is the top card
    std::vector<CardRef> defaultCards; // all 52 in creation order

    // Builds the 52 cards (clubs two … hearts ace) from the card objects under the deck.
    void Create();
    void ChangeFronts(FrontImages images);
    void ChangeBacks(engine::TexturePtr texture);

    const std::vector<CardRef>& GetDefaultCards() const { return defaultCards; }
    const std::vector<CardRef>& GetDeck() const { return deck; }
    // Every card in the deck: face down, at the deck, active.
    void Show();
    void Shuffle();
    Card* CutDeck(int min, int max) const;
    CardRef PopCard();
    // Fresh deal by blocks of `handSize` from the top, seat 0 first.
    engine::Task DealCards(std::vector<Player*> players, int handSize);
    // Deal of stored hands (a resumed hand).
    engine::Task DealCards(std::vector<std::pair<Player*, std::vector<CardData>>> hands);
    void PushTo(Card& card);
    // Puts every card that is not in the deck list back into it (the start of a fresh deal after a
    // hand was cut short).
    void ReclaimAll();
    bool IsEmpty() const { return deck.empty(); }
    int Size() const { return static_cast<int>(deck.size()); }
    engine::Vec2 CardSize() const { return cardSize; }

protected:
    void Awake() override;

private:
    engine::Vec2 cardSize;
};

} // namespace hearts
