#pragma once

#include "engine/Component.h"

namespace engine {

// Opacity and interactivity for an object and everything under it. Opacities multiply down the tree;
// an alpha of 0 draws nothing. A group that is not interactable or does not block raycasts lets
// pointer clicks pass through its whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
