#pragma once

#include "engine/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart (negative spacing overlaps
// them). The block of children is placed inside the padding by childAlignment; across the axis each
// child is aligned on its own. With childControlWidth / childControlHeight the layout also sets that
// size: along the axis the children share the room equally, across it they fill it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(const Placer& place) const override;

private:
    std::vector<Vec2> ChildSizes(const std::vector<Transform*>& children, Vec2 inner) const;
    bool vertical_;
};

} // namespace engine
