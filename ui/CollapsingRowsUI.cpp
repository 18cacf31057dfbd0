/*
 * Measures the window once, then works out each row's place and the window's height afresh from
 * those figures and from which rows are active now. No shift is added to an earlier one.
 */
#include "ui/CollapsingRowsUI.h"

#include "engine/Transform.h"

namespace hearts {

void CollapsingRowsUI::Apply() {
    engine::Object* w = window.Get();
    if (!w) {
        return;
    }
    engine::Transform& wt = w->GetTransform();
    // Must happen before anything is moved: measuring later would take shifted places for the
    // scene's own. Children added to the window afterwards are not tracked.
    if (!measured_) {
        measured_ = true;
        height_ = wt.SizeDelta().y;
        for (engine::Object* child : w->Children()) {
            const engine::Transform& t = child->GetTransform();
            if (t.AnchorMin().y == 1 && t.AnchorMax().y == 1) {
                placed_.push_back({child, t.AnchoredPosition().y});
            }
        }
    }
    float taken = 0;
    for (Placed& p : placed_) {
        engine::Object* o = p.object.Get();
        if (!o) {
            continue;
        }
        // The room of every hidden row above this one.
        float above = 0;
        for (const Row& r : collapsible) {
            const engine::Object* row = r.row.Get();
            if (!row || row->ActiveSelf() || row == o) {
                continue;
            }
            for (const Placed& q : placed_) {
                // y grows upwards, so a larger y lies higher. With rows at -10, -60 and -110 and
                // the middle one hidden with room 50, the last moves to -60 and the first stays.
                if (q.object.Get() == row && q.y > p.y) {
                    above += r.room;
                }
            }
        }
        engine::Transform& t = o->GetTransform();
        t.SetAnchoredPosition({t.AnchoredPosition().x, p.y + above});
    }
    for (const Row& r : collapsible) {
        if (const engine::Object* row = r.row.Get(); row && !row->ActiveSelf()) {
            taken += r.room;
        }
    }
    wt.SetSizeDelta({wt.SizeDelta().x, height_ - taken});
}

} // namespace hearts
