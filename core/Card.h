#pragma once
// One card object on the table: its value, its face and back images, and its clicks.
//
// The 52 card objects are children of the deck object and live as long as the scene; they move
// between the deck, a hand, the table and a discard pile by reparenting, never by being destroyed.
// `clicked` listeners are kept by the owner that added them (Human adds itself), so a dead listener is
// never called.

#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

#include <string>

namespace engine {
class Transform;
}

namespace hearts {

class Card : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr bool kNoFrameCalls = true; // cards are moved by others; they never update
    using Data = CardData;

    Data data;
    // The face ("Front" child) and the back ("Back" child); found by those names when not set.
    engine::Ref<engine::Image> frontImg;
    engine::Ref<engine::RawImage> backImg;
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::Rgb(150, 150, 150);
    engine::Color highlightColor = engine::Color::Rgb(255, 214, 90); // a hinted card
    float Width = 0;
    float Height = 0;
    engine::Transform* Rect = nullptr; // the card's own rectangle (its own transform, lives with it)
    engine::Event<Card*> clicked;

    Suits GetSuit() const { return data.Suit; }
    Ranks GetRank() const { return data.Rank; }
    const Data& GetData() const { return data; }
    bool IsQueenSpades() const { return data.IsQueenSpades(); }
    bool IsJackDiamonds() const { return data.IsJackDiamonds(); }
    bool IsHearts() const { return data.IsHearts(); }
    bool Equals(const Card* other) const { return other != nullptr && other->data == data; }
    // Suit first (clubs, diamonds, spades, hearts), then rank: 1, -1 or 0.
    int CompareTo(const Card& other) const { return data.CompareTo(other.data); }
    // "SPADES => QUEEN".
    std::string ToString() const;

    // Drops every click listener, takes the value, the face and the back, and names the object
    // "SUIT|RANK".
    void Init(Ranks rank, Suits suit, engine::SpritePtr front, engine::TexturePtr back);
    void Init(Ranks rank, Suits suit, engine::SpritePtr front, engine::TexturePtr back, engine::Vec2 size);

    void ShowFace(bool state);
    bool IsFaceShown() const;
    void SetFront(engine::SpritePtr image);
    void SetBack(engine::TexturePtr texture);

    bool Enable() const { return _enabled; }
    // Without a face image nothing changes; otherwise stores the value and tints the face.
    void SetEnable(bool value);
    // Lights the face (a hint) or gives it back the tint of its enabled state.
    void SetHighlight(bool value);
    bool IsHighlighted() const { return _highlighted; }

    void OnPointerClick(const engine::PointerEvent& e) override;

protected:
    void Awake() override;

private:
    void FindImages();
    bool _enabled = true;
    bool _highlighted = false;
};

// Cards are held by weak handles wherever they are kept across frames.
using CardRef = engine::Ref<Card>;

} // namespace hearts
