#pragma once
// An analytics service that keeps every event name it is given, in order.

#include "core/GameServices.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct RecordingAnalytics : hearts::IAnalytics {
    std::vector<std::string> events;
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

} // namespace test_support
