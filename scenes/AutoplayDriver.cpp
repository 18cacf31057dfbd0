#include "scenes/AutoplayDriver.h"

#include "core/Hand.h"
#include "core/Human.h"
#include "core/PlayingCardAreaHandler.h"
#include "core/rules/BotPolicy.h"
#include "core/rules/CardSet.h"

namespace hearts {

namespace {

CardSet SetOf(const std::vector<CardRef>& cards) {
    CardSet set;
    for (const CardRef& c : cards) {
        if (c) {
            set.Add(c->GetData());
        }
    }
    return set;
}

Card* FindCard(const std::vector<CardRef>& cards, const CardData& value) {
    for (const CardRef& c : cards) {
        if (c && c->GetData() == value) {
            return c.Get();
        }
    }
    return nullptr;
}

} // namespace

void AutoplayDriver::Update() {
    Human* h = human.Get();
    if (!h || !h->IsSelectingAllowed() || h->isCardsSubmited || !h->hand) {
        return;
    }
    const std::vector<CardRef>& handCards = h->hand->Cards();
    if (h->CurrentAction() == Human::ActionType::Passing) {
        for (const CardData& choice : ChoosePassingCards(DifficultyLevel::Normal, SetOf(handCards))) {
            Card* card = FindCard(handCards, choice);
            if (card && !h->IsSelected(*card) && h->selectedCards.size() < 3) {
                card->OnPointerClick({});
            }
        }
        h->SubmitSelectedCards();
        return;
    }
    if (h->CurrentAction() != Human::ActionType::Playing || h->legalCards.empty()) {
        return;
    }
    if (h->selectedCards.empty()) {
        std::vector<CardData> trick;
        for (const CardRef& c : h->CurrentTrick()) {
            if (c) {
                trick.push_back(c->GetData());
            }
        }
        const CardData choice =
            ChoosePlayCard(DifficultyLevel::Normal, SetOf(handCards), SetOf(h->legalCards), trick);
        if (Card* card = FindCard(h->legalCards, choice)) {
            card->OnPointerClick({});
        }
    }
    if (!h->isCardsSubmited && !h->selectedCards.empty() && h->playPoint) {
        h->playPoint->OnPointerClick({}); // the confirming tap
    }
}

} // namespace hearts
