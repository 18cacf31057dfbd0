/*
 * Runs a whole match as a chain of states, each entered through ChangeFsmState, which also notes
 * the state in the match record. Starting either reads the stored record or makes a new one; both
 * paths set up the players against the record and then enter a state. PlayRound plays one hand and
 * totals it, then leads back to Prepare, or to GetWinner once a total reaches the match score. The
 * record in `data` is shared with the round and the players, so a save or an undo snapshot taken
 * during a hand holds its current progress. Undo rebuilds the table from such a snapshot through
 * the same path as a resume.
 */
#include "core/Hearts.h"

#include "core/Bot.h"
#include "core/GameServices.h"
#include "core/Human.h"
#include "engine/ContinuationAwaiter.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#include <exception>

namespace hearts {

nlohmann::ordered_json Hearts::Save() {
    return data ? data->ToJson() : nlohmann::ordered_json(nullptr);
}

// Uses the member writer, whereas Save builds the JSON through a temporary one. Without a record
// the text is the JSON null, matching what Save returns.
std::string Hearts::SaveText() {
    return data ? recordText_.Of(*data) : "null";
}

void Hearts::Start() {
    GameServices::Saves().Register(*this);
    registered = true;
    // The state steps have to be bound before LoadSave or InitWithDefaults runs, since both end by
    // entering a state. Init gets no step, which is what lets Undo pass through it without side
    // effects.
    fsm.Initialize(*this);
    fsm.BindEnter(HeartsStates::Prepare, [this] { Prepare_Enter(); });
    fsm.BindEnterTask(HeartsStates::PlayRound, [this] { return PlayRound_Enter(); });
    fsm.BindEnterTask(HeartsStates::GetWinner, [this] { return GetWinner_Enter(); });
    fsm.BindEnter(HeartsStates::Reset, [this] { Reset_Enter(); });

    // The deck comes before the players, because InitPlayer hands it to each of them.
    deck->Create();
    highestScore = 0;

    const bool loaded = LoadSave();
    // A restart discards even a record that loaded. Entering Prepare then stops whatever tasks the
    // loaded state had started.
    if (!loaded || isReloaded) {
        InitWithDefaults();
    }
    // A listener of an earlier controller goes with it (it was added with its owner).
    Player::onNameChanged.Add(
        this, [this](PlayerPosition p, const std::string& name) { OnPlayerNameChanged(p, name); });
    isReloaded = false;
}

void Hearts::OnDestroy() {
    // A controller destroyed before its first frame never registered, so there is nothing to
    // unregister.
    if (registered) {
        // The registry takes the record one last time.
        GameServices::Saves().Unregister(*this);
        registered = false;
    }
}

// Returns false when nothing is stored, when the record is rejected or when anything throws; Start
// then begins a new match. The try block also covers applying the record, not just reading it.
bool Hearts::LoadSave() {
    try {
        std::optional<nlohmann::json> stored = GameServices::Saves().LoadSave(kSaveId);
        if (!stored) {
            return false;
        }
        std::string why;
        std::optional<Data> record = Data::FromJson(*stored, why);
        if (!record) {
            engine::Log::warning("The stored match cannot be resumed: " + why);
            return false;
        }
        ApplyLoadedData(std::make_shared<Data>(std::move(*record)));
        return true;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("The stored match cannot be resumed: ") + e.what());
        return false;
    }
}

// A resumed match takes the current game settings, as they are not read from the record. Undo
// calls ApplyRecord directly and so keeps the settings the match is being played with.
void Hearts::ApplyLoadedData(std::shared_ptr<Data> record) {
    settings = Settings::CopyOf(GameServices::GameSettings());
    ApplyRecord(std::move(record));
}

void Hearts::ApplyRecord(std::shared_ptr<Data> record) {
    // The record must be in place before the players are set up, because InitPlayer writes their
    // names into it. The state is entered last, when players and listeners already have the new
    // record.
    data = std::move(record);
    for (const auto& p : players) {
        if (!p) {
            continue;
        }
        const PlayerRoundsHistory* h = data->GetPlayerHistory(p->Position());
        InitPlayer(*p, h ? h->GetLastRoundStats() : nullptr);
    }
    statsUpdated.Invoke(data);
    ChangeFsmState(data->CurrentState);
}

