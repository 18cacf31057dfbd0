#include "core/Bot.h"

#include "core/rules/BotPolicy.h"
#include "engine/Log.h"

namespace hearts {

namespace {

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
    const CardData choice = hearts::ChoosePlayCard(difficultLevel, hand->GetCardSet(), legalSet, trick);
    return FindIn(legal, choice);
}

std::vector<CardRef> Bot::FindBestPassingCards() const {
    std::vector<CardRef> out;
    const CardSet held = hand->GetCardSet();
    if (held.Size() < 3) {
        return out;
    }
    for (const CardData& value : hearts::ChoosePassingCards(difficultLevel, held)) {
        if (Card* c = FindIn(hand->Cards(), value)) {
            out.emplace_back(c);
        }
    }
    return out;
}

engine::TaskOf<Card*> Bot::ChoosePlayCard(std::vector<CardRef> trickCards) {
    Card* choice = FindBestPlayingCard(legalCards, trickCards);
    co_await engine::NextFrame();
    co_return choice;
}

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
