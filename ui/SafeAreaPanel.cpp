/*
 * Turns the safe area from screen units into fractions of the screen and sets them as anchors.
 */
#include "ui/SafeAreaPanel.h"

#include "engine/Object.h"
#include "engine/Screen.h"

namespace hearts {

void SafeAreaPanel::Fit() {
    const engine::Screen& screen = engine::Screen::current();
    const engine::Rect area = screen.safeArea();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    engine::Transform& t = GetTransform();
    t.MakeRect();
    if (updateBotBorder) {
        // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05)
        // and (1, 0.95).
        t.SetAnchorMin({area.x / w, area.y / h});
    }
    if (updateTopBorder) {
        t.SetAnchorMax({(area.x + area.w) / w, (area.y + area.h) / h});
    }
}

} // namespace hearts