void Hearts::InitWithDefaults() {
    // The undo snapshots belong to the previous match and must not survive into the new record.
    trickStarts_.clear();
    handCounted_ = {};
    data = std::make_shared<Data>();
    settings = Settings::CopyOf(GameServices::GameSettings());
    for (const auto& p : players) {
        if (p) {
            InitPlayer(*p, nullptr);
        }
    }
    statsUpdated.Invoke(nullptr);
    ChangeFsmState(HeartsStates::Prepare);
}

void Hearts::InitPlayer(Player& player, std::shared_ptr<PlayerData> record) {
    if (Bot* bot = dynamic_cast<Bot*>(&player)) {
        bot->Init(settings.GetDifficultyLevel(), std::move(record), *deck);
    } else {
        player.Init(std::move(record), *deck);
    }
    // For a seat that already has a history this only updates the name, so a resumed match shows
    // the current names and keeps its scores.
    data->InitPlayerHistory(player.Name(), player.Position());
}

void Hearts::OnPlayerNameChanged(PlayerPosition position, const std::string& name) {
    if (!data) {
        return;
    }
    data->InitPlayerHistory(name, position);
    statsUpdated.Invoke(data);
}

void Hearts::ChangeFsmState(HeartsStates state) {
    // The record is updated before the machine moves. Prepare_Enter changes state itself, so
    // writing afterwards could put the older state over the newer one.
    if (data) {
        data->CurrentState = state;
    }
    fsm.ChangeState(state);
}

// Takes the maximum over the latest totals, so 40, 62, 101 and 57 give 101. It never lowers the
// value; Start and GetWinner set it back to 0. A record must exist.
void Hearts::UpdateHighestScore() {
    for (const PlayerRoundsHistory& h : data->PlayersRoundsStatsHistory) {
        if (std::shared_ptr<PlayerData> last = h.GetLastRoundStats()) {
            highestScore = std::max(highestScore, last->TotalScore);
        }
    }
}

int Hearts::GetTeamWithLowestScores() const {
    return data ? data->LowestTotalSeat() : static_cast<int>(PlayerPosition::South);
}

void Hearts::Prepare_Enter() {
    for (const auto& p : players) {
        if (p) {
            p->ResetViewData();
        }
    }
    StopAllTasks();
    ChangeFsmState(HeartsStates::PlayRound);
}

