#pragma once
// A clean world for the start-up services' tests: the persistence tests' environment (a temporary
// data folder with its preference store, a World torn down at the end), plus a recording desktop
// (links, clipboard, notifications), recorded analytics, remote settings set in memory, a local clock
// that stands still and a picture decoder.

#include "common/RecordingAnalytics.h"
#include "core/FileRemoteSettings.h"
#include "core/GameServices.h"
#include "engine/RecordingDesktop.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "persistence/PersistenceTestEnv.h"
#include "startup/LocalClock.h"

namespace startup_test {

inline hearts::LocalTime At(int year, int month, int day, int hour = 15, int minute = 0, int second = 0) {
    return hearts::LocalClock::Make({year, month, day, hour, minute, second});
}

// The clock reads 2026-12-23 15:00:00 local time until a test sets another.
class Env : public persistence_test::Env {
public:
    void Frame(double seconds = 1.0 / 60.0) { world->Frame(seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::active(); }

private:
    hearts::ScopedLocalClock clock_{At(2026, 12, 23)};
    engine::ScopedSdlImageDecoder decoder_;

public:
    engine::ScopedRecordingDesktop desktop;
    test_support::RecordingAnalytics analytics;
    hearts::FileRemoteSettings remote;
    hearts::ScopedGameServices services{{.analytics = &analytics, .remoteSettings = &remote}};
};

} // namespace startup_test
