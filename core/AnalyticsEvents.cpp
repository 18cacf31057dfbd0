/*
 * Forwards each event to the installed analytics service, using the plain call when parameters are
 * empty.
 */
#include "core/AnalyticsEvents.h"

namespace hearts {

void AnalyticsEvents::LogEvent(std::string_view name, const AnalyticsParams& params) {
    if (params.empty()) {
        GameServices::Analytics().LogEvent(name);
    } else {
        GameServices::Analytics().LogEventWithParams(name, params);
    }
}

} // namespace hearts
