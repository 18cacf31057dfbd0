#pragma once
// The desktop of a run without a window: every request is kept in order and written to the debug log
// ("desktop (not shown): url ..."), and none reaches the outside. Screenshots go to
// `screenshotWriter` (an offscreen renderer's, when there is one) and are refused without it.

#include "engine/Desktop.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class RecordingDesktop : public IDesktop {
public:
    struct Request {
        std::string kind; // "url", "clipboard", "file", "notification", "screenshot"
        std::string text; // the link, the text, the path, or "title\ntext"
    };

    bool OpenURL(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    bool OpenFile(const std::filesystem::path& file) override;
    bool ShowNotification(const std::string& title, const std::string& text) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const std::vector<Request>& Requests() const { return requests_; }
    // The texts of the requests of one kind, in order.
    std::vector<std::string> Of(const std::string& kind) const;
    void Clear() { requests_.clear(); }

    // The process-wide recorder that Desktop::Current() falls back to.
    static RecordingDesktop& Fallback();

    static constexpr std::size_t kMaxRequests = 1000;

    std::function<bool(const std::filesystem::path&)> screenshotWriter;
    bool notificationsSucceed = false;

private:
    void Record(std::string kind, std::string text);
    std::vector<Request> requests_;
};

// Installs a fresh recorder for its lifetime (tests) and puts the previous desktop back afterwards.
class ScopedRecordingDesktop {
public:
    ScopedRecordingDesktop() = default;
    ScopedRecordingDesktop(const ScopedRecordingDesktop&) = delete;
    ScopedRecordingDesktop& operator=(const ScopedRecordingDesktop&) = delete;
    RecordingDesktop& operator*() { return recorder_; }
    RecordingDesktop* operator->() { return &recorder_; }

private:
    RecordingDesktop recorder_;
    ScopedDesktop installed_{&recorder_};
};

} // namespace engine
