#pragma once
// Makes its rectangle as tall as the label's text is once wrapped at the rectangle's width (plus a
// margin), so a scroll view's content always reaches the last line of its text. It measures again
// whenever the text, its size, the width or the margin changes.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string>

namespace hearts {

class TextHeightFitter : public engine::Component {
public:
    engine::Ref<engine::Text> text; // scene-set; the label on the same object when not set
    float margin = 0;               // canvas units added below the text

    // Measures now (also done every frame when something changed).
    void Fit();
    // Idle while the text, its size, the width and the margin are the ones measured.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool Measured() const;

    std::string measuredText_;
    float measuredSize_ = 0;
    float measuredWidth_ = -1;
    float measuredMargin_ = 0;
};

} // namespace hearts
