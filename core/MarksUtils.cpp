/*
 * Splits a bit mask into marks: 5 gives QUEEN_OF_SPADES, then MOON_SHOT.
 */
#include "core/MarksUtils.h"

namespace hearts {

std::vector<Marks> MarksUtils::GetMarks(int marks) {
    std::vector<Marks> out;
    for (Marks m : kAllMarks) {
        if (HasMark(marks, m)) {
            out.push_back(m);
        }
    }
    return out;
}

} // namespace hearts
