/*
 * Runs a hand as one coroutine: PlayRound awaits the deal, then the pass if it is still due, then
 * trick after trick until TricksLeft reaches 0. A taken trick goes through the HandTally, whose
 * result is written back to the seats' records before the save is requested and before the cards
 * leave the table. The leader, broken hearts and tricks left live in the shared Data, from which a
 * resumed hand picks up. Events and callbacks report progress, and of these only the moon-shot
 * event holds up the play.
 */
#include "core/Round.h"

#include "core/GameServices.h"
#include "core/HeartsSettings.h"
#include "core/SessionLogger.h"
#include "core/rules/BotPolicy.h"
#include "core/rules/CardSet.h"
#include "core/rules/HandTally.h"
#include "core/rules/Legal.h"
#include "core/rules/Passing.h"
#include "core/rules/Scoring.h"
#include "engine/ContinuationAwaiter.h"
#include "engine/Log.h"

#include <array>
#include <stdexcept>

namespace hearts {

// A null record is replaced by a fresh one with 13 tricks left and no leader; otherwise the
// caller's object is shared, so the steps below write straight into it.
Round::Round(Players list, engine::Ref<Deck> d, int index, std::shared_ptr<Data> record, Settings s)
    : players(std::move(list)), deck(std::move(d)),
      data(record ? std::move(record) : std::make_shared<Data>()), settings(s), currentRoundIndex(index) {
    for (const auto& p : players) {
        if (p) {
            p->UpdateView();
        }
    }
}

// Index i of the result is seat i. A missing seat throws here, while the loops that merely refresh
// or tally seats skip it.
std::vector<Player*> Round::LivePlayers() const {
    std::vector<Player*> out;
    for (const auto& p : players) {
        if (!p) {
            throw std::logic_error("a seat of the round is missing");
        }
        out.push_back(p.Get());
    }
    return out;
}

float Round::TrickOnTableTime() {
    return HeartsSettings::LongTrickPause() ? kLongTrickOnTableTime : kTrickOnTableTime;
}

int Round::TwoOfClubsPosition() const {
    std::array<CardSet, kSeatCount> hands{};
    for (std::size_t i = 0; i < hands.size(); ++i) {
        if (players[i] && players[i]->hand) {
            hands[i] = players[i]->hand->GetCardSet();
        }
    }
    return hearts::TwoOfClubsPosition(hands);
}

// Seeds the tally from the records, including whether the moon was already shot, so a resumed hand
// keeps the points of its earlier tricks.
HandTally Round::ReadTally() const {
    std::array<HandTally::Seat, kSeatCount> seats{};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (const Player::Data* d = players[i] ? players[i]->data.get() : nullptr) {
            seats[i] = {d->Score, d->HeartsCollected, d->Marks, d->QueenOfSpadesCollected,
                        d->JackDiamondsCollected};
        }
    }
    return HandTally({settings.JackOfDiamonds, settings.ShootTheMoon}, seats, data->IsShotTheMoon);
}

// Overwrites the five scoring members with the tally's values. PlayRound reads the records once,
// before its loop, so a score changed elsewhere during the hand is lost at the next trick.
void Round::WriteTally(const HandTally& tally) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (Player::Data* d = players[i] ? players[i]->data.get() : nullptr) {
            const HandTally::Seat seat = tally.SeatOf(static_cast<int>(i));
            d->Score = seat.score;
            d->HeartsCollected = seat.hearts;
            d->Marks = seat.marks;
            d->QueenOfSpadesCollected = seat.queenOfSpades;
            d->JackDiamondsCollected = seat.jackOfDiamonds;
        }
    }
}

void Round::UpdatePlayersCardsData() {
    for (const auto& p : players) {
        if (p) {
            p->UpdateCardsData();
        }
    }
}

engine::Task Round::DealCards() {
    GameServices::Sound().Play("pass_cards");
    std::vector<Player*> seats = LivePlayers();
    if (!settings.IsLoaded) {
        // A hand that was cut short may have left cards in hands or on the table: every card goes
        // back to the deck before the shuffle.
        for (Player* p : seats) {
            // A copy, because RemoveCard changes the hand while the loop runs.
            std::vector<CardRef> held = p->hand->Cards();
            for (const CardRef& c : held) {
                if (c) {
                    p->RemoveCard(*c);
                }
            }
        }
        deck->ReclaimAll();
        deck->Shuffle();
        co_await deck->DealCards(seats, kHandSize);
    } else {
        // A resumed hand pairs each seat with its stored cards and skips the shuffle; a seat
        // without a record is paired with an empty list.
        std::vector<std::pair<Player*, std::vector<CardData>>> stored;
        for (Player* p : seats) {
            stored.emplace_back(p, p->data ? p->data->CardsData : std::vector<CardData>{});
        }
        co_await deck->DealCards(std::move(stored));
    }
}

