#pragma once
// Analytics events from any layer: a name and, for a few, text parameters. Each call goes to the
// installed sink (GameServices::SetAnalytics; the start-up layer installs the game's event logger);
// without one nothing is logged. Main thread only.
//
//     AnalyticsEvents::LogEvent("shop_tables_opened");
//     AnalyticsEvents::LogEvent("level", {{"fb_level", "3"}});

#include "core/GameServices.h"

#include <string_view>

namespace hearts {

class AnalyticsEvents {
public:
    static void LogEvent(std::string_view name, const AnalyticsParams& params = {});
};

} // namespace hearts
