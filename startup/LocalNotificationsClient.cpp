/*
 * Keeps a list of timed reminders, shows those that fall due in the background and mirrors the
 * list to disk. Whatever changes the list only sets dirty_; Flush, called from LateUpdate and
 * OnDestroy, does the writing, so many changes in one frame cost one write. NextFrameWake tells
 * the engine when the next frame is needed and has to agree with the conditions in Update and
 * Flush.
 */
#include "startup/LocalNotificationsClient.h"

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Desktop.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace hearts {

void LocalNotificationsClient::Initialize(bool cancelPending) {
    if (!cancelPending) {
        return;
    }
    // Written only when there is something to cancel: a reminder in memory, or a file left by an
    // earlier run.
    std::error_code ec;
    // Must run before the list is cleared. The disk is asked only until the first cancelling call;
    // from then on dirty_ alone tells whether the file is behind.
    if (!pending_.empty() ||
        (!checkedFile_ && std::filesystem::exists(engine::DataFolder::file(kFileName), ec))) {
        dirty_ = true;
    }
    checkedFile_ = true;
    pending_.clear();
}

void LocalNotificationsClient::InitializeInstance(bool cancelPending) {
    if (LocalNotificationsClient* client = Instance()) {
        client->Initialize(cancelPending);
    }
}

void LocalNotificationsClient::SendNotification(const std::string& title, const std::string& text,
                                                std::chrono::seconds delay, const std::string& smallIcon,
                                                const std::string& largeIcon, const std::string& customData) {
    // The delay becomes a fixed local time at once: 12 hours from 20:00 is 08:00 the next day. A
    // zero or negative delay is due at the next check.
    pending_.push_back({title, text, LocalClock::Now() + delay, smallIcon, largeIcon, customData});
    dirty_ = true;
}

std::string LocalNotificationsClient::ToJson(const std::vector<PendingNotification>& list) {
    nlohmann::json items = nlohmann::json::array();
    for (const PendingNotification& n : list) {
        items.push_back({{"title", n.title},
                         {"text", n.text},
                         {"due", LocalClock::ToIso(n.due)},
                         {"smallIcon", n.smallIcon},
                         {"largeIcon", n.largeIcon},
                         {"customData", n.customData}});
    }
    return engine::Json::dump(nlohmann::json{{"notifications", items}}) + "\n";
}

void LocalNotificationsClient::Flush() {
    if (!dirty_) {
        return;
    }
    // Cleared even when the file cannot be written; otherwise NextFrameWake would ask for every
    // frame for the rest of the run.
    dirty_ = false;
    if (unwritable_) {
        return;
    }
    // One line says why the file cannot be kept; the reminders then live in memory only.
    const std::filesystem::path file = engine::DataFolder::file(kFileName);
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        engine::Log::error(file.string() + " is not a file: the pending reminders are not written");
        unwritable_ = true;
        return;
    }
    if (!engine::writeFileAtomically(file, ToJson(pending_))) {
        unwritable_ = true; // the writer has said why
    }
}

void LocalNotificationsClient::DeliverDue() {
    const LocalTime now = LocalClock::Now();
    // Moves the due reminders to the tail and keeps the order within both parts. At 8:30 a list
    // due at 8:00, 9:00, 8:30 becomes 9:00, then 8:00 and 8:30; a reminder due exactly now counts
    // as due.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const PendingNotification& n) { return n.due > now; });
    if (due == pending_.end()) {
        return;
    }
    for (auto it = due; it != pending_.end(); ++it) {
        engine::Desktop::Current().ShowNotification(it->title, it->text);
    }
    pending_.erase(due, pending_.end());
    dirty_ = true;
}

engine::FrameWake LocalNotificationsClient::NextFrameWake() const {
    // Tested before focus, as a changed list needs a frame for LateUpdate to write it even when no
    // reminder is waiting.
    if (dirty_) {
        return engine::FrameWake::EveryFrame();
    }
    if (engine::Application::IsFocused() || pending_.empty()) {
        return engine::FrameWake::Idle();
    }
    return engine::FrameWake::AtRealTime(nextCheck_);
}

void LocalNotificationsClient::Update() {
    if (engine::Application::IsFocused() || pending_.empty()) {
        return;
    }
    // The pace of the checks follows the world's real time, while due times follow LocalClock, so
    // a LocalClock that stands still does not stop the checks.
    const double now = GetWorld().GetClock().RealTime();
    if (now < nextCheck_) {
        return;
    }
    nextCheck_ = now + 1;
    DeliverDue();
}

void LocalNotificationsClient::LateUpdate() {
    Flush();
}

// Writes changes made since the last LateUpdate, which would otherwise be lost with the component.
void LocalNotificationsClient::OnDestroy() {
    Flush();
}

} // namespace hearts
