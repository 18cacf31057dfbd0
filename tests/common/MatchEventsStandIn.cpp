/*
 * Subscribes to the match's static events while the component is enabled and unsubscribes when it
 * is disabled. The id returned by each Add is kept because Remove needs it, so an event added in
 * one method must also be removed in the other.
 */
#include "common/MatchEventsStandIn.h"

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
        // Calling an empty std::function throws, hence the test. The count goes up first, so an
        // event without a continuation counts too.
        if (next) {
            next();
        }
    };
    roundEndedId = Hearts::roundEndedEvent.Add(this, answerMatch);
    gameWinId = Hearts::gameWinEvent.Add(this, answerMatch);
    gameLoseId = Hearts::gameLoseEvent.Add(this, answerMatch);
    heartsBrokenId = Trick::heartsBrokenEvent.Add(this, answer);
    shootTheMoonId = Round::shootTheMoonEvent.Add(this, answer);
    // A pass request brings no continuation, so it is not counted in answered.
    passCardsId = Human::passCardsEvent.Add(this, [](Human* human, PassingCardsDirection) {
        if (human) {
            human->SetIsSelectingAllowed(true);
        }
    });
}

void MatchEventsStandIn::OnDisable() {
    Hearts::roundEndedEvent.Remove(roundEndedId);
    Hearts::gameWinEvent.Remove(gameWinId);
    Hearts::gameLoseEvent.Remove(gameLoseId);
    Trick::heartsBrokenEvent.Remove(heartsBrokenId);
    Round::shootTheMoonEvent.Remove(shootTheMoonId);
    Human::passCardsEvent.Remove(passCardsId);
}

} // namespace hearts
