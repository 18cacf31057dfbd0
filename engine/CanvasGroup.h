#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace engine {

// Opacity and interactivity for an object and everything under it. Opacities multiply down the tree;
// an alpha of 0 draws nothing. A group that is not interactable or does not block raycasts lets
// pointer clicks pass through its whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    CanvasGroup() { ++generation_; }
    ~CanvasGroup() override { ++generation_; }
    // Changes whenever a group is made or freed, anywhere: which groups sit above an object can be
    // kept while it stays the same and the object's ancestry does.
    static std::uint64_t Generation() { return generation_; }

private:
    static inline std::uint64_t generation_ = 0;
};

} // namespace engine
