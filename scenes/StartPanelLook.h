#pragma once
// How the start panel looks in one design.

#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {
class SpriteAtlas;
}

namespace hearts {

struct StartPanelLook {
    const engine::SpriteAtlas* atlas = nullptr; // "panel" (window), "button", "hearts"
    engine::Color window = engine::Color::White();
    engine::Color title = engine::Color::Rgb(33, 36, 43);
    engine::Color text = engine::Color::Rgb(96, 102, 114);
    engine::Color button = engine::Color::Rgb(46, 140, 86);
    engine::Color buttonText = engine::Color::White();
    engine::Color backdrop = engine::Color::Rgb(0, 0, 0, 150);
    engine::FontFace face = engine::FontFace::Sans;
    float scale = 1; // design units per canvas unit
};

} // namespace hearts
