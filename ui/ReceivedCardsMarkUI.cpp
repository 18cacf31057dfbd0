/*
 * Keeps a list of the cards whose mark is on, driven by three game events while the component is
 * enabled. Cards arriving at the seat are marked and remembered; the seat's next play or any new
 * deal switches those marks off and empties the list.
 */
#include "ui/ReceivedCardsMarkUI.h"

#include "core/Round.h"
#include "core/Trick.h"
#include "engine/Object.h"

namespace hearts {

void ReceivedCardsMarkUI::OnEnable() {
    listeners_.Add(Round::cardsReceivedEvent, [this](int receiver, const std::vector<CardRef>& cards) {
        if (receiver == seat) {
            Mark(cards);
        }
    });
    listeners_.Add(Trick::cardPlayedEvent, [this](int player) {
        if (player == seat) {
            Clear();
        }
    });
    listeners_.Add(Round::handDealtEvent, [this](int, int) { Clear(); });
}

void ReceivedCardsMarkUI::OnDisable() {
    listeners_.RemoveAll();
    // With the listeners gone no later event would switch the marks off, so it is done here.
    Clear();
}

void ReceivedCardsMarkUI::Mark(const std::vector<CardRef>& cards) {
    // The earlier set goes first, so a second delivery replaces the marks instead of adding to
    // them.
    Clear();
    for (const CardRef& c : cards) {
        if (c) {
            SetMark(*c, true);
            marked_.push_back(c);
        }
    }
}

void ReceivedCardsMarkUI::Clear() {
    for (const CardRef& c : marked_) {
        if (c) {
            SetMark(*c, false);
        }
    }
    marked_.clear();
}

void ReceivedCardsMarkUI::SetMark(Card& c, bool on) const {
    for (engine::Object* child : c.GetObject().Children()) {
        if (child->Name() == markName) {
            child->SetActive(on);
        }
    }
}

} // namespace hearts
