/*
 * Turns key presses into the card clicks and button presses a tap would cause. OnKey hands each
 * key to a helper that returns whether it acted, and that result becomes key.handled. The card
 * keys start from Candidates(), built anew on each call from the hand and the choice that is open,
 * so focused_ is only a remembered card that must be found in that list before it is used. Update
 * drops the focus once its card has left the list, and NextFrameWake asks for frames only while
 * that drop is due.
 */
#include "ui/TableKeysUI.h"

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "ui/TapArea.h"

#include <algorithm>

namespace hearts {

namespace {

// A click at the card's centre reaches a card (the neighbour overlapping it counts): no panel covers
// the hand.
bool Reachable(engine::EventSystem& events, Card& card) {
    engine::Vec2 corners[4];
    if (!engine::DrawList::PixelCorners(card.GetObject(), corners)) {
        return false;
    }
    // Corners 0 and 2 are used as the ends of a diagonal, so their midpoint is the centre even for
    // a rotated card: (100, 200) and (180, 320) give (140, 260).
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // The hit may be a child of the card, so the parents are searched too. A Card component on
    // another card also counts, since cards in a hand overlap.
    for (engine::Object* o = events.Raycast(centre); o; o = o->Parent()) {
        if (o->GetComponent<Card>()) {
            return true;
        }
    }
    return false;
}

// A click at the centre of `target` lands on it (or on something under it).
bool Reaches(engine::EventSystem& events, const engine::Object& target) {
    engine::Vec2 corners[4];
    if (!target.ActiveInHierarchy() || !engine::DrawList::PixelCorners(target, corners)) {
        return false;
    }
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Stricter than Reachable: the walk up from the hit must meet this very object, so a similar
    // object lying over it does not count.
    for (const engine::Object* o = events.Raycast(centre); o; o = o->Parent()) {
        if (o == &target) {
            return true;
        }
    }
    return false;
}

} // namespace

void TableKeysUI::Start() {
    engine::EventSystem::OnKey().Add(this, [this](engine::KeyPress& key) { OnKey(key); });
}

void TableKeysUI::OnDestroy() {
    // The listener captures this, so it is removed by owner before the component goes. Clearing
    // the focus then takes the outline off the card.
    engine::EventSystem::OnKey().RemoveOwner(this);
    SetFocused(nullptr);
}

void TableKeysUI::Update() {
    Card* card = focused_.Get();
    if (!card) {
        return;
    }
    const std::vector<Card*> cards = Candidates();
    if (std::find(cards.begin(), cards.end(), card) == cards.end()) {
        SetFocused(nullptr); // played, passed, or the choice is over
    }
}

engine::FrameWake TableKeysUI::NextFrameWake() const {
    Card* card = focused_.Get();
    if (!card) {
        return engine::FrameWake::Idle();
    }
    // This must stay the same test as in Update. If the two differed, a stale focus could wait
    // without a frame to clear it, or frames could run with nothing to do.
    const std::vector<Card*> cards = Candidates();
    return std::find(cards.begin(), cards.end(), card) != cards.end() ? engine::FrameWake::Idle()
                                                                      : engine::FrameWake::EveryFrame();
}

std::vector<Card*> TableKeysUI::Candidates() const {
    std::vector<Card*> out;
    const Human* h = human.Get();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!h || !h->hand || !events) {
        return out;
    }
    const bool playing = h->IsChoosingPlay();
    if (!playing && !h->IsChoosingPass()) {
        return out;
    }
    for (int i = 0; i < h->hand->Size(); ++i) {
        Card* c = h->hand->Get(i);
        // Legality filters the hand only while a play is being chosen; while passing, each card
        // that is present qualifies.
        if (c && (!playing || h->IsLegal(*c))) {
            out.push_back(c);
        }
    }
    // The first candidate stands for the whole hand. When it is covered the list is emptied, which
    // stops the arrows and the choosing keys and also makes Update drop the focus.
    if (!out.empty() && !Reachable(*events, *out.front())) {
        out.clear();
    }
    return out;
}

