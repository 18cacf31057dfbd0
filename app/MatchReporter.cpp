#include "app/MatchReporter.h"

#include "core/Hearts.h"
#include "core/HeartsData.h"

#include <climits>

namespace hearts {

MatchReporter::MatchReporter(std::FILE* out) : out_(out) {
    auto report = [this](std::shared_ptr<HeartsData> record, Hearts::Continuation) { Report(record); };
    winId_ = Hearts::gameWinEvent.Add(report, this);
    loseId_ = Hearts::gameLoseEvent.Add(report, this);
}

MatchReporter::~MatchReporter() {
    Hearts::gameWinEvent.Remove(winId_);
    Hearts::gameLoseEvent.Remove(loseId_);
}

std::string MatchReporter::Line(std::int64_t number, const HeartsData& record) {
    // The winner as the match decides it: the lowest total, the earlier seat on a tie.
    std::string totals;
    std::string winner;
    int best = INT_MAX;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const PlayerRoundsHistory* history = record.GetPlayerHistory(static_cast<PlayerPosition>(seat));
        if (!history) {
            continue;
        }
        auto last = history->GetLastRoundStats();
        const int total = last ? last->TotalScore : 0;
        if (total < best) {
            best = total;
            winner = history->Name;
        }
        totals += (totals.empty() ? "" : ", ") + history->Name + " " + std::to_string(total);
    }
    return "match " + std::to_string(number) + ": winner " + winner + " | " + totals;
}

void MatchReporter::Report(const std::shared_ptr<HeartsData>& record) {
    ++finished_;
    if (record && out_) {
        std::fprintf(out_, "%s\n", Line(finished_, *record).c_str());
        std::fflush(out_);
    }
}

} // namespace hearts
