#pragma once

#include "engine/Component.h"

namespace engine {

// Sizes its rectangle to what the layout group on the same object needs (for example the content of a
// scroll view that grows with its rows). The layout group applies it before placing the children.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace engine
