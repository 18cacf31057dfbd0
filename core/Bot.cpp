/*
 * Turns the card values chosen by the rules into the seat's own Card objects. A play goes through
 * ChoosePlayCard, which runs the Hard search on a worker thread and falls back to
 * FindBestPlayingCard when that gives no card. Passing is decided at once, on the calling thread,
 * at every level.
 */
#include "core/Bot.h"

#include "core/rules/BotPolicy.h"
#include "core/rules/HardPlayer.h"
#include "engine/Log.h"

#include <chrono>
#include <future>

namespace hearts {

namespace {

// Returns the first non-null card with this value, or nullptr when none matches.
Card* FindIn(const std::vector<CardRef>& cards, const CardData& value) {
    for (const CardRef& c : cards) {
        if (c && c->GetData() == value) {
            return c.Get();
        }
    }
    return nullptr;
}

} // namespace

void Bot::Init(DifficultyLevel level, std::shared_ptr<Data> record, Deck& deck) {
    Player::Init(std::move(record), deck);
    difficultLevel = level;
}

Card* Bot::FindBestPlayingCard(const std::vector<CardRef>& legal,
                               const std::vector<CardRef>& trickCards) const {
    CardSet legalSet;
    for (const CardRef& c : legal) {
        if (c) {
            legalSet.Add(c->GetData());
        }
    }
    // With nothing legal there is no card to choose; ChoosePlayCard hands this nullptr on to its
    // caller.
    if (legalSet.Empty()) {
        return nullptr;
    }
    std::vector<CardData> trick;
    trick.reserve(trickCards.size());
    for (const CardRef& c : trickCards) {
        if (c) {
            trick.push_back(c->GetData());
        }
    }
    // Computed for Hard too, as the fallback when the search below names a card outside the legal
    // set.
    CardData choice = hearts::ChoosePlayCard(difficultLevel, hand->GetCardSet(), legalSet, trick);
    if (difficultLevel == DifficultyLevel::Hard) {
        const CardData searched = HardPlayer().ChoosePlay(HardViewOf(trickCards));
        choice = legalSet.Contains(searched) ? searched : choice;
    }
    return FindIn(legal, choice);
}

std::vector<CardRef> Bot::FindBestPassingCards() const {
    std::vector<CardRef> out;
    const CardSet held = hand->GetCardSet();
    // A pass is three cards, so a smaller hand yields an empty list.
    if (held.Size() < 3) {
        return out;
    }
    const std::array<CardData, 3> chosen = difficultLevel == DifficultyLevel::Hard
                                               ? HardPlayer::ChoosePass(held)
                                               : hearts::ChoosePassingCards(difficultLevel, held);
    for (const CardData& value : chosen) {
        if (Card* c = FindIn(hand->Cards(), value)) {
            out.emplace_back(c);
        }
    }
    return out;
}

engine::TaskOf<Card*> Bot::ChoosePlayCard(std::vector<CardRef> trickCards) {
    Card* choice = nullptr;
    // With a single legal card no worker is started, and the choice is made further down.
    if (difficultLevel == DifficultyLevel::Hard && legalCards.size() > 1) {
        // The search takes milliseconds: it runs on a worker thread, on its own copy of the view, and
        // the match waits for it frame by frame as it waits for any player.
        std::future<CardData> answer = std::async(
            std::launch::async, [view = HardViewOf(trickCards)] { return HardPlayer().ChoosePlay(view); });
        // The zero timeout only polls, so the main thread never blocks here. The future stays in
        // the coroutine's frame while suspended, which keeps the captured reference valid;
        // destroying it early would block until the search ends.
        engine::WaitAwaiter wait = engine::WaitUntil(
            [&answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        co_await wait;
        try {
            // get() rethrows an exception from the worker; choice then stays null and the fallback
            // below decides.
            choice = FindIn(legalCards, answer.get());
        } catch (const std::exception& e) {
            engine::Log::error(std::string("The Hard player's search failed: ") + e.what());
        }
    }
    if (choice == nullptr) {
        choice = FindBestPlayingCard(legalCards, trickCards);
    }
    co_await engine::NextFrame();
    co_return choice;
}

// The direction is unnamed because the choice depends on the hand and level alone.
engine::TaskOf<std::vector<CardRef>> Bot::ChoosePassingCards(PassingCardsDirection) {
    std::vector<CardRef> choice = FindBestPassingCards();
    co_await engine::NextFrame();
    co_return choice;
}

engine::Task Bot::DisableNotLegalCards() {
    co_await engine::NextFrame();
}

engine::Task Bot::ShowCards(float) {
    co_await engine::NextFrame();
}

} // namespace hearts
