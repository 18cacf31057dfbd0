#pragma once
// The game's own outside-service clients, as the app runs them on this machine: the event file,
// remote settings from a file, attribution from a file, the social SDK writing to the event file.
// Install() makes them the clients of the start-up services, the game's event logger the analytics
// sink of every layer, and the fetched remote settings what the match reads; the guard puts the
// previous ones back. The object must outlive the guard. Main thread only.
//
//     LocalServiceClients clients({dataFolder / "events.jsonl", remoteFile, attributionFile});
//     auto installed = clients.Install();

#include "core/GameServices.h"
#include "startup/EventsFile.h"
#include "startup/LocalAnalyticsClient.h"
#include "startup/LocalAttributionClient.h"
#include "startup/LocalSocialClient.h"

#include <filesystem>
#include <memory>

namespace hearts {

class LocalServiceClients {
public:
    struct Files {
        std::filesystem::path events;
        std::filesystem::path remoteConfig;
        std::filesystem::path attribution;
    };

    explicit LocalServiceClients(const Files& files);
    ~LocalServiceClients();
    LocalServiceClients(const LocalServiceClients&) = delete;
    LocalServiceClients& operator=(const LocalServiceClients&) = delete;

    class Installed {
    public:
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        friend class LocalServiceClients;
        Installed() = default;
        IAnalyticsClient* analytics_ = nullptr;
        IAttributionClient* attribution_ = nullptr;
        ISocialClient* social_ = nullptr;
        std::unique_ptr<ScopedGameServices> logger_;
        std::unique_ptr<ScopedGameServices> remote_;
    };
    [[nodiscard]] std::unique_ptr<Installed> Install();

    EventsFile& Events() { return events_; }
    LocalAnalyticsClient& Analytics() { return analytics_; }
    LocalSocialClient& Social() { return social_; }

private:
    // The match's remote settings: what the analytics client has activated, else the caller's default.
    class RemoteSettings : public IRemoteSettings {
    public:
        std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override;
    };

    EventsFile events_;
    LocalAnalyticsClient analytics_;
    LocalAttributionClient attribution_;
    LocalSocialClient social_;
    RemoteSettings remote_;
};

} // namespace hearts
