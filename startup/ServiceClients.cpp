/*
 * Gives callers a client reference that is valid whether or not a real client has been installed.
 * One global pointer per service holds the installed client, and the getters fall back to a
 * built-in offline object when it is null. The setters only exchange the pointer, so a reference
 * fetched earlier still refers to the earlier client.
 */
#include "startup/ServiceClients.h"

namespace hearts {

namespace {

// The operation is completed before it is returned, so the caller gets a finished failure and not
// one that stays pending.
std::shared_ptr<AsyncOperation> Failed() {
    auto op = std::make_shared<AsyncOperation>();
    op->Complete(false);
    return op;
}

// No network, no SDK: answers at once, so nothing waits on it.
class OfflineAnalytics : public IAnalyticsClient {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override {
        if (onDone) {
            onDone(DependencyStatus::UnavailableOther);
        }
    }
    void EnableAnalyticsCollection() override {}
    std::shared_ptr<AsyncOperation> FetchRemoteConfig(double) override { return Failed(); }
    std::shared_ptr<AsyncOperation> ActivateRemoteConfig() override { return Failed(); }
    std::string GetRemoteConfigValue(std::string_view) override { return {}; }
    void LogEvent(std::string_view, const AnalyticsParams&) override {}
};

class OfflineAttribution : public IAttributionClient {
public:
    // The failure is reported from inside Start, before it returns, so the listener must be ready
    // for the call by then.
    void Start(const std::string&, const std::string&, IAttributionListener& listener) override {
        listener.onConversionDataFail("no attribution client");
    }
    void Stop() override {}
    void Log(std::string_view, std::string_view) override {}
    std::optional<ConversionData> ConvertJson(std::string_view) override { return std::nullopt; }
};

// Unlike the other two, this one reports success: Init completes and IsInitialized then stays
// true, because the shared object lives until the process ends.
class OfflineSocial : public ISocialClient {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override {
        // Set before the callback runs, so a callback that asks IsInitialized gets true.
        initialized_ = true;
        if (onInitComplete) {
            onInitComplete();
        }
    }
    void ActivateApp() override {}
    void LogAppEvent(std::string_view, const AnalyticsParams&) override {}

private:
    bool initialized_ = false;
};

// Plain pointers without ownership; null selects the offline client.
IAnalyticsClient* gAnalytics = nullptr;
IAttributionClient* gAttribution = nullptr;
ISocialClient* gSocial = nullptr;

template <class T, class Offline>
T& Get(T* installed) {
    // One object per service type, built on the first call even if a client is installed.
    static Offline offline;
    return installed ? *installed : offline;
}

// Returning the former pointer lets a caller install a client for a while and then put the
// previous one back.
template <class T>
T* Swap(T*& slot, T* client) {
    T* before = slot;
    slot = client;
    return before;
}

} // namespace

IAnalyticsClient& ServiceClients::Analytics() {
    return Get<IAnalyticsClient, OfflineAnalytics>(gAnalytics);
}
IAttributionClient& ServiceClients::Attribution() {
    return Get<IAttributionClient, OfflineAttribution>(gAttribution);
}
ISocialClient& ServiceClients::Social() {
    return Get<ISocialClient, OfflineSocial>(gSocial);
}
IAnalyticsClient* ServiceClients::SetAnalytics(IAnalyticsClient* client) {
    return Swap(gAnalytics, client);
}
IAttributionClient* ServiceClients::SetAttribution(IAttributionClient* client) {
    return Swap(gAttribution, client);
}
ISocialClient* ServiceClients::SetSocial(ISocialClient* client) {
    return Swap(gSocial, client);
}

} // namespace hearts
