/*
 * Runs one trick as a coroutine: for each seat from the leader on, it works out the legal cards,
 * waits for a choice, moves that card from the hand to the table and tells every seat about it.
 * Cards are recorded twice, by seat for the winner and the text, and in play order for the
 * players' choices. The broken-hearts flag comes in through the constructor, may be set during
 * play, and can be read back afterwards.
 */
#include "core/Trick.h"

#include "core/GameServices.h"
#include "core/Player.h"
#include "core/SessionLogger.h"
#include "core/rules/Legal.h"
#include "core/rules/TrickRules.h"
#include "engine/ContinuationAwaiter.h"
#include "engine/Log.h"

namespace hearts {

// Any integer start is folded into 0 to 3: 5 becomes 1, and -1 becomes 3, because C++ gives -1 % 4
// as -1 and the added seat count lifts it back into range.
Trick::Trick(Players list, int startPos, bool broken)
    : players(std::move(list)), leader(((startPos % kSeatCount) + kSeatCount) % kSeatCount),
      heartsBroken(broken) {}

int Trick::NextPlayer(int x) const {
    return hearts::NextPlayer(leader, x);
}

// Reads the leader's slot, so it answers clubs until the leader's card has been recorded.
Suits Trick::GetTrump() const {
    const CardRef& led = cardsPlayed[static_cast<std::size_t>(leader)];
    return led ? led->GetSuit() : Suits::CLUBS;
}

// Gives a null card and seat -1 while any slot is empty, which is also the result after PlayTrick
// has ended early.
std::pair<Card*, int> Trick::GetWinnerData() const {
    std::array<CardData, kSeatCount> bySeat{};
    for (std::size_t i = 0; i < bySeat.size(); ++i) {
        if (!cardsPlayed[i]) {
            return {nullptr, -1};
        }
        bySeat[i] = cardsPlayed[i]->GetData();
    }
    const int seat = TrickWinner(bySeat, leader);
    return {cardsPlayed[static_cast<std::size_t>(seat)].Get(), seat};
}

engine::Task Trick::PlayTrick() {
    std::vector<CardRef> trickCards;
    trickCards.reserve(kSeatCount);
    for (int k = 0; k < kSeatCount; ++k) {
        const int seat = NextPlayer(k);
        Player* player = players[static_cast<std::size_t>(seat)].Get();
        if (!player) {
            co_return;
        }
        SessionLogger::Log("\nPLAYER:[" + std::string(hearts::ToString(player->Position())) + "]");
        turnEvent.Invoke(seat, leader);

        // The list is empty for the leader and holds the earlier cards in play order for the
        // others; legality also depends on whether hearts were broken before this turn.
        player->UpdateLegalCards(trickCards, heartsBroken);
        co_await player->DisableNotLegalCards();

        Card* chosen = co_await player->ChoosePlayCard(trickCards);
        // A player must answer with one of its legal cards; anything else would corrupt the hand, so
        // the first legal card is played instead.
        if (chosen == nullptr || !player->IsLegal(*chosen)) {
            engine::Log::error(std::string(hearts::ToString(player->Position())) +
                               " did not choose a legal card; playing its first legal card");
            chosen = player->legalCards.empty() ? nullptr : player->legalCards.front().Get();
            if (chosen == nullptr) {
                co_return;
            }
        }
        CardRef card(chosen);

        // The card leaves the hand before the event is raised, so listeners find the hand already
        // without it. Its slot in cardsPlayed is still empty then and is filled only after the
        // waits below.
        player->RemoveCard(*chosen);
        cardPlayedEvent.Invoke(seat);
        SessionLogger::Log("PLAY:[" + chosen->GetData().ToString() + "]");
        // Every seat sees the card played (the Hard player and the hint remember them).
        for (const engine::Ref<Player>& watcher : players) {
            if (Player* w = watcher.Get()) {
                w->SeeCardPlayed(seat, chosen->GetData());
            }
        }
        GameServices::Sound().Play("card_play");
        co_await player->PlayCard(card);

        // The flag is set before the wait, so anything that runs during the pause already sees
        // hearts as broken, and later seats get their legal cards by the new state.
        if (card && BreaksHearts(card->GetData(), heartsBroken)) {
            heartsBroken = true;
            co_await BrokeHearts();
        }
        cardsPlayed[static_cast<std::size_t>(seat)] = card;
        trickCards.push_back(card);
        player->EnableAllCards();
    }
}

// Suspends the trick until a listener of the event calls the continuation; the next seat is not
// asked before that.
engine::Task Trick::BrokeHearts() {
    GameServices::Sound().Play("hearts_broken");
    co_await engine::RaiseAndWait(heartsBrokenEvent);
}

// Lays the cards out as on a table: north on top, west and east on the middle line, south below.
// An empty west slot becomes three spaces so that east keeps its column.
std::string Trick::ToString() const {
    auto text = [this](int seat) {
        const CardRef& c = cardsPlayed[static_cast<std::size_t>(seat)];
        return c ? c->ToString() : std::string();
    };
    const int south = static_cast<int>(PlayerPosition::South);
    const int west = static_cast<int>(PlayerPosition::West);
    const int north = static_cast<int>(PlayerPosition::North);
    const int east = static_cast<int>(PlayerPosition::East);
    std::string out = "   " + text(north) + "\n";
    out += cardsPlayed[static_cast<std::size_t>(west)] ? text(west) : std::string("   ");
    if (cardsPlayed[static_cast<std::size_t>(east)]) {
        out += "   " + text(east);
    }
    out += "\n";
    out += "   " + text(south) + "\n";
    return out;
}

} // namespace hearts
