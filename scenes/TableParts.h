#pragma once
// The small building blocks of the table's objects: a centred rectangle on an anchor, a picture and a
// one-line label, in canvas units. Shared by the table builder and the marks on the table.

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <string>
#include <utility>

namespace hearts::table {

// The gold of the marks of the play: the turn glow, the lead tag and the received-card outlines.
inline constexpr engine::Color kMarkGold = engine::Color::Rgb(255, 204, 64);

inline engine::Object* UiObject(engine::World& world, const std::string& name, engine::Object* parent,
                                engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    engine::Object* o = world.CreateUIObject(name, parent);
    engine::Transform& t = o->GetTransform();
    t.SetAnchors(anchor, anchor);
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(pos);
    return o;
}

inline engine::Image* AddImage(engine::Object* o, engine::SpritePtr sprite,
                               engine::Color color = engine::Color::White()) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    if (image->sprite && image->sprite->HasBorder()) {
        image->type = engine::Image::Type::Sliced;
    }
    return image;
}

inline engine::Text* AddText(engine::Object* o, const std::string& text, float size, engine::Color color,
                             bool bold, engine::FontFace face = engine::FontFace::Sans) {
    auto* label = o->AddComponent<engine::Text>();
    label->face = face;
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->wrap = false;
    return label;
}

} // namespace hearts::table
