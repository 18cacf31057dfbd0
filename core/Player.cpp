/*
 * Carries out what a seat does at the table: it keeps the hand and the record together, works out
 * the legal cards, moves cards between hand, play point and discard pile, and shows name, score
 * and badges. `Init` attaches a record, `UpdateLegalCards` then prepares each choice, and its
 * result is read by `IsLegal` and, for the hearts flag, by `HardViewOf`. Motions are built as
 * sequences that the coroutines await. The record gets the held cards only when `UpdateCardsData`
 * is called, not as cards come and go.
 */
#include "core/Player.h"

#include "core/Deck.h"
#include "core/GameServices.h"
#include "core/MarksUtils.h"
#include "core/PlayerNameRule.h"
#include "core/rules/Legal.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace hearts {

void Player::Awake() {
    if (nameText) {
        nameText->text = Name();
    }
    if (playPoint) {
        playPoint->Hide();
    }
    if (editNameButton) {
        editNameButton->onClick.Add(this, [this] { OnEditNameButton(); });
    }
}

void Player::Start() {
    SizePlayPoint();
}

void Player::SizePlayPoint() {
    // The play point takes a card's size once the hand knows it. Init gives the hand its size, and a
    // seat may start before or after that: whichever comes last sizes the point, and a size not known
    // yet never shrinks the point to nothing.
    if (playPoint && hand && hand->CardSize().x > 0 && hand->CardSize().y > 0) {
        playPoint->SetSize(hand->CardSize());
    }
}

// The click handler holds a bare `this`, so it has to be dropped before the seat goes away.
// `Clear` removes every listener of the button, not just this one.
void Player::OnDestroy() {
    if (editNameButton) {
        editNameButton->onClick.Clear();
    }
    punch_.Kill();
}

// The record is shared with the caller, not copied, so later changes to it are seen on both sides.
// The hand gets its card size before the play point is sized from it.
void Player::Init(std::shared_ptr<Data> record, Deck& deck) {
    if (hand) {
        hand->Init(deck.CardSize());
    }
    SizePlayPoint();
    legalCards.clear();
    data = record ? std::move(record) : std::make_shared<Data>();
}

// Clears the legal cards and hides the play point even when the seat has no hand object. Each card
// gets its normal look back before it is removed, as it is no longer reached through this hand
// afterwards.
void Player::LeaveHand() {
    legalCards.clear();
    EnablePlayPoint(false);
    if (!hand) {
        return;
    }
    // A copy of the list is walked, because `RemoveCard` changes the hand while the loop runs.
    const std::vector<CardRef> held = hand->Cards();
    for (const CardRef& c : held) {
        if (c) {
            c->SetHighlight(false);
            c->SetEnable(true);
            RemoveCard(*c);
        }
    }
}

void Player::AddCard(Card& c) {
    hand->AddCard(c);
}

bool Player::RemoveCard(Card& c) {
    return hand->Remove(c);
}

// Turns all held cards at once to the play point's rotation and finishes when the turn does. It
// needs both a hand and a play point, and unlike the pick-up motion it does not switch the faces.
engine::Task Player::ShowCards(float duration) {
    GameServices::Sound().Play("card_move");
    engine::Sequence s = engine::Sequence::Create();
    const engine::Quat target = playPoint->GetTransform().Rotation();
    for (const CardRef& c : hand->Cards()) {
        if (c) {
            s.Join(engine::Rotate(c->GetObject(), target, duration));
        }
    }
    co_await s;
}

bool Player::HasCard(Ranks rank, Suits suit) const {
    return hand->Contains(rank, suit);
}

bool Player::HandContainsOnly(Suits s) const {
    return hand->ContainsOnly(s);
}

// The record's pointer goes along here just as in `SeeCardPlayed` and `HardViewOf`, so a pass has
// to be remembered after `Init` or `ClearData` has put the hand's record in place.
void Player::RememberPass(int receiver, const std::vector<CardRef>& cards) {
    CardSet passed;
    for (const CardRef& c : cards) {
        if (c) {
            passed.Add(c->GetData());
        }
    }
    memory.Passed(data.get(), receiver, passed);
}

// The hearts flag is not a parameter: it is the one stored by the last `UpdateLegalCards`, so that
// call must come first for the same trick. A seat without a hand gives an empty card set.
HardView Player::HardViewOf(const std::vector<CardRef>& trickCards) const {
    std::vector<CardData> trick;
    for (const CardRef& c : trickCards) {
        if (c) {
            trick.push_back(c->GetData());
        }
    }
    HardView view =
        memory.ViewOf(data.get(), Seat(), hand ? hand->GetCardSet() : CardSet(), trick, heartsBroken_);
    view.rules = handRules;
    view.standing = standing;
    return view;
}

