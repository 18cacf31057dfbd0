/*
 * Keeps a match moving without a UI by calling each continuation inside the event itself, so the
 * match goes on before the event call returns. The handlers hold a pointer to this component, so
 * OnDisable must remove it from every event that OnEnable joined.
 */
#include "core/MatchEventsStandIn.h"

#include "core/Hearts.h"
#include "core/Human.h"
#include "core/Round.h"
#include "core/Trick.h"

namespace hearts {

void MatchEventsStandIn::OnEnable() {
    auto answerMatch = [this](std::shared_ptr<HeartsData>, const Hearts::Continuation& next) {
        ++answered;
        if (next) {
            next();
        }
    };
    auto answer = [this](const std::function<void()>& next) {
        ++answered;
        if (next) {
            next();
        }
    };
    Hearts::roundEndedEvent.Add(this, answerMatch);
    Hearts::gameWinEvent.Add(this, answerMatch);
    Hearts::gameLoseEvent.Add(this, answerMatch);
    Trick::heartsBrokenEvent.Add(this, answer);
    Round::shootTheMoonEvent.Add(this, answer);
    // A pass request carries no continuation, so it is not counted; opening the selection is the
    // whole answer, and the cards must still be chosen and submitted.
    Human::passCardsEvent.Add(this, [](Human* human, PassingCardsDirection) {
        if (human) {
            human->SetIsSelectingAllowed(true);
        }
    });
}

void MatchEventsStandIn::OnDisable() {
    Hearts::roundEndedEvent.RemoveOwner(this);
    Hearts::gameWinEvent.RemoveOwner(this);
    Hearts::gameLoseEvent.RemoveOwner(this);
    Trick::heartsBrokenEvent.RemoveOwner(this);
    Round::shootTheMoonEvent.RemoveOwner(this);
    Human::passCardsEvent.RemoveOwner(this);
}

} // namespace hearts
