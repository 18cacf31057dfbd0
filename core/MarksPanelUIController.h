#pragma once
// A row of mark badges (next to a seat, and in the hand-end panel rows).

#include "core/Marks.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <map>

namespace hearts {

class MarksPanelUIController : public engine::Component {
public:
    std::map<Marks, engine::Ref<engine::Object>> marksDictionary; // editor-set

    // Switches the badge of `mark` on or off; nothing for a mark without a badge.
    void SetActive(Marks mark, bool active);
    void DeactivateAll();
    bool IsActive(Marks mark) const;
};

} // namespace hearts
