/*
 * Works out where the children of a row or column go and how large their block is. PreferredSize
 * and Arrange both take the list from LayoutChildren, subtract the padding to get the inner area,
 * and let ChildSizes decide the sizes, so the measured block and the placed one agree. Arrange
 * changes no child itself: it hands each offset and size to the placer it was given, so one pass
 * can either move children or merely compare them.
 */
#include "engine/HorizontalOrVerticalLayoutGroup.h"

#include "engine/Transform.h"

#include <algorithm>

namespace engine {

std::vector<Vec2> HorizontalOrVerticalLayoutGroup::ChildSizes(const std::vector<Transform*>& children,
                                                              Vec2 inner) const {
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    const float n = static_cast<float>(children.size());
    const float along = vertical_ ? inner.y : inner.x;
    // n children have n - 1 gaps: 320 of room, spacing 10 and 3 children give (320 - 20) / 3 = 100
    // each. The result stops at 0 when the gaps alone exceed the room, and the test on n avoids
    // dividing by zero.
    const float share = n > 0 ? std::max(0.0f, (along - spacing * (n - 1)) / n) : 0;
    for (Transform* c : children) {
        Vec2 s = c->Size();
        if (childControlWidth) {
            s.x = vertical_ ? inner.x : share;
        }
        if (childControlHeight) {
            s.y = vertical_ ? share : inner.y;
        }
        sizes.push_back(s);
    }
    return sizes;
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<Transform*> children = LayoutChildren();
    const Vec2 inner = GetTransform().Size() -
                       Vec2{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
    const std::vector<Vec2> sizes = ChildSizes(children, inner);
    float along = 0, across = 0;
    for (const Vec2& s : sizes) {
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // size() is unsigned, so with no children the subtraction would wrap to a huge gap count.
    if (!sizes.empty()) {
        along += spacing * static_cast<float>(sizes.size() - 1);
    }
    const Vec2 block = vertical_ ? Vec2{across, along} : Vec2{along, across};
    return block + Vec2{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Placer& place) const {
    std::vector<Transform*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    // Must come before ChildSizes, because sizes[i] is later paired with children[i].
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    const Vec2 size = GetTransform().Size();
    const Vec2 inner =
        size - Vec2{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
    const std::vector<Vec2> sizes = ChildSizes(children, inner);
    float total = spacing * static_cast<float>(sizes.size() - 1);
    for (const Vec2& s : sizes) {
        total += vertical_ ? s.y : s.x;
    }
    // The free room along the axis times the fraction gives the start: inner 300, total 200 and
    // fraction 0.5 begin 50 after the padding. A block larger than the room makes this negative,
    // so it overhangs the padding edge.
    const Vec2 align = AlignmentFractions();
    // Offsets from the top-left corner, x to the right and y downwards.
    float cursor = vertical_ ? static_cast<float>(padding.top) + (inner.y - total) * align.y
                             : static_cast<float>(padding.left) + (inner.x - total) * align.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        Vec2 offset;
        if (vertical_) {
            offset = {static_cast<float>(padding.left) + (inner.x - s.x) * align.x, cursor};
            cursor += s.y + spacing;
        } else {
            offset = {cursor, static_cast<float>(padding.top) + (inner.y - s.y) * align.y};
            cursor += s.x + spacing;
        }
        place(*children[i], offset, s);
    }
}

} // namespace engine
