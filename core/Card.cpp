/*
 * Keeps a card's value, pictures, tint and click event in step. Awake and Init both look up the
 * two child images, and the methods that touch an image do nothing when it is null. Whether the
 * card is face up is stored only in the active state of those child objects, while the enabled and
 * highlighted flags decide the tint of the face.
 */
#include "core/Card.h"

#include "engine/Object.h"
#include "engine/Transform.h"

namespace hearts {

std::string Card::ToString() const {
    return CardLongText(data);
}

// An image that is already set is kept, so the repeated call from Init costs no new search.
void Card::FindImages() {
    if (!frontImg) {
        if (engine::Object* front = GetObject().Find("Front")) {
            frontImg = front->GetComponent<engine::Image>();
        }
    }
    if (!backImg) {
        if (engine::Object* back = GetObject().Find("Back")) {
            backImg = back->GetComponent<engine::RawImage>();
        }
    }
}

void Card::Awake() {
    Rect = &GetTransform();
    engine::Vec2 size = Rect->Size();
    Width = size.x;
    Height = size.y;
    FindImages();
}

void Card::Init(Ranks rank, Suits suit, engine::SpritePtr front, engine::TexturePtr back) {
    clicked.Clear();
    // The value takes the suit first, the reverse of this method's own parameter order.
    data = Data(suit, rank);
    FindImages();
    // A null picture leaves the one the image already has.
    if (front) {
        SetFront(std::move(front));
    }
    if (back) {
        SetBack(std::move(back));
    }
    GetObject().SetName(CardObjectName(data));
}

void Card::Init(Ranks rank, Suits suit, engine::SpritePtr front, engine::TexturePtr back, engine::Vec2 size) {
    Init(rank, suit, std::move(front), std::move(back));
    engine::Transform& t = GetTransform();
    t.MakeRect();
    t.SetSize(size);
    Rect = &t;
    Width = t.Size().x;
    Height = t.Size().y;
}

void Card::ShowFace(bool state) {
    if (frontImg) {
        frontImg->GetObject().SetActive(state);
    }
    if (backImg) {
        backImg->GetObject().SetActive(!state);
    }
}

// The face image decides when there is one. With only a back, a hidden back counts as a shown
// face; with neither the answer is false.
bool Card::IsFaceShown() const {
    if (frontImg) {
        return frontImg->GetObject().ActiveSelf();
    }
    return backImg ? !backImg->GetObject().ActiveSelf() : false;
}

void Card::SetFront(engine::SpritePtr image) {
    if (frontImg) {
        frontImg->sprite = std::move(image);
    }
}

void Card::SetBack(engine::TexturePtr texture) {
    if (backImg) {
        backImg->texture = std::move(texture);
    }
}

void Card::SetEnable(bool value) {
    if (!frontImg) {
        return;
    }
    _enabled = value;
    // Any change of the enabled state ends a hint, because the tint set below replaces the
    // highlight colour.
    _highlighted = false;
    frontImg->color = value ? enabledColor : disabledColor;
}

void Card::SetHighlight(bool value) {
    if (!frontImg) {
        return;
    }
    _highlighted = value;
    frontImg->color = value ? highlightColor : (_enabled ? enabledColor : disabledColor);
}

// Clicks on a disabled card are dropped here; the grey tint alone would not stop them.
void Card::OnPointerClick(const engine::PointerEvent&) {
    if (_enabled && clicked.HasListeners()) {
        clicked.Invoke(this);
    }
}

} // namespace hearts
