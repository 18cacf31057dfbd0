/*
 * Taps through the game for the human player, at most one tap per Update. Update first tries the
 * dismissing buttons on real time, then, on game time, a prompt, the hand-end panel, the result
 * panel, and last the cards. Card turns go to PassTurn or PlayTurn, which either ask the bot
 * policy or hand over to HintTurn when a hint control is set. No turn keeps a plan: each call
 * looks at the current selection and makes the next tap, so a tap that missed is simply tried
 * again. HasSomethingToTap decides both whether a frame is requested and whether Update goes on to
 * the game taps.
 */
#include "scenes/AutoplayDriver.h"

#include <algorithm>

#include "core/Hand.h"
#include "core/Human.h"
#include "core/PlayingCardAreaHandler.h"
#include "core/rules/BotPolicy.h"
#include "core/rules/CardSet.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/FadeAnimator.h"
#include "engine/World.h"
#include "ui/EndHandPanelControllerUI.h"
#include "ui/HintControllerUI.h"
#include "ui/SelectThreeCardsPanelUI.h"
#include "ui/UIManager.h"
#include "ui/WinLosePanelControllerUI.h"

namespace hearts {

namespace {

// Reduces card objects to their values for the policy; null references are skipped.
CardSet SetOf(const std::vector<CardRef>& cards) {
    CardSet set;
    for (const CardRef& c : cards) {
        if (c) {
            set.Add(c->GetData());
        }
    }
    return set;
}

// The way back from a value chosen by the policy to the card object that can be tapped; null when
// the list does not hold it.
Card* FindCard(const std::vector<CardRef>& cards, const CardData& value) {
    for (const CardRef& c : cards) {
        if (c && c->GetData() == value) {
            return c.Get();
        }
    }
    return nullptr;
}

// The object itself counts too, and a null object gives false, so a click that hit nothing is a
// miss.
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
    // The current event system may belong to another world, where a click would not reach this
    // scene. In that case, or when there is none, one is made on first use and kept for later
    // taps.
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
    // Cards in a hand overlap, each drawn over the one before: a card shows from its own left edge to
    // the left edge of the next one. Tap the middle of that strip (the middle of the last card).
    engine::Vec2 c[4];
    if (!engine::DrawList::PixelCorners(card.GetObject(), c)) {
        return false;
    }
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const engine::Vec2 left = (c[0] + c[1]) * 0.5f;
    const engine::Vec2 right = (c[2] + c[3]) * 0.5f;
    engine::Vec2 spot = (left + right) * 0.5f;
    Human* h = human.Get();
    const int index = h && h->hand ? h->hand->IndexOf(card) : -1;
    // Only a card with a right-hand neighbour is partly covered. If it is 100 pixels wide and the
    // next one starts 30 pixels along, the spot is 15 pixels from its left edge. The lower bound
    // of 1 on the width avoids dividing by zero.
    if (index >= 0 && index + 1 < h->hand->Size()) {
        engine::Vec2 n[4];
        if (engine::DrawList::PixelCorners(h->hand->Get(index + 1)->GetObject(), n)) {
            const engine::Vec2 nextLeft = (n[0] + n[1]) * 0.5f;
            const float width = (right - left).Length();
            const float visible = std::clamp((nextLeft - left).Length(), 0.0f, width);
            spot = left + (right - left) * (visible * 0.5f / std::max(width, 1.0f));
        }
    }
    engine::Object* hit = Events().ClickAtPixel(spot);
    // The click has been sent by now, but it counts as landed only when it hit this card or a
    // child of it. Otherwise Update retries after the shorter wait.
    return IsAtOrUnder(hit, &card.GetObject());
}

bool AutoplayDriver::TapButton(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    if (!b || !b->interactable || !b->GetObject().ActiveInHierarchy()) {
        return false;
    }
    return TapObject(b->GetObject());
}

// Needs several calls when there is a reading pause: the first call on a fully shown button
// records it and the time, later ones compare against that time. If the button stops being ready
// meanwhile, the record is cleared and the pause starts over.
bool AutoplayDriver::TapPanelButton(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    const bool waitingForThis = shownButton_.Get() == b;
    if (!b || !b->interactable || !b->GetObject().ActiveInHierarchy() || !FullyShown(b->GetObject())) {
        if (waitingForThis) {
            shownButton_ = nullptr;
        }
        return false;
    }
    // A person reads the panel before pressing on.
    const double now = GetWorld().GetClock().Time();
    if (!waitingForThis) {
        shownButton_ = b;
        shownAt_ = now;
    }
    // With a pause of 2, a button first seen at 10.0 is pressed from 12.0 on; with 0 it is pressed
    // in the same call. A failed tap keeps the record, so the retry does not wait through the
    // pause again.
    if (now - shownAt_ < readingPause || !TapObject(b->GetObject())) {
        return false;
    }
    shownButton_ = nullptr;
    return true;
}

// Walks up to the root, because a transparent or fading ancestor also affects how the button
// looks.
bool AutoplayDriver::FullyShown(const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->Parent()) {
        if (const auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->alpha < 1) {
            return false;
        }
        if (const auto* fade = o->GetComponent<engine::FadeAnimator>(); fade && fade->IsFading()) {
            return false;
        }
    }
    return true;
}

