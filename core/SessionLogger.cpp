/*
 * Holds the session's log as one string in a function-local static, which every function here
 * reaches through Get, and copies lines to a file while one is open. Each logged line goes to the
 * string and to the file before trimming runs, so trimming shortens only the string. A failed
 * write is remembered in the shared state and reported when the file is closed.
 */
#include "core/SessionLogger.h"

#include <cstdio>

namespace hearts {

namespace {

struct State {
    std::string log;
    std::size_t kept = SessionLogger::kKeptBytes;
    std::FILE* file = nullptr;
    bool failed = false;
};

State& Get() {
    static State state;
    return state;
}

void Write(State& s, std::string_view text) {
    if (s.file && !text.empty() && std::fwrite(text.data(), 1, text.size(), s.file) != text.size()) {
        s.failed = true;
    }
}

// Drops the oldest lines once the log is a quarter over what is kept, so trimming is rare.
void Trim(State& s) {
    if (s.log.size() <= s.kept + s.kept / 4) {
        return;
    }
    std::size_t cut = s.log.size() - s.kept;
    // The search starts one byte before the cut, so a line starting exactly there is kept whole.
    // With 8 bytes kept, "aaaa\nbbbbb\n" (11 bytes, limit 10) gives cut 3, finds the break at 4
    // and leaves "bbbbb\n".
    const std::size_t lineStart = s.log.find('\n', cut - 1);
    cut = lineStart == std::string::npos ? s.log.size() : lineStart + 1;
    s.log.erase(0, cut);
}

} // namespace

void SessionLogger::Log(std::string_view str) {
    State& s = Get();
    s.log.append(str);
    s.log.push_back('\n');
    Write(s, str);
    Write(s, "\n");
    Trim(s);
}

const std::string& SessionLogger::GetLog() {
    return Get().log;
}

bool SessionLogger::StreamTo(const std::filesystem::path& path) {
    StopStreaming();
    State& s = Get();
    s.file = std::fopen(path.string().c_str(), "wb");
    if (!s.file) {
        return false;
    }
    s.failed = false;
    Write(s, s.log);
    return !s.failed;
}

bool SessionLogger::StopStreaming() {
    State& s = Get();
    if (!s.file) {
        return true;
    }
    // fclose flushes buffered bytes, so a write can still fail here after every fwrite succeeded.
    const bool closed = std::fclose(s.file) == 0;
    s.file = nullptr;
    return closed && !s.failed;
}

void SessionLogger::SetKeptBytes(std::size_t bytes) {
    State& s = Get();
    s.kept = bytes > 0 ? bytes : kKeptBytes;
    Trim(s);
}

} // namespace hearts
