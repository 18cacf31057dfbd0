/*
 * Remembers the inputs of the last measurement and measures the label again only when one of them
 * differs. Awake fits once, and LateUpdate repeats the check in each frame that runs.
 */
#include "ui/TextHeightFitter.h"

#include "engine/Object.h"
#include "engine/TextMetrics.h"
#include "engine/Transform.h"

namespace hearts {

void TextHeightFitter::Awake() {
    if (!text) {
        text = GetComponent<engine::Text>();
    }
    Fit();
}

void TextHeightFitter::LateUpdate() {
    Fit();
}

bool TextHeightFitter::Measured() const {
    const engine::Text* label = text.Get();
    // Without a label there is nothing to fit, so it counts as measured and asks for no frames.
    return !label || (label->text == measuredText_ && label->fontSize == measuredSize_ &&
                      GetTransform().GetRect().w == measuredWidth_ && margin == measuredMargin_);
}

engine::FrameWake TextHeightFitter::NextFrameWake() const {
    return Measured() ? engine::FrameWake::Idle() : engine::FrameWake::EveryFrame();
}

void TextHeightFitter::Fit() {
    const engine::Text* label = text.Get();
    if (!label || Measured()) {
        return;
    }
    engine::Transform& t = GetTransform();
    const float width = t.GetRect().w;
    measuredText_ = label->text;
    measuredMargin_ = margin;
    measuredSize_ = label->fontSize;
    measuredWidth_ = width;
    const float height = engine::TextMetrics::WrappedHeight(*label, width) + margin;
    // Only the height follows the text: a rectangle stretched across its parent keeps its width.
    const float current = t.GetRect().h;
    // Adding the difference works whatever the anchors contribute to the height: at 100 with 130
    // needed, the size delta grows by 30.
    t.SetSizeDelta({t.SizeDelta().x, t.SizeDelta().y + (height - current)});
}

} // namespace hearts
