/*
 * Forwards initialising and picture release to the three design collections in turn, so one call
 * covers them all.
 */
#include "customization/ModificationsManager.h"

namespace hearts {

void ModificationsManager::Init() {
    tableCollection.Init();
    frontsCardCollection.Init();
    cardBackCollection.Init();
}

void ModificationsManager::ReleaseUnused() {
    tableCollection.ReleaseUnused();
    frontsCardCollection.ReleaseUnused();
    cardBackCollection.ReleaseUnused();
}

} // namespace hearts
