#pragma once
// Measures and colours shared by the card faces and the card backs.

#include "tools/art/Color.h"

namespace cardart {

struct CardStyle {
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 350;
    static constexpr float kCornerRadius = 16.0f;
    static constexpr float kBorderWidth = 1.6f;

    static constexpr art::Color kStockTop = art::Color::Hex(0xFFFEFA);
    static constexpr art::Color kStockBottom = art::Color::Hex(0xFAF6EC);
    static constexpr art::Color kBorder = art::Color::Hex(0x9E968A);
    static constexpr art::Color kGold = art::Color::Hex(0xD4A437);
    static constexpr art::Color kGoldDark = art::Color::Hex(0x9A7420);
    static constexpr art::Color kGoldLight = art::Color::Hex(0xF3D98A);
};

} // namespace cardart
