/*
 * Copies the values of StatsManager into labels as text, one way from store to screen. Labels are
 * written through one helper that skips an empty reference, so a scene may leave some out.
 * Clearing changes just the labels, so the next Refresh brings the stored numbers back.
 */
#include "ui/StatisticsPanel.h"

#include "persistence/StatsManager.h"

#include <string>

namespace hearts {

namespace {

void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) {
        t->text = std::move(text);
    }
}

} // namespace

void StatisticsPanel::Refresh() {
    Write(gamesPlayed, std::to_string(StatsManager::GamesPlayed()));
    Write(gamesWon, std::to_string(StatsManager::GamesWon()));
    Write(gamesLost, std::to_string(StatsManager::GamesLost()));
    Write(avarageGameScore, std::to_string(StatsManager::AvarageGameScore()));
    // Held in a local because it is both compared and printed. kNoBestScore is a marker, not a
    // score, so it must not reach the label as a number.
    const int best = StatsManager::BestGameScore();
    Write(bestGameScore,
          best == StatsManager::kNoBestScore ? std::string(kNoBestScoreText) : std::to_string(best));
    Write(handsPlayed, std::to_string(StatsManager::HandsPlayed()));
    Write(shootTheMoon, std::to_string(StatsManager::ShootTheMoon()));
    Write(collectedQueenOfSpades, std::to_string(StatsManager::CollectedQueenOfSpades()));
    Write(gaveUpQueenOfSpades, std::to_string(StatsManager::GaveUpQueenOfSpades()));
    Write(heartsCollected, std::to_string(StatsManager::HeartsCollected()));
    Write(avarageHandScore, std::to_string(StatsManager::AvarageHandScore()));
}

void StatisticsPanel::ClearAll() {
    // The labels are listed by address, so the loop uses the members themselves without copying
    // them. A new label has to be added both here and in Refresh.
    for (auto* label :
         {&gamesPlayed, &gamesWon, &gamesLost, &avarageGameScore, &bestGameScore, &handsPlayed, &shootTheMoon,
          &collectedQueenOfSpades, &gaveUpQueenOfSpades, &heartsCollected, &avarageHandScore}) {
        Write(*label, "0");
    }
}

} // namespace hearts