// The rule works on card values, so its result is matched back to the card objects, which keeps
// `legalCards` in hand order. The list is a snapshot: it does not follow later changes to the hand
// or the trick and has to be worked out again for each play.
void Player::UpdateLegalCards(const std::vector<CardRef>& trickCards, bool isHeartsBroken) {
    heartsBroken_ = isHeartsBroken;
    legalCards.clear();
    std::vector<CardData> trick;
    trick.reserve(trickCards.size());
    for (const CardRef& c : trickCards) {
        if (c) {
            trick.push_back(c->GetData());
        }
    }
    const CardSet legal = LegalCards(hand->GetCardSet(), trick, isHeartsBroken);
    for (const CardRef& c : hand->Cards()) {
        if (c && legal.Contains(c->GetData())) {
            legalCards.push_back(c);
        }
    }
}

// Compares the card object itself, not its rank and suit, so another object with the same values
// is not legal.
bool Player::IsLegal(const Card& c) const {
    return std::any_of(legalCards.begin(), legalCards.end(), [&](const CardRef& l) { return l.Get() == &c; });
}

void Player::EnableAllCards() {
    for (const CardRef& c : hand->Cards()) {
        if (c) {
            c->SetEnable(true);
        }
    }
}

// Sorting comes first, so that the positions are worked out for the new order.
void Player::UpdateHandCardsPositions() {
    hand->Sort();
    hand->RecalculateCardsPositions();
}

void Player::UpdateHandSibling() {
    const auto& cards = hand->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (Card* c = cards[i].Get()) {
            c->GetObject().SetSiblingIndex(static_cast<int>(i));
        }
    }
}

void Player::EnablePlayPoint(bool enable) {
    if (!playPoint) {
        return;
    }
    if (enable) {
        playPoint->Show();
    } else {
        playPoint->Hide();
    }
}

engine::Tween Player::WithFaceTurn(engine::Tween rotation, Card& card, bool showFace) {
    // The face or back switches once, when the card is edge-on (halfway through the turn).
    CardRef ref(&card);
    // The turn may outlive the card, so the card is looked up again through its handle when the
    // switch is due.
    rotation.OnReach(engine::EaseValue(rotation.ease, 0.5f), [ref, showFace] {
        if (Card* c = ref.Get()) {
            c->ShowFace(showFace);
        }
    });
    return rotation;
}

engine::Sequence Player::PickUpCardsTween(const std::vector<CardRef>& cards, float duration, bool isHidden) {
    engine::Sequence s = engine::Sequence::Create();
    JoinPickUpCards(s, cards, duration, isHidden);
    return s;
}

// Each card keeps the hand's x and z angles and only y tells face from back: 0 for open, 180 for
// hidden. For a hand turned 90 degrees about z, a hidden card ends at y 180 and z 90. Nothing
// moves until the caller runs the sequence, though the cards change parent at once.
void Player::JoinPickUpCards(engine::Sequence& s, const std::vector<CardRef>& cards, float duration,
                             bool isHidden) {
    engine::Object& handObject = hand->GetObject();
    const engine::Vec3 handEuler = hand->GetTransform().Rotation().EulerAngles();
    const engine::Quat target = engine::Quat::Euler(handEuler.x, isHidden ? 180.0f : 0.0f, handEuler.z);
    for (const CardRef& ref : cards) {
        Card* c = ref.Get();
        if (!c) {
            continue;
        }
        // The parent changes before the local z is read, since both that value and `MoveLocal`
        // below are in the parent's space.
        c->GetObject().SetParent(&handObject, true);
        const engine::Vec3 rest = hand->GetCardPosInByIndex(*c);
        const float z = c->GetTransform().LocalPosition().z;
        s.Join(engine::MoveLocal(c->GetObject(), {rest.x, rest.y, z}, duration));
        s.Join(WithFaceTurn(engine::Rotate(c->GetObject(), target, duration), *c, !isHidden));
    }
}

// The card always ends face up. Its final angle is that of the play point where there is one, and
// the target's own otherwise.
engine::Sequence Player::MoveCardTween(Card& card, engine::Object& target, float duration) {
    engine::Sequence s = engine::Sequence::Create();
    card.GetObject().SetParent(&target, true);
    const engine::Vec3 to = target.GetTransform().Position();
    const float z = card.GetTransform().LocalPosition().z;
    s.Join(engine::Move(card.GetObject(), {to.x, to.y, z}, duration));
    const engine::Quat rotation =
        playPoint ? playPoint->GetTransform().Rotation() : target.GetTransform().Rotation();
    s.Join(WithFaceTurn(engine::Rotate(card.GetObject(), rotation, duration), card, true));
    return s;
}

// Without a card or a play point it ends at once, with no pause. Otherwise the hand is sorted and
// laid out again only after the flight and a short rest. The card is not taken out of the hand
// here.
engine::Task Player::PlayCard(CardRef c) {
    if (!c || !playPoint) {
        co_return;
    }
    const float duration = GameServices::GameSettings().PlayCardDuration();
    co_await MoveCardTween(*c, playPoint->GetObject(), duration);
    co_await engine::WaitSeconds(0.15);
    UpdateHandCardsPositions();
}