engine::Task Hearts::PlayRound_Enter() {
    co_await engine::WaitSeconds(0.5);

    // A match stored between the last trick of a hand and its end holds a finished hand that was
    // never totalled: it is totalled now instead of being replayed or dropped.
    const bool finishedHand = data->HasUntotalledFinishedHand();
    if (!finishedHand) {
        // A record between hands may still carry the finished hand's data with TricksLeft at 0,
        // which counts as new. With 7 tricks left, for example, the hand is resumed, and the undo
        // snapshots are kept, which Undo relies on.
        const bool newHand = !data->RoundData || data->RoundData->TricksLeft == 0;
        if (newHand) {
            for (const auto& p : players) {
                p->ClearData();
            }
            data->RoundData = nullptr;
            trickStarts_.clear();
            handCounted_ = {};
        }
        Round::Settings roundSettings;
        roundSettings.ShootTheMoon = settings.ShootTheMoon();
        roundSettings.JackOfDiamonds = settings.JackOfDiamonds();
        roundSettings.IsLoaded = !newHand;

        currentRound =
            std::make_shared<Round>(players, deck, data->CurrendRoundIndex, data->RoundData, roundSettings);
        // Hooked up before PlayRound starts, so that the first trick is recorded too.
        WatchTricks(*currentRound);
        if (newHand) {
            // The record must hold the very objects the round and players work on: the finish
            // check and the totalling below read them back from it. A resumed hand already has its
            // entries, and adding them again would make the history longer than the hand number.
            data->RoundData = currentRound->GetData();
            for (const auto& p : players) {
                data->AddPlayerRound(p->Position(), p->GetData());
            }
        }
        // The seats learn the hand's rules and the totals before it (the Hard player plays for the match).
        MatchStanding standing;
        standing.matchScore = settings.MatchScore();
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const PlayerRoundsHistory* h = data->GetPlayerHistory(static_cast<PlayerPosition>(seat));
            // The last entry is the hand now being played, so the total before it sits one entry
            // earlier. In hand 3 there are 3 entries and index 1 is hand 2; in hand 1 there is no
            // earlier entry and the total is 0.
            const std::shared_ptr<PlayerData> before =
                h && h->GetRoundsCount() >= 2 ? h->GetRoundStats(h->GetRoundsCount() - 2) : nullptr;
            standing.totals[static_cast<std::size_t>(seat)] = before ? before->TotalScore : 0;
        }
        for (const auto& p : players) {
            p->handRules = RuleOptions{roundSettings.JackOfDiamonds, roundSettings.ShootTheMoon};
            p->standing = standing;
        }
        // The round is kept alive by this frame as well, so it outlives its own frame task.
        std::shared_ptr<Round> round = currentRound;
        co_await round->PlayRound();
        if (data->RoundData && data->RoundData->TricksLeft > 0) {
            co_return; // the hand could not be finished (logged by the round)
        }
    }
    currentRound = nullptr;

    // Raised before totalling, because SummarizeRoundStats expects the number of the next hand.
    data->CurrendRoundIndex += 1;
    data->SummarizeRoundStats(data);
    UpdateHighestScore();
    GameServices::Analytics().LogAchieveLevelEvent(std::to_string(data->CurrendRoundIndex));

    if (highestScore >= settings.MatchScore()) {
        ChangeFsmState(HeartsStates::GetWinner);
        co_return;
    }

    const PlayerRoundsHistory* south = data->GetPlayerHistory(PlayerPosition::South);
    const std::shared_ptr<PlayerData> southHand = south ? south->GetLastRoundStats() : nullptr;
    GameServices::Statistics().HandScore(southHand ? southHand->Score : 0);
    GameServices::Analytics().LogEvent("round_ended");
    GameServices::Statistics().HandsPlayed();
    // Set on the record alone; the machine follows once the event has been answered. A match
    // stored during that wait resumes with the next hand.
    data->CurrentState = HeartsStates::Prepare;
    GameServices::Sound().Play("round_end");
    co_await engine::RaiseAndWait(roundEndedEvent, data);
    co_await engine::WaitSeconds(0.5);
    // Has to be the last act of this step, since Prepare stops all tasks of this component.
    ChangeFsmState(HeartsStates::Prepare);
}

engine::Task Hearts::GetWinner_Enter() {
    // A match stored while its result is shown starts afresh when resumed.
    data->CurrentState = HeartsStates::Reset;
    co_await GetWinner();
    co_await engine::WaitSeconds(0.5);
    ChangeFsmState(HeartsStates::Reset);
}

engine::Task Hearts::GetWinner() {
    const int winner = GetTeamWithLowestScores();
    IStatistics& stats = GameServices::Statistics();
    MatchEvent* event = nullptr;
    // Ties at the lowest total favour South, so 60, 60, 101 and 70 in seat order count as a win.
    if (winner != static_cast<int>(PlayerPosition::South)) {
        GameServices::Analytics().LogEvent("game_lose");
        GameServices::Sound().Play("game_lose");
        stats.GamesPlayed();
        stats.GamesLost();
        event = &gameLoseEvent;
    } else {
        const PlayerRoundsHistory* south = data->GetPlayerHistory(PlayerPosition::South);
        const std::shared_ptr<PlayerData> last = south ? south->GetLastRoundStats() : nullptr;
        stats.GameScore(last ? last->TotalScore : 0);
        GameServices::Analytics().LogEvent("game_win");
        GameServices::Sound().Play("game_win");
        stats.GamesPlayed();
        stats.GamesWon();
        event = &gameWinEvent;
    }
    // Otherwise the next match would end after its first hand.
    highestScore = 0;
    co_await engine::RaiseAndWait(*event, data);
}