// Uses human and hint without checking them, so callers must have done so. A full pass by the hint
// runs: tap Hint, wait for the light, notice it, tap the lit cards one per call, then tap the pass
// button.
bool AutoplayDriver::HintTurn(bool passing) {
    Human* h = human.Get();
    HintControllerUI* lamp = hint.Get();
    if (lamp->LitCards().empty()) {
        // Forgetting the light here gives the next set of lit cards its own waiting interval.
        hintSeen_ = false;
        return !lamp->IsSearching() && TapButton(lamp->hintButton);
    }
    if (!hintSeen_) {
        // The light has just come on (the search ends on its own thread, at any frame): a person sees
        // it before tapping what it shows, so the first tap waits one interval, as after a tap.
        hintSeen_ = true;
        // Nothing was tapped, but true makes Update wait a full interval instead of a third of
        // one.
        return true;
    }
    // In play, a selected card is waiting for its confirmation. In passing, a partly filled
    // selection is normal, so the loop below goes on filling it.
    if (!passing && !h->selectedCards.empty()) {
        return h->playPoint && TapObject(h->playPoint->GetObject()); // the confirming tap
    }
    for (const CardRef& c : lamp->LitCards()) {
        if (c && !h->IsSelected(*c) &&
            h->selectedCards.size() < static_cast<std::size_t>(h->MaxSelectedCardsCount())) {
            return TapCard(*c);
        }
    }
    UIManager* ui = uiManager.Get();
    if (passing && ui && ui->selectThreeCardsPanel) {
        return TapButton(ui->selectThreeCardsPanel->passButton);
    }
    return false;
}

// The three cards are worked out afresh on each call and the first one not yet selected is tapped,
// so three landed taps select them and the fourth call submits.
bool AutoplayDriver::PassTurn() {
    Human* h = human.Get();
    if (hint) {
        return HintTurn(true);
    }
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
    if (hint) {
        return HintTurn(false);
    }
    if (!h->selectedCards.empty()) {
        return h->playPoint && TapObject(h->playPoint->GetObject()); // the confirming tap
    }
    // A list rather than a set, so the cards keep the order in which CurrentTrick gives them.
    std::vector<CardData> trick;
    for (const CardRef& c : h->CurrentTrick()) {
        if (c) {
            trick.push_back(c->GetData());
        }
    }
    const CardData choice =
        ChoosePlayCard(DifficultyLevel::Normal, SetOf(h->hand->Cards()), SetOf(h->legalCards), trick);
    // Searched among the legal cards, not the whole hand; without a match there is no tap and the
    // turn is retried.
    Card* card = FindCard(h->legalCards, choice);
    return card && TapCard(*card);
}

