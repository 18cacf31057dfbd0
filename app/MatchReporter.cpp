/*
 * Hears of finished matches through the win and lose events of Hearts, with one handler for both,
 * so either outcome raises the count and prints a line. The handler holds this, so the destructor
 * must take both registrations back by their ids.
 */
#include "app/MatchReporter.h"

#include "core/Hearts.h"
#include "core/HeartsData.h"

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
    std::string totals;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const PlayerRoundsHistory* history = record.GetPlayerHistory(static_cast<PlayerPosition>(seat));
        if (history) {
            // A seat without a history is skipped; the comma goes in only once totals has text, so
            // none leads the list.
            totals += (totals.empty() ? "" : ", ") + history->Name + " " +
                      std::to_string(record.TotalScoreOf(history->Position));
        }
    }
    const PlayerRoundsHistory* winner =
        record.GetPlayerHistory(static_cast<PlayerPosition>(record.LowestTotalSeat()));
    return "match " + std::to_string(number) + ": winner " + (winner ? winner->Name : "") + " | " + totals;
}

void MatchReporter::Report(const std::shared_ptr<HeartsData>& record) {
    ++finished_;
    // The count has already gone up, so a limit on matches works without a stream too.
    if (record && out_) {
        std::fprintf(out_, "%s\n", Line(finished_, *record).c_str());
        std::fflush(out_);
    }
}

} // namespace hearts
