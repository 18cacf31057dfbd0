#pragma once
// Our local-notifications client: the reminders the game has scheduled and not yet shown.
//
// The pending list is kept in memory and in "notifications.json" in the data folder:
//   {"notifications":[{"title":"...","text":"...","due":"2026-12-24T08:00:00",
//                      "smallIcon":"icon_1","largeIcon":"icon_0","customData":""}]}
// ("due" is local time). The file is replaced atomically at the end of any frame in which the list
// changed, so the reminders scheduled when the game loses focus reach the disk together, and an
// Initialize that cancels them leaves an empty list there. A file that cannot be written (a
// directory in its place, a read-only folder) costs one line in the debug log and is not tried again
// in that run; the reminders still work from memory.
//
// While the game is in the background (the window has no focus) a reminder whose time has come is
// shown through the desktop's notifications (engine::Desktop) and leaves the list; without a
// notification service nothing is shown and nothing fails. The list is checked once a second.
//
// A single-instance service. Main thread only.

#include "persistence/Singleton.h"
#include "startup/LocalClock.h"

#include <chrono>
#include <string>
#include <vector>

namespace hearts {

struct PendingNotification {
    std::string title;
    std::string text;
    LocalTime due{};
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

class LocalNotificationsClient : public Singleton<LocalNotificationsClient> {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Prepares the client; with `cancelPending` every pending reminder of this app is cancelled.
    void Initialize(bool cancelPending);
    // Initialize on the service's instance (made when needed).
    static void InitializeInstance(bool cancelPending);
    void SendNotification(const std::string& title, const std::string& text, std::chrono::seconds delay,
                          const std::string& smallIcon, const std::string& largeIcon,
                          const std::string& customData);

    const std::vector<PendingNotification>& Pending() const { return pending_; }
    // Writes the file now when the list changed since the last write.
    void Flush();
    // Shows the reminders that are due now (the component does this once a second in the background).
    void DeliverDue();

    static std::string ToJson(const std::vector<PendingNotification>& list);

    // Due at the next check while reminders wait in the background; at once while the file is behind.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<PendingNotification> pending_;
    bool dirty_ = false;
    bool checkedFile_ = false;
    bool unwritable_ = false; // a write failed: not tried again in this run
    double nextCheck_ = 0;
};

} // namespace hearts