// Must stay in step with the branches of Update: a case missing here is neither woken for nor
// reached, since Update returns early when this is false.
bool AutoplayDriver::HasSomethingToTap() const {
    if (shownButton_) {
        return true; // a panel button seen fully shown: its reading pause runs, or it went away
    }
    auto up = [](const engine::Ref<engine::Button>& ref) {
        const engine::Button* b = ref.Get();
        return b && b->interactable && b->GetObject().ActiveInHierarchy();
    };
    // A prompt counts as soon as it is up, even while fading in, because it already holds back the
    // other taps. The panel buttons below count once they are fully shown.
    if (std::any_of(declineButtons.begin(), declineButtons.end(), up)) {
        return true;
    }
    auto shown = [&up](const engine::Ref<engine::Button>& ref) {
        return up(ref) && FullyShown(ref->GetObject());
    };
    const UIManager* ui = uiManager.Get();
    if (ui && ((ui->endHandPanelControll && shown(ui->endHandPanelControll->continueButton)) ||
               (ui->winLosePanelControll && shown(ui->winLosePanelControll->playAgainButton)))) {
        return true;
    }
    const Human* h = human.Get();
    return h && h->hand && h->IsSelectingAllowed() && !h->isCardsSubmited &&
           (h->CurrentAction() == Human::ActionType::Passing ||
            (h->CurrentAction() == Human::ActionType::Playing && !h->legalCards.empty()));
}

engine::FrameWake AutoplayDriver::NextFrameWake() const {
    engine::FrameWake wake =
        HasSomethingToTap() ? engine::FrameWake::AtGameTime(nextTap_) : engine::FrameWake::Idle();
    if (std::any_of(dismissButtons.begin(), dismissButtons.end(), [](const auto& ref) {
            const engine::Button* b = ref.Get();
            return b && b->interactable && b->GetObject().ActiveInHierarchy();
        })) {
        wake.Merge(engine::FrameWake::AtRealTime(nextDismiss_));
    }
    return wake;
}

void AutoplayDriver::Update() {
    const double real = GetWorld().GetClock().RealTime();
    if (real >= nextDismiss_) {
        for (const auto& button : dismissButtons) {
            if (TapButton(button)) {
                nextDismiss_ = real + tapInterval;
                return;
            }
        }
    }
    const double now = GetWorld().GetClock().Time();
    if (now < nextTap_ || !HasSomethingToTap()) {
        return;
    }
    // Chooses the next wait: with the default interval of 0.15, a landed tap waits 0.15 seconds
    // and a missed one 0.05.
    bool tapped = false;
    UIManager* ui = uiManager.Get();
    Human* h = human.Get();
    // A prompt over the game covers it: nothing else is tapped until it is answered.
    const auto prompt = std::find_if(declineButtons.begin(), declineButtons.end(), [](const auto& ref) {
        const engine::Button* b = ref.Get();
        return b && b->interactable && b->GetObject().ActiveInHierarchy();
    });
    if (prompt != declineButtons.end()) {
        // While the prompt is not ready this gives false, and the branches below are still
        // skipped, so nothing under it is tapped.
        tapped = TapPanelButton(*prompt);
    } else if (ui && ui->endHandPanelControll && TapPanelButton(ui->endHandPanelControll->continueButton)) {
        tapped = true;
    } else if (ui && ui->winLosePanelControll && TapPanelButton(ui->winLosePanelControll->playAgainButton)) {
        tapped = true;
    } else if (h && h->hand && h->IsSelectingAllowed() && !h->isCardsSubmited) {
        if (h->CurrentAction() == Human::ActionType::Passing) {
            tapped = PassTurn();
        } else if (h->CurrentAction() == Human::ActionType::Playing && !h->legalCards.empty()) {
            tapped = PlayTurn();
        }
    }
    // A tap that did not land (a card still sliding, a panel still fading in) is tried again a
    // little later, not every frame.
    nextTap_ = now + (tapped ? tapInterval : tapInterval / 3);
}

} // namespace hearts