// Collects all four passes before handing any card over, so a seat cannot pass on a card it has
// just been given. A hand without a pass direction returns at once and leaves IsCardsPassed false.
engine::Task Round::PassCards(int currendRoundIndex) {
    const std::optional<PassingCardsDirection> direction = PassDirectionOfHand(currendRoundIndex);
    if (!direction) {
        co_return;
    }
    std::vector<Player*> seats = LivePlayers();
    // Passes in the order they were made (the passers' seats), per receiver.
    std::array<std::vector<CardRef>, kSeatCount> received;
    for (int i = 0; i < kSeatCount; ++i) {
        Player* passer = seats[static_cast<std::size_t>(i)];
        const int receiver = PassReceiver(i, *direction);
        const std::vector<CardRef> cards = co_await passer->ChoosePassingCards(*direction);
        // Three distinct cards of the passer's own hand, or the choice is not taken.
        CardSet chosen;
        for (const CardRef& c : cards) {
            if (c && passer->hand->IndexOf(*c) >= 0) {
                chosen.Add(c->GetData());
            }
        }
        // Both counts are needed: a repeated, null or foreign card among three leaves chosen below
        // 3, as A, A, B gives 2, while three good cards plus a fourth entry give chosen 3 but
        // cards.size() 4.
        if (chosen.Size() == 3 && cards.size() == 3) {
            for (const CardRef& c : cards) {
                passer->RemoveCard(*c);
                received[static_cast<std::size_t>(receiver)].push_back(c);
            }
        } else {
            engine::Log::error(std::string(ToString(passer->Position())) +
                               " did not choose three cards to pass");
        }
        // Each receiver has one passer, so an empty list means this passer's choice was refused.
        if (received[static_cast<std::size_t>(receiver)].empty()) {
            // No valid choice came back: the passer's three lowest cards by the computer's rule go.
            engine::Log::warning("passing the default three cards for " +
                                 std::string(ToString(passer->Position())));
            const auto fallback =
                hearts::ChoosePassingCards(DifficultyLevel::Normal, passer->hand->GetCardSet());
            for (const CardData& value : fallback) {
                for (const CardRef& c : passer->hand->Cards()) {
                    if (c && c->GetData() == value) {
                        // Keeps the reference apart from the hand's list, which RemoveCard alters;
                        // the break then ends the walk over that changed list.
                        CardRef keep = c;
                        passer->RemoveCard(*keep);
                        received[static_cast<std::size_t>(receiver)].push_back(keep);
                        break;
                    }
                }
            }
        }
        passer->RememberPass(receiver, received[static_cast<std::size_t>(receiver)]);
    }
    for (int r = 0; r < kSeatCount; ++r) {
        Player* receiver = seats[static_cast<std::size_t>(r)];
        for (const CardRef& c : received[static_cast<std::size_t>(r)]) {
            if (c) {
                receiver->AddCard(*c);
            }
        }
        receiver->UpdateHandCardsPositions();
        cardsReceivedEvent.Invoke(r, received[static_cast<std::size_t>(r)]);
    }
    // The flag and the card records change with no wait between them. A save holding the flag but
    // the old hands would resume with the pass skipped and its cards back with the passers.
    data->IsCardsPassed = true;
    UpdatePlayersCardsData();
    GameServices::Sound().Play("pass_cards");

    const float duration = GameServices::GameSettings().PassPickUpDuration();
    engine::Sequence s = engine::Sequence::Create();
    for (int r = 0; r < kSeatCount; ++r) {
        Player* receiver = seats[static_cast<std::size_t>(r)];
        receiver->JoinPickUpCards(s, received[static_cast<std::size_t>(r)], duration,
                                  !receiver->IsCardsOpen());
        receiver->UpdateHandSibling();
    }
    co_await s;
}

