/*
 * Builds the resource paths from which the items' pictures are loaded.
 */
#include "customization/ModificationItem.h"

namespace hearts {

std::string JoinResourcePath(const std::string& a, const std::string& b, const std::string& c) {
    std::string out;
    for (const std::string* part : {&a, &b, &c}) {
        if (part->empty()) {
            continue;
        }
        // No slash before the first part written: "", "a", "b" gives "a/b".
        if (!out.empty()) {
            out += '/';
        }
        out += *part;
    }
    return out;
}

} // namespace hearts
