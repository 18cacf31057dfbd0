/*
 * Holds one pointer per service and answers each request with the installed object, or with a
 * shared default when the pointer is null. Callers therefore get a usable reference at any time
 * and need no null checks. ScopedGameServices is built on the setters: it swaps services in,
 * remembers what they replaced and swaps those back on destruction.
 */
#include "core/GameServices.h"

namespace hearts {

namespace {

// Starts as null without any run-time initialisation, so a service may be installed even while
// other static objects are being constructed.
template <class T>
struct Slot {
    T* installed = nullptr;
};

Slot<ISoundEvents> gSound;
Slot<IStatistics> gStatistics;
Slot<IAnalytics> gAnalytics;
Slot<IRemoteSettings> gRemote;
Slot<IGameplaySettings> gSettings;
Slot<ISaveRegistry> gSaves;

// Built on first use, one instance per type, and shared by all callers from then on.
template <class T>
T& Default() {
    static T instance;
    return instance;
}

// D names the class to build as the default when T itself cannot serve. The reference is looked up
// on each call, so one that a caller keeps does not follow a later installation.
template <class T, class D = T>
T& Get(Slot<T>& slot) {
    return slot.installed ? *slot.installed : Default<D>();
}

// A null result means the default was in use, and passing that null back in restores exactly that
// state.
template <class T>
T* Swap(Slot<T>& slot, T* service) {
    T* before = slot.installed;
    slot.installed = service;
    return before;
}

} // namespace

ISoundEvents& GameServices::Sound() {
    return Get(gSound);
}
IStatistics& GameServices::Statistics() {
    return Get(gStatistics);
}
IAnalytics& GameServices::Analytics() {
    return Get(gAnalytics);
}
IRemoteSettings& GameServices::RemoteSettings() {
    return Get(gRemote);
}
IGameplaySettings& GameServices::Settings() {
    if (gSettings.installed) {
        return *gSettings.installed;
    }
    // IGameplaySettings has a pure virtual method and cannot be created itself, so a concrete
    // class supplies the default record.
    return Default<DefaultGameplaySettings>();
}
ISaveRegistry& GameServices::Saves() {
    return Get(gSaves);
}

ISoundEvents* GameServices::SetSound(ISoundEvents* service) {
    return Swap(gSound, service);
}
IStatistics* GameServices::SetStatistics(IStatistics* service) {
    return Swap(gStatistics, service);
}
IAnalytics* GameServices::SetAnalytics(IAnalytics* service) {
    return Swap(gAnalytics, service);
}
IRemoteSettings* GameServices::SetRemoteSettings(IRemoteSettings* service) {
    return Swap(gRemote, service);
}
IGameplaySettings* GameServices::SetSettings(IGameplaySettings* service) {
    return Swap(gSettings, service);
}
ISaveRegistry* GameServices::SetSaves(ISaveRegistry* service) {
    return Swap(gSaves, service);
}

DefaultGameplaySettings::DefaultGameplaySettings()
    : record_(std::make_shared<HeartsSettings>(HeartsSettings::SceneDefaults())) {}

// A null record is replaced by fresh first values, which keeps the promise that GetGameSettings
// never returns null; GameSettings() dereferences it unchecked.
DefaultGameplaySettings::DefaultGameplaySettings(std::shared_ptr<HeartsSettings> record)
    : record_(record ? std::move(record)
                     : std::make_shared<HeartsSettings>(HeartsSettings::SceneDefaults())) {}

// Nested scopes must end in reverse order of their creation, or an older service is put back over
// a newer one.
ScopedGameServices::ScopedGameServices(const Set& set) : installed_(set) {
    previous_.sound = set.sound ? GameServices::SetSound(set.sound) : nullptr;
    previous_.statistics = set.statistics ? GameServices::SetStatistics(set.statistics) : nullptr;
    previous_.analytics = set.analytics ? GameServices::SetAnalytics(set.analytics) : nullptr;
    previous_.remoteSettings =
        set.remoteSettings ? GameServices::SetRemoteSettings(set.remoteSettings) : nullptr;
    previous_.settings = set.settings ? GameServices::SetSettings(set.settings) : nullptr;
    previous_.saves = set.saves ? GameServices::SetSaves(set.saves) : nullptr;
}

ScopedGameServices::~ScopedGameServices() {
    // The test uses installed_ because a null in previous_ has two meanings: the service was not
    // touched, or the default was active before. Only in the second case must null be written
    // back.
    if (installed_.sound) {
        GameServices::SetSound(previous_.sound);
    }
    if (installed_.statistics) {
        GameServices::SetStatistics(previous_.statistics);
    }
    if (installed_.analytics) {
        GameServices::SetAnalytics(previous_.analytics);
    }
    if (installed_.remoteSettings) {
        GameServices::SetRemoteSettings(previous_.remoteSettings);
    }
    if (installed_.settings) {
        GameServices::SetSettings(previous_.settings);
    }
    if (installed_.saves) {
        GameServices::SetSaves(previous_.saves);
    }
}

} // namespace hearts