engine::Task Round::PlayRound() {
    SessionLogger::Log("\n[ROUND-" + std::to_string(currentRoundIndex) + "]");
    co_await DealCards();
    handDealtEvent.Invoke(currentRoundIndex, data->TricksLeft);

    UpdatePlayersCardsData();
    if (!data->IsCardsPassed) {
        co_await PassCards(currentRoundIndex);
    }
    for (const auto& p : players) {
        if (p) {
            SessionLogger::Log("\nPLAYER [" + std::string(ToString(p->Position())) + "] HAND:[" +
                               p->GetHandInfo() + "]");
        }
    }
    // Must follow the pass, which can move the two of clubs to another seat. A hand resumed after
    // its first trick keeps the stored winner as leader.
    if (data->TricksLeft == kHandSize || data->PrevTrickWinner < 0) {
        data->PrevTrickWinner = TwoOfClubsPosition();
    }

    IStatistics& stats = GameServices::Statistics();
    ISoundEvents& sound = GameServices::Sound();
    HandTally tally = ReadTally();
    while (data->TricksLeft > 0) {
        // The number counts up from 1: 13 tricks left give 14 - 13 = 1, and one left gives 13.
        SessionLogger::Log("\nT:[" + std::to_string(kHandSize + 1 - data->TricksLeft) + "]");
        trick_ = std::make_shared<Trick>(players, data->PrevTrickWinner, data->IsHeartsBroken);
        if (trickStarting) {
            trickStarting();
        }
        // Held by this frame too: the trick outlives its own frame task.
        std::shared_ptr<Trick> running = trick_;
        Trick& trick = *running;
        co_await trick.PlayTrick();
        UpdatePlayersCardsData();

        const auto [winningCard, winnerSeat] = trick.GetWinnerData();
        // Stopping here leaves the trick unscored and TricksLeft as it was.
        if (winningCard == nullptr || winnerSeat < 0) {
            engine::Log::error("a trick ended without four cards; the hand stops");
            co_return;
        }
        data->PrevTrickWinner = winnerSeat;
        Player* winner = players[static_cast<std::size_t>(winnerSeat)].Get();
        if (trick.IsHeartsBroken()) {
            data->IsHeartsBroken = true;
        }

        // The index is the seat, not the order of play; record.leader tells where the trick began.
        // The copy keeps the card references for the collection after the pause.
        std::vector<CardRef> cards(trick.GetPlayedCards().begin(), trick.GetPlayedCards().end());
        CardSet taken;
        TakenTrick record;
        record.leader = trick.Leader();
        record.winner = winnerSeat;
        for (std::size_t seat = 0; seat < cards.size(); ++seat) {
            if (const CardRef& c = cards[seat]) {
                taken.Add(c->GetData());
                record.cards[seat] = c->GetData();
            }
        }
        const HandTally::Outcome outcome = tally.AddTrick(winnerSeat, taken);
        WriteTally(tally);
        const TrickScore& score = outcome.score;
        const bool southWon = winner->Position() == PlayerPosition::South;
        TrickCounts counted;
        // Hearts enter the statistics when South takes them. The counted record mirrors the calls
        // to stats, so trickCounted can report what this trick added.
        if (southWon && score.hearts > 0) {
            stats.HeartsCollected(score.hearts);
            counted.hearts = score.hearts;
        }
        if (HasMark(score.marks, Marks::JACK_OF_DIAMONDS)) {
            sound.Play("play_jack_diamonds");
        }
        if (HasMark(score.marks, Marks::QUEEN_OF_SPADES)) {
            sound.Play("play_queen_spades");
            if (southWon) {
                stats.CollectedQueenOfSpades();
                counted.queensTaken = 1;
            } else {
                stats.GaveUpQueenOfSpades();
                counted.queensGiven = 1;
            }
        }
        if (outcome.moonShot) {
            data->IsShotTheMoon = true;
            stats.ShootTheMoon();
            counted.moons = 1;
            // A moon shot can touch the scores of all seats, so all four views are refreshed, not
            // just the winner's.
            for (const auto& p : players) {
                p->UpdateView();
            }
        }

        if (trickCounted) {
            trickCounted(counted);
        }

        SessionLogger::Log("\nTW: [" + std::string(ToString(winner->Position())) + "] " +
                           std::to_string(tally.Score(winnerSeat)));
        // No co_await falls between scoring the trick and this count, so score, leader and tricks
        // left move on as one step before the save is requested.
        data->TricksLeft -= 1;
        // Kept at once: a crash or a power cut loses at most the trick being played.
        GameServices::Saves().SaveSoon();

        co_await engine::WaitSeconds(TrickOnTableTime());

        winner->UpdateView();
        sound.Play("pass_cards");
        co_await winner->MoveCardsToDiscardPile(cards, GameServices::GameSettings().CollectTrickDuration());
        for (const CardRef& c : cards) {
            if (c) {
                deck->PushTo(*c);
            }
        }
        trickTakenEvent.Invoke(record);

        // Play resumes when the continuation is called; by then the trick is counted and its save
        // requested.
        if (outcome.moonShot) {
            sound.Play("shoot_the_moon");
            co_await engine::RaiseAndWait(shootTheMoonEvent);
        }
    }
}

} // namespace hearts
