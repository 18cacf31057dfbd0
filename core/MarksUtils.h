#pragma once

#include "core/Marks.h"

#include <vector>

namespace hearts {

class MarksUtils {
public:
    // The marks whose bit is set, in value order.
    static std::vector<Marks> GetMarks(int marks);
};

} // namespace hearts
