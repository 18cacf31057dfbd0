#include "scenes/AutoplayDriver.h"

#include "core/Hand.h"
#include "core/Human.h"
#include "core/PlayingCardAreaHandler.h"
#include "core/rules/BotPolicy.h"
#include "core/rules/CardSet.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/World.h"
#include "ui/EndHandPanelControllerUI.h"
#include "ui/SelectThreeCardsPanelUI.h"
#include "ui/UIManager.h"
#include "ui/WinLosePanelControllerUI.h"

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

bool IsAtOrUnder(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

AutoplayDriver::AutoplayDriver() = default;
AutoplayDriver::~AutoplayDriver() = default;

engine::EventSystem& AutoplayDriver::Events() {
    engine::EventSystem* current = engine::EventSystem::Current();
    if (current && &current->GetWorld() == &GetWorld()) {
        return *current;
    }
    if (!ownEvents_) {
        ownEvents_ = std::make_unique<engine::EventSystem>(GetWorld());
    }
    return *ownEvents_;
}

void AutoplayDriver::OnDestroy() {
    ownEvents_.reset();
}

bool AutoplayDriver::TapObject(engine::Object& object) {
    return Events().Click(object);
}

bool AutoplayDriver::TapCard(Card& card) {
    // Cards in a hand overlap: tap the first spot, from the left edge in, where this card is on top.
    engine::Vec2 c[4];
    if (!engine::DrawList::PixelCorners(card.GetObject(), c)) {
        return false;
    }
    for (float along : {0.5f, 0.3f, 0.15f, 0.06f}) {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        engine::Vec2 left = (c[0] + c[1]) * 0.5f;
        engine::Vec2 right = (c[2] + c[3]) * 0.5f;
        engine::Vec2 spot = left + (right - left) * along;
        if (IsAtOrUnder(Events().Raycast(spot), &card.GetObject())) {
            Events().ClickAtPixel(spot);
            return true;
        }
    }
    return false;
}

bool AutoplayDriver::TapButton(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    if (!b || !b->interactable || !b->GetObject().ActiveInHierarchy()) {
        return false;
    }
    return TapObject(b->GetObject());
}

bool AutoplayDriver::PassTurn() {
    Human* h = human.Get();
    const std::vector<CardRef>& handCards = h->hand->Cards();
    for (const CardData& choice : ChoosePassingCards(DifficultyLevel::Normal, SetOf(handCards))) {
        Card* card = FindCard(handCards, choice);
        if (card && !h->IsSelected(*card) && h->selectedCards.size() < 3) {
            return TapCard(*card); // one tap now, the next one a little later
        }
    }
    UIManager* ui = uiManager.Get();
    if (ui && ui->selectThreeCardsPanel) {
        return TapButton(ui->selectThreeCardsPanel->passButton);
    }
    h->SubmitSelectedCards(); // no panel in this scene: what its button would do
    return true;
}

bool AutoplayDriver::PlayTurn() {
    Human* h = human.Get();
    if (!h->selectedCards.empty()) {
        return h->playPoint && TapObject(h->playPoint->GetObject()); // the confirming tap
    }
    std::vector<CardData> trick;
    for (const CardRef& c : h->CurrentTrick()) {
        if (c) {
            trick.push_back(c->GetData());
        }
    }
    const CardData choice =
        ChoosePlayCard(DifficultyLevel::Normal, SetOf(h->hand->Cards()), SetOf(h->legalCards), trick);
    Card* card = FindCard(h->legalCards, choice);
    return card && TapCard(*card);
}

void AutoplayDriver::Update() {
    const double now = GetWorld().GetClock().Time();
    if (now < nextTap_) {
        return;
    }
    bool tapped = false;
    UIManager* ui = uiManager.Get();
    Human* h = human.Get();
    if (ui && ui->endHandPanelControll && TapButton(ui->endHandPanelControll->continueButton)) {
        tapped = true;
    } else if (ui && ui->winLosePanelControll && TapButton(ui->winLosePanelControll->playAgainButton)) {
        tapped = true;
    } else if (h && h->hand && h->IsSelectingAllowed() && !h->isCardsSubmited) {
        if (h->CurrentAction() == Human::ActionType::Passing) {
            tapped = PassTurn();
        } else if (h->CurrentAction() == Human::ActionType::Playing && !h->legalCards.empty()) {
            tapped = PlayTurn();
        }
    }
    if (tapped) {
        nextTap_ = now + tapInterval;
    }
}

} // namespace hearts
