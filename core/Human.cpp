/*
 * Lets a person play a seat by pairing waiting tasks with tap handlers. A choose task clears the
 * last choice, sets the current action and waits for isCardsSubmited; meanwhile OnCardClicked
 * edits selectedCards, and SubmitSelectedCards sets the flag once the selection is full. The task
 * then resumes and returns the selection. For a pass, a listener of passCardsEvent has to allow
 * selecting; for a play, the task allows it itself.
 */
#include "core/Human.h"

#include "core/GameServices.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

#include <algorithm>

namespace hearts {

int Human::MaxSelectedCardsCount() const {
    switch (currentAction) {
    case ActionType::Playing:
        return 1;
    case ActionType::Passing:
        return 3;
    default:
        return 0;
    }
}

void Human::OnEnable() {
    if (playPoint) {
        playPointListener = playPoint->clicked.Add(this, [this] { OnPlayAreaClicked(); });
    }
}

void Human::OnDisable() {
    if (playPoint) {
        playPoint->clicked.Remove(playPointListener);
    }
}

void Human::AddCard(Card& c) {
    // Drops an earlier listener first, so a card added twice still reports each tap once.
    StopListening(c);
    cardListeners[&c] = c.clicked.Add(this, [this](Card* card) { OnCardClicked(card); });
    Player::AddCard(c);
}

bool Human::RemoveCard(Card& c) {
    StopListening(c);
    return Player::RemoveCard(c);
}

void Human::StopListening(Card& c) {
    auto it = cardListeners.find(&c);
    if (it != cardListeners.end()) {
        c.clicked.Remove(it->second);
        cardListeners.erase(it);
    }
}

void Human::ResetCurrentAction() {
    isCardsSubmited = false;
    isSelectingAllowed = false;
    currentAction = ActionType::None;
    selectedCards.clear();
}

void Human::LeaveHand() {
    ResetCurrentAction();
    currentTrick.clear();
    Player::LeaveHand();
}

// Returns without suspending if the choice was already submitted, for instance by a listener
// during the pass request.
engine::Task Human::WaitForSubmission() {
    if (!isCardsSubmited) {
        engine::WaitAwaiter wait = engine::WaitUntilWorld([this] { return isCardsSubmited; });
        co_await wait;
    }
}

engine::TaskOf<std::vector<CardRef>> Human::ChoosePassingCards(PassingCardsDirection direction) {
    ResetCurrentAction();
    currentAction = ActionType::Passing;
    isSelectingAllowed = false;
    // Selecting has to be closed before this call, not after: a listener may open it at once, as
    // MatchEventsStandIn does, and closing it afterwards would leave taps ignored while the task
    // waits.
    passCardsEvent.Invoke(this, direction);
    co_await WaitForSubmission();
    isSelectingAllowed = false;
    co_await engine::WaitSeconds(0.5);
    co_return selectedCards;
}

engine::TaskOf<Card*> Human::ChoosePlayCard(std::vector<CardRef> trickCards) {
    ResetCurrentAction();
    currentTrick = std::move(trickCards);
    isSelectingAllowed = true;
    currentAction = ActionType::Playing;
    co_await WaitForSubmission();
    EnablePlayPoint(false);
    isSelectingAllowed = false;
    // Null when nothing is selected or the selected card no longer exists.
    co_return selectedCards.empty() ? nullptr : selectedCards.front().Get();
}

engine::Task Human::DisableNotLegalCards() {
    for (const CardRef& c : hand->Cards()) {
        if (c && !IsLegal(*c)) {
            c->SetEnable(false);
        }
    }
    co_await ExpandLegalCards();
}

engine::Task Human::ExpandLegalCards() {
    // The first and last legal cards are taken as the ends of one run in the hand. The run is
    // widened only if the cards sit closer than MaxCardDist: 13 cards have 12 gaps, so the hand
    // must be narrower than 12 times that distance.
    if (!legalCards.empty() && legalCards.front() && legalCards.back()) {
        const int start = hand->IndexOf(*legalCards.front());
        const int end = hand->IndexOf(*legalCards.back());
        if (hand->GetHandWidth() < hand->MaxCardDist * static_cast<float>(hand->Size() - 1)) {
            co_await hand->ExpandSortedCards(start, end, 0.2f);
        }
    }
    co_await engine::NextFrame();
}

bool Human::IsSelected(const Card& c) const {
    return std::any_of(selectedCards.begin(), selectedCards.end(),
                       [&](const CardRef& s) { return s.Get() == &c; });
}

bool Human::InHand(const Card& c) const {
    return hand && hand->IndexOf(c) >= 0;
}

void Human::OnCardClicked(Card* c) {
    // Once a choice is submitted it stands: a late second tap must not take the card back.
    if (!isSelectingAllowed || isCardsSubmited || c == nullptr || !InHand(*c)) {
        return;
    }
    // Only legal cards take part in play (greyed cards do not report taps; a direct call is held to
    // the same rule).
    if (currentAction == ActionType::Playing && !IsLegal(*c)) {
        return;
    }
    const bool playing = currentAction == ActionType::Playing;
    const bool passing = currentAction == ActionType::Passing;
    if (IsSelected(*c)) {
        if (playing) {
            EnablePlayPoint(false);
        }
        MoveCard(*c, MoveCardDirection::Down);
        std::erase_if(selectedCards, [&](const CardRef& s) { return s.Get() == c; });
    } else if (static_cast<int>(selectedCards.size()) < MaxSelectedCardsCount()) {
        selectedCards.emplace_back(c);
        // A pass always waits for a separate submit. A play does so only with confirmation on;
        // otherwise the first tap submits the card without raising it.
        if (GameServices::GameSettings().ConfirmCardSelection() || passing) {
            MoveCard(*c, MoveCardDirection::Up);
            if (playing) {
                EnablePlayPoint(true);
            }
        } else {
            SubmitSelectedCards();
        }
    } else if (playing) {
        // Tapping another card while one is raised for play swaps them, so the selection stays at
        // one and the play point stays enabled.
        if (Card* raised = selectedCards.front().Get()) {
            MoveCard(*raised, MoveCardDirection::Down);
        }
        selectedCards.clear();
        selectedCards.emplace_back(c);
        MoveCard(*c, MoveCardDirection::Up);
    }
    // Also raised for a fourth tap, which changes nothing and reports 3 again.
    if (passing) {
        selectedPassingCardsCountChanged.Invoke(static_cast<int>(selectedCards.size()));
    }
}

void Human::OnPlayAreaClicked() {
    SubmitSelectedCards();
}

void Human::SubmitSelectedCards() {
    const int max = MaxSelectedCardsCount();
    // Without the zero test an empty selection would count as full when no choice is being asked
    // for.
    if (max == 0 || static_cast<int>(selectedCards.size()) != max) {
        return;
    }
    isCardsSubmited = true;
    if (currentAction == ActionType::Passing) {
        passCardsSubmittedEvent.Invoke();
    }
}

void Human::MoveCard(Card& c, MoveCardDirection direction) {
    GameServices::Sound().Play("card_move");
    const float handY = hand->GetTransform().Position().y;
    const engine::Transform* r = hand->rect ? hand->rect : &hand->GetTransform();
    // Measured from the hand, not the card, so repeated raises do not add up: hand at 100 and
    // height 200 give 150 each time.
    const float targetY = direction == MoveCardDirection::Up ? handY + r->Size().y * 0.25f : handY;
    const float startY = c.GetTransform().Position().y;
    CardRef ref(&c);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Float(startY, targetY, cardUpDownMoveTime, [ref](float y) {
        // The reference is looked up on each step because the card may be gone before the move
        // ends. Only y changes, leaving x and z to other motion.
        if (Card* card = ref.Get()) {
            engine::Vec3 p = card->GetTransform().Position();
            card->GetTransform().SetPosition({p.x, y, p.z});
        }
    }));
}

} // namespace hearts
