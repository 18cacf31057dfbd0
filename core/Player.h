#pragma once
// The base of the four seats: the hand, the seat's record of the current hand, the legal cards, the
// seat's table views (name, score, badges, play point, discard pile) and every card motion.
//
// Human (South) and Bot (the others) supply the choices. The round and the trick drive a player
// through the frame tasks below; those tasks run on the match controller's chain and are stopped with
// it. References to scene objects are weak handles set by the scene builder.

#include "core/Hand.h"
#include "core/MarksPanelUIController.h"
#include "core/PlayerData.h"
#include "core/PlayingCardAreaHandler.h"
#include "core/SeatMemory.h"
#include "core/rules/CardTypes.h"
#include "core/rules/HardView.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hearts {

class Deck;
class Player;

struct EditNameEventArgs {
    hearts::PlayerPosition PlayerPosition = hearts::PlayerPosition::South;
    std::string CurrentName;
    std::function<void(const std::string&)> callback; // sets the new name
};

// Raised after a rename with the seat and the new name.
using NameChangedEvent = engine::Event<PlayerPosition, const std::string&>;

class Player : public engine::Component {
public:
    using Data = PlayerData;

    // Editor-set.
    PlayerPosition position = PlayerPosition::South;
    engine::Ref<Hand> hand;
    engine::Ref<engine::Object> discardPile;
    engine::Ref<PlayingCardAreaHandler> playPoint;
    engine::Ref<engine::Text> scoresText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<MarksPanelUIController> marksController;
    engine::Ref<engine::Object> heartsContainer;
    engine::Ref<engine::Button> editNameButton;
    std::string defaultName;
    bool cardsOpen = false;

    static inline engine::Event<Player*, const EditNameEventArgs&> onEditName;
    static inline NameChangedEvent onNameChanged;

    std::shared_ptr<Data> data;
    std::vector<CardRef> legalCards;
    engine::Vec3 heartPunchScale{0.5f, 0.5f, 0};

    PlayerPosition Position() const { return position; }
    int Seat() const { return static_cast<int>(position); }
    bool IsCardsOpen() const { return cardsOpen; }

    // Starts an empty hand with the deck's card size and attaches `record` (a new one when null).
    virtual void Init(std::shared_ptr<Data> record, Deck& deck);
    std::shared_ptr<Data> GetData() const { return data; }
    void ClearData() { data = std::make_shared<Data>(); }

    virtual void AddCard(Card& c);
    virtual bool RemoveCard(Card& c);
    virtual engine::Task DisableNotLegalCards() = 0;
    // The seat leaves the hand in progress (its task was stopped): the choice it was asked for is called
    // off, nothing stays selected, greyed or lit, and it holds no cards.
    virtual void LeaveHand();
    virtual engine::Task ShowCards(float duration);
    // The card to play to the trick (`trickCards`: the cards already on the table, led card first).
    virtual engine::TaskOf<Card*> ChoosePlayCard(std::vector<CardRef> trickCards) = 0;
    // The three cards to pass.
    virtual engine::TaskOf<std::vector<CardRef>> ChoosePassingCards(PassingCardsDirection direction) = 0;

    // What this seat has seen of the hand, for the Hard player and the hint: the trick reports every
    // card played, the round this seat's pass. The match sets the rules and the standing before
    // every hand.
    SeatMemory memory;
    RuleOptions handRules;
    MatchStanding standing;
    void SeeCardPlayed(int seat, const CardData& card) { memory.Saw(data.get(), seat, card); }
    void RememberPass(int receiver, const std::vector<CardRef>& cards);
    // The seat's view of the play it is asked for (after UpdateLegalCards), as the Hard player sees it.
    HardView HardViewOf(const std::vector<CardRef>& trickCards) const;

    bool HasCard(Ranks rank, Suits suit) const;
    bool HandContainsOnly(Suits s) const;
    // The legal-play rule: `trickCards` are the cards already played to this trick, led card first.
    void UpdateLegalCards(const std::vector<CardRef>& trickCards, bool isHeartsBroken);
    bool IsLegal(const Card& c) const;
    void EnableAllCards();
    void UpdateHandCardsPositions();
    void UpdateHandSibling();
    void EnablePlayPoint(bool enable);

    engine::Sequence PickUpCardsTween(const std::vector<CardRef>& cards, float duration, bool isHidden);
    // The same motions joined into `s`, so several hands move together.
    void JoinPickUpCards(engine::Sequence& s, const std::vector<CardRef>& cards, float duration,
                         bool isHidden);
    engine::Task PlayCard(CardRef c);
    engine::Task MoveCardsToDiscardPile(std::vector<CardRef> cards, float duration);

    void SetScore(int score);
    void AddMark(Marks mark);
    void UpdateView();
    void ResetViewData();
    void UpdateCardsData();
    std::vector<CardData> GetHandCardsData() const;
    // "C2,HQ,": every card's short text followed by a comma.
    std::string GetHandInfo() const;
    void OnEditNameButton();

    std::string Name() const;
    void SetName(const std::string& name);
    // The preference key of the seat's name ("South_name").
    std::string NameKey() const;

    // "{Name} | {hand}".
    std::string ToString() const;

    // Face turn: a rotation tween that shows (or hides) the card's face once, halfway through.
    static engine::Tween WithFaceTurn(engine::Tween rotation, Card& card, bool showFace);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SizePlayPoint();
    bool heartsBroken_ = false; // as the last UpdateLegalCards was told
    engine::Sequence MoveCardTween(Card& card, engine::Object& target, float duration);
    engine::Sequence punch_;
};

} // namespace hearts