void Hearts::Reset_Enter() {
    // Tasks stop first, so no step of the old hand goes on working with players whose data is
    // being cleared.
    StopAllTasks();
    currentRound = nullptr;
    if (data) {
        data->ClearStatsHistory();
    }
    for (const auto& p : players) {
        if (p) {
            p->ClearData();
        }
    }
    statsUpdated.Invoke(nullptr);
    InitWithDefaults();
    ChangeFsmState(HeartsStates::Prepare);
}

void Hearts::WatchTricks(Round& round) {
    // The snapshot is text rather than a pointer, because the shared record keeps changing as the
    // trick is played. The statistics are stored as they stood before this trick.
    round.trickStarting = [this] { trickStarts_.push_back({recordText_.Of(*data), handCounted_}); };
    round.trickCounted = [this](const TrickCounts& counted) { handCounted_ += counted; };
}

int Hearts::UndoTarget() const {
    if (!data || data->CurrentState != HeartsStates::PlayRound || !currentRound || trickStarts_.empty()) {
        return -1;
    }
    const Trick* trick = currentRound->PlayingTrick();
    if (!trick) {
        return -1; // the hand is being dealt or passed
    }
    // The trick being played has already recorded itself, so the last snapshot is its own start.
    // In the fourth trick that is index 3: if South has played, the target is 3, otherwise 2. In
    // the first trick before South plays, the result is -1.
    const int last = static_cast<int>(trickStarts_.size()) - 1;
    const bool southPlayed =
        trick->GetPlayedCards()[static_cast<std::size_t>(PlayerPosition::South)] != nullptr;
    return southPlayed ? last : last - 1;
}

bool Hearts::CanUndo() const {
    return UndoTarget() >= 0;
}

void Hearts::Undo() {
    const int target = UndoTarget();
    if (target < 0) {
        return;
    }
    // A copy, since the resize below destroys the entry.
    const TrickStart start = trickStarts_[static_cast<std::size_t>(target)];
    // Read back as a resume reads the save file.
    std::optional<Data> record;
    std::string why;
    // The snapshot is read in full before anything on the table changes, so a failure leaves the
    // hand running as it was.
    try {
        record = Data::FromJson(nlohmann::json::parse(start.record), why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!record) {
        engine::Log::error("The trick cannot be taken back: " + why);
        return;
    }
    trickStarts_.resize(static_cast<std::size_t>(target)); // the trick records itself again as it restarts
    // Only what was counted since the target trick began is taken back; earlier tricks of the hand
    // stay in the statistics.
    GameServices::Statistics().TakeBack(handCounted_ - start.counted);
    handCounted_ = start.counted;

    // Running steps must end before the cards are pulled from under them.
    StopAllTasks();
    currentRound = nullptr;
    // Every card goes back to the deck, as on a new screen: the resumed hand deals them again.
    for (const auto& p : players) {
        if (p) {
            p->LeaveHand();
            p->ResetViewData();
        }
    }
    deck->ReclaimAll();
    fsm.ChangeState(HeartsStates::Init); // out of PlayRound, so that entering it runs its step again
    ApplyRecord(std::make_shared<Data>(std::move(*record)));
    // Replaces a stored match that may still contain the tricks just taken back.
    GameServices::Saves().SaveSoon();
    undone.Invoke();
}

bool Hearts::IsMatchInProgress() const {
    if (!data || data->CurrentState == HeartsStates::Reset || data->CurrentState == HeartsStates::Init) {
        return false;
    }
    // The number starts at 1 and rises when a hand ends, so above 1 at least one hand is finished.
    // In the first hand, only a completed pass or a completed trick counts.
    if (data->CurrendRoundIndex > 1) {
        return true;
    }
    const std::shared_ptr<RoundData>& hand = data->RoundData;
    return hand && (hand->IsCardsPassed || hand->TricksLeft < kHandSize);
}

void Hearts::ReloadGame() {
    // The flag is static, so it outlives this controller and reaches the one in the reloaded
    // scene. That one needs it because this controller's record may still be stored as it goes.
    isReloaded = true;
    GameServices::Analytics().LogEvent("game_restarted");
    engine::SceneManager& scenes = GetWorld().Scenes();
    const std::string active = scenes.ActiveSceneName();
    if (!active.empty() && scenes.Has(active)) {
        scenes.LoadScene(active);
    }
}

} // namespace hearts
