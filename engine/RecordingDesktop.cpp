/*
 * Stands in for a real desktop by passing each request through Record(), which logs it and adds it
 * to a bounded list. The return values are what a caller would see from a desktop, so code can run
 * its success and failure paths without one.
 */
#include "engine/RecordingDesktop.h"

#include "engine/Log.h"

#include <utility>

namespace engine {

void RecordingDesktop::Record(std::string kind, std::string text) {
    Log::info("desktop (not shown): " + kind + " " + text);
    // A long run keeps only the latest requests.
    if (requests_.size() >= kMaxRequests) {
        // Drops the oldest entry first, so the list stays in order and never exceeds kMaxRequests.
        requests_.erase(requests_.begin());
    }
    requests_.push_back({std::move(kind), std::move(text)});
}

bool RecordingDesktop::OpenURL(const std::string& url) {
    Record("url", url);
    return true;
}

bool RecordingDesktop::SetClipboardText(const std::string& text) {
    Record("clipboard", text);
    return true;
}

bool RecordingDesktop::OpenFile(const std::filesystem::path& file) {
    Record("file", file.string());
    return true;
}

// The request is recorded whatever the answer; notificationsSucceed only picks the result, false
// by default.
bool RecordingDesktop::ShowNotification(const std::string& title, const std::string& text) {
    Record("notification", title + "\n" + text);
    return notificationsSucceed;
}

bool RecordingDesktop::SaveScreenshot(const std::filesystem::path& file) {
    Record("screenshot", file.string());
    // An empty std::function would throw when called, so it is tested first; the refused request
    // is already recorded.
    if (!screenshotWriter) {
        Log::warning("no picture to save in " + file.string() + ": nothing is drawn without a window");
        return false;
    }
    return screenshotWriter(file);
}

std::vector<std::string> RecordingDesktop::Of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const Request& r : requests_) {
        if (r.kind == kind) {
            out.push_back(r.text);
        }
    }
    return out;
}

RecordingDesktop& RecordingDesktop::Fallback() {
    static RecordingDesktop recorder;
    return recorder;
}

} // namespace engine
