#pragma once
// The prize wheel's pictures: the wheel itself (wheel.png: eight coloured sectors with their prizes,
// drawn clockwise from the top, a gold rim with studs and a hub), the pointer that sits over its top,
// and the rate prompt's lit and unlit stars (sprites of the ui atlas).

#include "tools/art/Canvas.h"
#include "tools/card_art/FontLibrary.h"

#include <string>
#include <vector>

namespace cardart {

class WheelPainter {
public:
    explicit WheelPainter(FontLibrary& fonts) : fonts_(fonts) {}

    // Sector i spans 360 / n degrees clockwise from the top, i * 360 / n first; each label reads
    // upright when its sector is at the top.
    art::Canvas Wheel(const std::vector<std::string>& labels, int size = 640);
    static art::Canvas Pointer();
    static art::Canvas Star(bool lit);

    // The labels of the game's wheel, in sector order.
    static std::vector<std::string> GameLabels();

private:
    FontLibrary& fonts_;
};

} // namespace cardart
