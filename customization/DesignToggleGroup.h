#pragma once
// The toggle group of the design switches (at most one on), which lists its members.

#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"

#include <vector>

namespace hearts {

class DesignToggleGroup : public engine::ToggleGroup {
public:
    // The toggles registered with the group, in the order they joined.
    std::vector<engine::Toggle*> GetToggles() const { return Toggles(); }
};

} // namespace hearts
