/*
 * Adds one to the launch count in the preference store when Start runs; a missing count reads as
 * 0, so the first launch stores 1.
 */
#include "persistence/LaunchCounter.h"

#include "engine/PreferenceStore.h"
#include "persistence/StatsManager.h"

namespace hearts {

int LaunchCounter::LaunchCount() {
    return engine::PreferenceStore::active().GetInt(kLaunchCountKey, 0);
}

void LaunchCounter::SetLaunchCount(int count) {
    engine::PreferenceStore::active().SetInt(kLaunchCountKey, count);
}

void LaunchCounter::Start() {
    SetLaunchCount(StatsManager::SaturatingAdd(LaunchCount(), 1));
}

} // namespace hearts
