#pragma once
// Prints one line for every finished match ("match 3: winner West | You 104, West 41, North 77,
// East 68") and counts them, so a headless run can stop after N matches.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace hearts {

class HeartsData;

class MatchReporter {
public:
    explicit MatchReporter(std::FILE* out = stdout);
    ~MatchReporter();
    MatchReporter(const MatchReporter&) = delete;
    MatchReporter& operator=(const MatchReporter&) = delete;

    std::int64_t Finished() const { return finished_; }
    static std::string Line(std::int64_t number, const HeartsData& record);

private:
    void Report(const std::shared_ptr<HeartsData>& record);

    std::FILE* out_;
    std::int64_t finished_ = 0;
    std::uint64_t winId_ = 0;
    std::uint64_t loseId_ = 0;
};

} // namespace hearts