void TableKeysUI::SetFocused(Card* card) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events) {
        if (card) {
            events->SetFocus(nullptr); // Enter goes to the card, not to a control focused before
            events->SetMarked(&card->GetObject());
        } else if (Card* old = focused_.Get(); old && events->Marked() == &old->GetObject()) {
            // Only a mark still on the old card is cleared, so one that has moved to another
            // object stays. This has to happen before focused_ is overwritten below.
            events->SetMarked(nullptr);
        }
    }
    focused_ = card;
}

bool TableKeysUI::MoveFocus(int step) {
    const std::vector<Card*> cards = Candidates();
    if (cards.empty()) {
        return false;
    }
    auto it = std::find(cards.begin(), cards.end(), focused_.Get());
    // No focus, or a focus that is no longer a candidate, enters the hand from one end: Right
    // starts at the first card and Left at the last.
    if (it == cards.end()) {
        SetFocused(step > 0 ? cards.front() : cards.back());
        return true;
    }
    // The sum is signed because a step left from index 0 gives -1, which is clamped to 0. With
    // five cards, a step right from index 4 gives 5 and stays at 4. The key still counts as
    // handled at either end.
    const auto index = std::clamp<std::ptrdiff_t>((it - cards.begin()) + step, 0,
                                                  static_cast<std::ptrdiff_t>(cards.size()) - 1);
    SetFocused(cards[static_cast<std::size_t>(index)]);
    return true;
}

bool TableKeysUI::ChooseFocused() {
    Card* card = focused_.Get();
    const std::vector<Card*> cards = Candidates();
    // Checked again here because the choice may have closed since the last Update. A card found in
    // the list also proves that human is set, which the lines below rely on.
    if (!card || std::find(cards.begin(), cards.end(), card) == cards.end()) {
        return false;
    }
    Human* h = human.Get();
    if (h->IsChoosingPlay() && h->IsSelected(*card) && h->playPoint) {
        h->playPoint->OnPointerClick({}); // the raised card is played, as a tap on the play point plays it
    } else {
        // Reached for a card not yet selected, for any card while passing, and when no play point
        // is set.
        card->OnPointerClick({});
    }
    return true;
}

bool TableKeysUI::Press(engine::Button* button) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!button || !events || !events->IsReachable(*button)) {
        return false;
    }
    button->Press();
    return true;
}

bool TableKeysUI::ToggleLastTrick() {
    LastTrickControllerUI* last = lastTrick.Get();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!last || !events) {
        return false;
    }
    // As a tap would: on the trick area while the last trick is away, anywhere while it shows.
    bool reachable = false;
    if (last->IsShown()) {
        const TapArea* close = last->closeArea.Get();
        reachable = close && Reaches(*events, close->GetObject());
    } else {
        for (const engine::Ref<TapArea>& area : last->openAreas) {
            // One reachable area is enough, and the short circuit skips the raycasts for the
            // remaining ones.
            reachable = reachable || (area && Reaches(*events, area->GetObject()));
        }
    }
    if (!reachable) {
        return false;
    }
    last->ToggleLastTrick();
    return true;
}

void TableKeysUI::OnKey(engine::KeyPress& key) {
    switch (key.key) {
    case engine::Key::Left:
    case engine::Key::Right:
        key.handled = MoveFocus(key.key == engine::Key::Right ? 1 : -1);
        return;
    case engine::Key::Enter:
    case engine::Key::Space: {
        engine::EventSystem* events = engine::EventSystem::Current();
        // Returning here leaves key.handled as it was. Space is not held back by a focused
        // control.
        if (key.key == engine::Key::Enter && events && events->Focused()) {
            return; // a control that has the focus takes Enter
        }
        key.handled = ChooseFocused();
        return;
    }
    case engine::Key::Letter:
        switch (key.letter) {
        case 'p':
            key.handled = Press(passButton.Get());
            return;
        case 'h':
            key.handled = Press(hintButton.Get());
            return;
        case 'z':
            key.handled = Press(undoButton.Get());
            return;
        case 'l':
            key.handled = ToggleLastTrick();
            return;
        default:
            return;
        }
    default:
        return;
    }
}

} // namespace hearts
