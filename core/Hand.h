#pragma once
// One seat's cards as an ordered list, laid out in a row across the hand's rectangle.
//
// The list is kept in natural order (clubs, diamonds, spades, hearts, each ascending) after every add
// or sort. Cards are held by weak handles; the cards themselves belong to the deck object's scene.

#include "core/Card.h"
#include "core/rules/CardSet.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace hearts {

class Hand : public engine::Component {
public:
    // Editor-set.
    bool updateHeight = false;
    engine::Ref<engine::Canvas> canvasScaler;
    engine::Transform* rect = nullptr; // the hand's own rectangle unless set

    // Measured on the first frame.
    float width = 0;
    float height = 0;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    float MinCardDist = 0;
    float MaxCardDist = 0;
    float scaleRatioY = 1;

    static constexpr float kRelayoutTime = 0.2f;

    const std::vector<CardRef>& Cards() const { return cards; }
    engine::Vec2 CardSize() const { return cardSize; }

    void Init(const std::vector<CardRef>& cards, engine::Vec2 cardSize);
    void Init(engine::Vec2 cardSize);
    void SetCardSize(engine::Vec2 size);

    void AddCard(Card& c);
    bool Remove(const Card& c);
    CardRef Remove(int index);
    void DiscardAll();
    Card* Get(int index) const;
    int IndexOf(const Card& c) const;
    void Sort();
    int Size() const { return static_cast<int>(cards.size()); }
    bool Contains(Ranks rank, Suits suit) const;
    bool Contains(Suits suit) const;
    bool ContainsOnly(Suits suit) const;
    std::vector<CardData> GetCardsData() const;
    // The hand as a card set (for the rules).
    CardSet GetCardSet() const;

    // Rest position of `c` in the hand's local space (z = 0).
    engine::Vec3 GetCardPosInByIndex(const Card& c) const;
    // Moves every card to its rest position over 0.2 s; not waited for.
    void RecalculateCardsPositions();
    // Spreads the run startIndex..endIndex as wide as the row allows and waits.
    engine::Task ExpandSortedCards(int startIndex, int endIndex, float speed);
    float GetHandWidth() const;
    static std::vector<float> GetCardsPosX(const std::vector<bool>& cardsState, float movingArea,
                                           float minCardsDist, float maxCardsDist, float startPosition);
    std::string ToString() const;

protected:
    void Start() override;

private:
    void Measure();
    void RecalculateHeight(float h);

    std::vector<CardRef> cards;
    engine::Vec2 cardSize;
    bool measured = false;
};

} // namespace hearts
