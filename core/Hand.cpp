/*
 * Keeps a player's cards sorted and works out where each one rests inside the hand's rectangle.
 * Adding a card sorts the list again, so a card's index is also its place from left to right.
 * There are two layouts: an even spread used by GetCardPosInByIndex and RecalculateCardsPositions,
 * and one with wider gaps after chosen cards used by ExpandSortedCards. Both rely on the edges
 * stored by Measure, which is run again on demand whenever the measured flag is off.
 */
#include "core/Hand.h"

#include "core/rules/CardSet.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

#include <algorithm>

namespace hearts {

namespace {

void SortCards(std::vector<CardRef>& cards) {
    // Dead handles (never expected: cards live with the scene) sort last.
    std::sort(cards.begin(), cards.end(), [](const CardRef& a, const CardRef& b) {
        const Card* x = a.Get();
        const Card* y = b.Get();
        if (!x || !y) {
            return x != nullptr && y == nullptr;
        }
        return x->CompareTo(*y) < 0;
    });
}

} // namespace

void Hand::Start() {
    Measure();
}

void Hand::Measure() {
    if (!rect) {
        rect = &GetTransform();
    }
    float refHeight = canvasScaler ? canvasScaler->referenceResolution.y : 0.0f;
    // Turns reference units into screen pixels: a screen 1920 high with a reference height of 960
    // gives 2. Without a scaler or a usable height the ratio is 1, which also avoids a division by
    // zero.
    scaleRatioY = refHeight > 0 ? static_cast<float>(engine::Screen::current().height()) / refHeight : 1.0f;
    engine::Vec2 size = rect->Size();
    width = size.x;
    height = size.y;
    // The edges are measured from the centre of the rectangle, so a width of 900 gives -450 and
    // 450.
    startPos = {-width * 0.5f, 0};
    endPos = {width * 0.5f, 0};
    measured = true;
}

void Hand::Init(const std::vector<CardRef>& list, engine::Vec2 size) {
    SetCardSize(size);
    cards = list;
    SortCards(cards);
}

void Hand::Init(engine::Vec2 size) {
    SetCardSize(size);
    cards.clear();
}

void Hand::SetCardSize(engine::Vec2 size) {
    // The height is adapted only the first time, while the stored size is still zero. The test
    // must therefore come before the new size is stored.
    if (cardSize == engine::Vec2{} && updateHeight) {
        RecalculateHeight(size.y);
    }
    cardSize = size;
    // Limits for the gap between neighbouring cards in the expanded layout; a card 150 wide gives
    // 40 and 135.
    MinCardDist = size.x / 3.75f;
    MaxCardDist = size.x * 0.9f;
}

void Hand::RecalculateHeight(float h) {
    engine::Transform* r = rect ? rect : &GetTransform();
    r->SetSize({r->Size().x, h});
    engine::Vec3 p = GetTransform().Position();
    // Places the centre half a height above zero, scaled to the screen, so that the lower edge of
    // a centred rectangle sits at the bottom.
    GetTransform().SetPosition({p.x, r->Size().y * 0.5f * scaleRatioY, 0});
    measured = false; // the rectangle changed
}

void Hand::AddCard(Card& c) {
    cards.emplace_back(&c);
    Sort();
}

// Goes through IndexOf, so a card of equal value is removed even when it is a different object.
// The order of the remaining cards is unchanged and they are not moved on screen.
bool Hand::Remove(const Card& c) {
    int i = IndexOf(c);
    if (i < 0) {
        return false;
    }
    cards.erase(cards.begin() + i);
    return true;
}

// An index out of range gives a null handle and leaves the hand as it is.
CardRef Hand::Remove(int index) {
    if (index < 0 || index >= Size()) {
        return nullptr;
    }
    CardRef c = cards[static_cast<std::size_t>(index)];
    cards.erase(cards.begin() + index);
    return c;
}

void Hand::DiscardAll() {
    cards.clear();
}

Card* Hand::Get(int index) const {
    if (index < 0 || index >= Size()) {
        return nullptr;
    }
    return cards[static_cast<std::size_t>(index)].Get();
}

// Matches the same object or an equal value, whichever comes first; -1 means the card is not held.
// Dead handles are passed over.
int Hand::IndexOf(const Card& c) const {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card* held = cards[i].Get();
        if (held == &c || (held && held->Equals(&c))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Hand::Sort() {
    SortCards(cards);
}

bool Hand::Contains(Ranks rank, Suits suit) const {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const CardRef& c) { return c && c->GetRank() == rank && c->GetSuit() == suit; });
}

bool Hand::Contains(Suits suit) const {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const CardRef& c) { return c && c->GetSuit() == suit; });
}

// Dead handles are ignored and an empty hand answers true, so callers that need at least one card
// must check for that themselves.
bool Hand::ContainsOnly(Suits suit) const {
    return std::all_of(cards.begin(), cards.end(),
                       [&](const CardRef& c) { return !c || c->GetSuit() == suit; });
}

std::vector<CardData> Hand::GetCardsData() const {
    std::vector<CardData> out;
    out.reserve(cards.size());
    for (const CardRef& c : cards) {
        if (c) {
            out.push_back(c->GetData());
        }
    }
    return out;
}

