#pragma once
// South: turns taps on cards and on the play point into the three cards to pass and the card to play.
//
// Taps arrive between frames and only change the selection and flags; the waiting choose task reads
// them on its next frame. The pass panel is driven by the three static events. A driver (autoplay,
// tests) plays exactly as a person's taps: Card::OnPointerClick (or OnCardClicked), the play point's
// click, and SubmitSelectedCards.

#include "core/Player.h"

#include <map>

namespace hearts {

class Human : public Player {
public:
    enum class ActionType : int { None = 0, Passing = 1, Playing = 2 };
    enum class MoveCardDirection : int { Up = 0, Down = 1 };

    float cardUpDownMoveTime = 0.25f;
    bool isCardsSubmited = false;
    std::vector<CardRef> selectedCards; // in tap order

    // The human must choose three cards to pass (the UI shows the pass panel and, once it has
    // appeared, allows the selection).
    static inline engine::Event<Human*, PassingCardsDirection> passCardsEvent;
    static inline engine::Event<> passCardsSubmittedEvent;
    // The number of cards selected for passing after each tap.
    static inline engine::Event<int> selectedPassingCardsCountChanged;

    bool IsSelectingAllowed() const { return isSelectingAllowed; }
    void SetIsSelectingAllowed(bool value) { isSelectingAllowed = value; }
    // What taps are for now: Passing from the pass request, Playing from the play request (both until
    // the next request). A choice is open while IsSelectingAllowed.
    ActionType CurrentAction() const { return currentAction; }
    // South is asked to play a card (legalCards holds the cards that may be tapped) / to choose three
    // cards to pass, and has not submitted yet.
    bool IsChoosingPlay() const {
        return currentAction == ActionType::Playing && isSelectingAllowed && !isCardsSubmited;
    }
    bool IsChoosingPass() const {
        return currentAction == ActionType::Passing && isSelectingAllowed && !isCardsSubmited;
    }
    // 1 while Playing, 3 while Passing, 0 otherwise.
    int MaxSelectedCardsCount() const;
    // The cards already on the table in the trick South is asked to play to, led card first (empty
    // while South leads); kept from the play request until the next one.
    const std::vector<CardRef>& CurrentTrick() const { return currentTrick; }
    bool IsSelected(const Card& c) const;

    void AddCard(Card& c) override;
    bool RemoveCard(Card& c) override;
    engine::TaskOf<std::vector<CardRef>> ChoosePassingCards(PassingCardsDirection direction) override;
    engine::TaskOf<Card*> ChoosePlayCard(std::vector<CardRef> trickCards) override;
    engine::Task DisableNotLegalCards() override;
    void LeaveHand() override;

    // Submits the selection when it is full.
    void SubmitSelectedCards();
    void OnCardClicked(Card* c);
    void OnPlayAreaClicked();
    // Raises or lowers a card (not waited for).
    void MoveCard(Card& c, MoveCardDirection direction);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetCurrentAction();
    engine::Task WaitForSubmission();
    engine::Task ExpandLegalCards();
    bool InHand(const Card& c) const;

    void StopListening(Card& c);

    bool isSelectingAllowed = false;
    ActionType currentAction = ActionType::None;
    std::vector<CardRef> currentTrick;
    // Our listener on each card we hold, and on the play point (removed by id).
    std::map<const Card*, engine::Event<Card*>::Id> cardListeners;
    engine::Event<>::Id playPointListener = 0;
};

} // namespace hearts