// The list is taken by value, so the coroutine owns its copy however late it runs. Empty handles
// are skipped, all cards travel together, and no face is switched on the way.
engine::Task Player::MoveCardsToDiscardPile(std::vector<CardRef> cards, float duration) {
    engine::Object* pile = discardPile.Get();
    if (!pile) {
        co_return;
    }
    engine::Sequence s = engine::Sequence::Create();
    const engine::Vec3 to = pile->GetTransform().Position();
    const engine::Quat rotation =
        playPoint ? playPoint->GetTransform().Rotation() : pile->GetTransform().Rotation();
    for (const CardRef& ref : cards) {
        Card* c = ref.Get();
        if (!c) {
            continue;
        }
        c->GetObject().SetParent(pile, true);
        const float z = c->GetTransform().LocalPosition().z;
        s.Join(engine::Move(c->GetObject(), {to.x, to.y, z}, duration));
        s.Join(engine::Rotate(c->GetObject(), rotation, duration));
    }
    co_await s;
}

// Zero updates the text without a pulse. A negative score pulses as a positive one does.
void Player::SetScore(int score) {
    if (scoresText) {
        scoresText->text = std::to_string(score);
    }
    if (score != 0 && heartsContainer) {
        // A pulse still running is finished first, so pulses never drift the badge's size.
        punch_.Kill(true);
        punch_ = engine::Sequence::Create();
        punch_.Append(engine::PunchScale(*heartsContainer, heartPunchScale, 1.0f, 0, 1.0f));
    }
}

void Player::AddMark(Marks mark) {
    if (marksController) {
        marksController->SetActive(mark, true);
    }
}

// Badges are only switched on here. When a record has fewer marks than the one shown before,
// `ResetViewData` must be called first or the old badges stay lit.
void Player::UpdateView() {
    if (!data) {
        return;
    }
    SetScore(data->Score);
    for (Marks m : MarksUtils::GetMarks(data->Marks)) {
        AddMark(m);
    }
}

void Player::ResetViewData() {
    if (scoresText) {
        scoresText->text = "0";
    }
    if (marksController) {
        marksController->DeactivateAll();
    }
}

// Replaces the record's card list with the cards held now. Without a hand it warns but still goes
// on, which leaves the list empty.
void Player::UpdateCardsData() {
    if (!data) {
        engine::Log::warning("data == null");
        return;
    }
    if (!hand) {
        engine::Log::warning("GetHandCardsData() == null");
    }
    data->CardsData = GetHandCardsData();
}

std::vector<CardData> Player::GetHandCardsData() const {
    return hand ? hand->GetCardsData() : std::vector<CardData>{};
}

std::string Player::GetHandInfo() const {
    const std::vector<CardData> cards = GetHandCardsData();
    return CardListText(cards);
}

// With nobody listening there is nothing to open, so no arguments are built.
void Player::OnEditNameButton() {
    if (!onEditName.HasListeners()) {
        return;
    }
    EditNameEventArgs args;
    args.PlayerPosition = position;
    args.CurrentName = Name();
    engine::Ref<Player> self(this);
    // The listener may keep this callback for longer than the seat exists. The weak handle then
    // turns a late rename into nothing.
    args.callback = [self](const std::string& name) {
        if (Player* p = self.Get()) {
            p->SetName(name);
        }
    };
    onEditName.Invoke(this, args);
}

std::string Player::NameKey() const {
    return std::string(hearts::ToString(position)) + "_name";
}

std::string Player::Name() const {
    // A stored name is held to the same rule as a typed one (the file may have been edited); the
    // seat's own name is the last resort, so the match record never holds a name it would refuse.
    engine::PreferenceStore& store = engine::PreferenceStore::active();
    const std::string key = NameKey();
    if (store.HasKey(key)) {
        if (std::string stored = store.GetString(key); PlayerNameRule::Accepts(stored)) {
            return stored;
        }
    }
    return PlayerNameRule::Accepts(defaultName) ? defaultName : std::string(hearts::ToString(position));
}

// A refused name changes nothing: label, store and listeners keep the old one. An accepted name is
// stored before the event is raised, so a listener that calls `Name` already reads the new one.
void Player::SetName(const std::string& name) {
    if (std::optional<std::string> refusal = PlayerNameRule::Refusal(name)) {
        engine::Log::warning("Name for " + std::string(hearts::ToString(position)) +
                             " not taken: " + *refusal);
        return;
    }
    if (nameText) {
        nameText->text = name;
    }
    engine::PreferenceStore::active().SetString(NameKey(), name);
    onNameChanged.Invoke(position, name);
}

std::string Player::ToString() const {
    return Name() + " | " + (hand ? hand->ToString() : std::string());
}

} // namespace hearts