CardSet Hand::GetCardSet() const {
    CardSet s;
    for (const CardRef& c : cards) {
        if (c) {
            s.Add(c->GetData());
        }
    }
    return s;
}

engine::Vec3 Hand::GetCardPosInByIndex(const Card& c) const {
    if (!measured) {
        // Measuring only refreshes stored geometry, so it is done from this const method when the
        // rectangle has changed since the last time.
        const_cast<Hand*>(this)->Measure();
    }
    // A card that is not in the hand is given the place of the first card.
    const int i = std::max(0, IndexOf(c));
    const int n = Size();
    float t = 0;
    // Small hands stay near the middle instead of spreading to the edges: one card sits at 0.5,
    // two at 0.35 and 0.65, three at 0.2, 0.5 and 0.8. From four cards on the full width is used,
    // so four sit at 0, 1/3, 2/3 and 1.
    if (n <= 1) {
        t = 0.5f;
    } else if (n == 2) {
        t = 0.5f + (static_cast<float>(i) - 0.5f) * 0.3f;
    } else if (n == 3) {
        t = 0.5f + (static_cast<float>(i) / 2.0f - 0.5f) * 0.6f;
    } else {
        t = static_cast<float>(i) / static_cast<float>(n - 1);
    }
    t = engine::Clamp01(t);
    const float h = c.Width * 0.5f;
    // Half a card is taken off at both ends so that the outer cards stay inside the rectangle.
    // With a width of 900 and cards 150 wide, x runs from -375 to 375, and the first of two cards
    // rests at -112.5.
    const float x = (startPos.x + h) + t * ((endPos.x - h) - (startPos.x + h));
    const float y = startPos.y + t * (endPos.y - startPos.y);
    return {x, y, 0};
}

void Hand::RecalculateCardsPositions() {
    engine::Sequence s = engine::Sequence::Create();
    for (const CardRef& ref : cards) {
        if (Card* c = ref.Get()) {
            engine::Vec3 rest = GetCardPosInByIndex(*c);
            // The card keeps its own depth; only x and y are animated.
            float z = c->GetTransform().LocalPosition().z;
            s.Join(engine::MoveLocal(c->GetObject(), {rest.x, rest.y, z}, kRelayoutTime));
        }
    }
}

// Both indices are inclusive and refer to the sorted order. Indices outside the hand simply flag
// no card, and a range that covers none gives even gaps.
engine::Task Hand::ExpandSortedCards(int startIndex, int endIndex, float speed) {
    if (!measured) {
        Measure();
    }
    std::vector<bool> states(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int k = static_cast<int>(i);
        states[i] = k >= startIndex && k <= endIndex;
    }
    std::vector<float> xs =
        GetCardsPosX(states, GetHandWidth(), MinCardDist, MaxCardDist, startPos.x + cardSize.x * 0.5f);
    engine::Sequence s = engine::Sequence::Create();
    for (std::size_t i = 0; i < cards.size() && i < xs.size(); ++i) {
        if (Card* c = cards[i].Get()) {
            s.Join(engine::MoveLocal(c->GetObject(), {xs[i], startPos.y, 0}, speed));
        }
    }
    co_await s;
}

// The distance between the centres of the outermost cards, not between the edges: 900 wide with
// cards of 150 gives 750.
float Hand::GetHandWidth() const {
    return (endPos.x - cardSize.x / 2) - (startPos.x + cardSize.x / 2);
}

std::vector<float> Hand::GetCardsPosX(const std::vector<bool>& cardsState, float movingArea,
                                      float minCardsDist, float maxCardsDist, float startPosition) {
    const std::size_t n = cardsState.size();
    std::vector<float> x(n);
    if (n == 0) {
        return x;
    }
    int a = 0;
    int e = 0;
    // Each flag describes the gap to the right of its card, so n cards have n - 1 gaps and the
    // last card's flag has no effect.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        (cardsState[k] ? e : a) += 1;
    }
    float gE = 0;
    float gC = 0;
    if (e == 0) {
        gC = a > 0 ? movingArea / static_cast<float>(a) : 0.0f;
    } else {
        // Wide gaps get what is left once every other gap has its minimum, kept within the limits.
        // For 13 cards with one flagged, an area of 600 and limits 40 and 135, 600 - 11 * 40 = 160
        // is cut to 135, and the other 11 gaps share 465, about 42.3 each. The inner max keeps the
        // upper limit from falling below the lower one, which std::clamp does not allow.
        gE = std::clamp((movingArea - static_cast<float>(a) * minCardsDist) / static_cast<float>(e),
                        minCardsDist, std::max(minCardsDist, maxCardsDist));
        // With no narrow gaps the divisor becomes 1 only to avoid dividing by zero; the result is
        // then not used.
        gC = (movingArea - gE * static_cast<float>(e)) / static_cast<float>(a == 0 ? 1 : a);
    }
    x[0] = startPosition;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        x[k + 1] = x[k] + (cardsState[k] ? gE : gC);
    }
    return x;
}

std::string Hand::ToString() const {
    std::string out;
    for (const CardRef& c : cards) {
        if (c) {
            out += c->ToString();
        }
    }
    return out;
}

} // namespace hearts
