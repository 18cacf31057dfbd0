/*
 * Keeps a copy of the latest trick taken and shows it in a view that taps toggle. The listeners
 * added in OnEnable drive it: the trick event stores the trick, the deal event drops it, and taps
 * go to ToggleLastTrick or HideLastTrick. Fill reads last_ without checking it, so it may run only
 * while a trick is stored. Whether the view is up is read from the object's own active flag, so
 * there is no second flag to keep in step.
 */
#include "ui/LastTrickControllerUI.h"

#include "core/Card.h"
#include "core/Deck.h"
#include "core/Player.h"
#include "core/PlayingCardAreaHandler.h"
#include "core/Round.h"
#include "ui/TapArea.h"

namespace hearts {

void LastTrickControllerUI::Awake() {
    if (engine::Object* v = view.Get()) {
        v->SetActive(false);
    }
}

void LastTrickControllerUI::OnEnable() {
    listeners_.Add(Round::trickTakenEvent, [this](const TakenTrick& t) { OnTrickTaken(t); });
    listeners_.Add(Round::handDealtEvent, [this](int, int) { Forget(); });
    for (const engine::Ref<TapArea>& area : openAreas) {
        if (TapArea* a = area.Get()) {
            listeners_.Add(
                a->tapped, [this] { ToggleLastTrick(); }, a);
        }
    }
    for (const engine::Ref<PlayingCardAreaHandler>& point : openPoints) {
        if (PlayingCardAreaHandler* p = point.Get()) {
            listeners_.Add(
                p->clicked, [this] { ToggleLastTrick(); }, p);
        }
    }
    if (TapArea* close = closeArea.Get()) {
        listeners_.Add(
            close->tapped, [this] { HideLastTrick(); }, close);
    }
}

void LastTrickControllerUI::OnDisable() {
    listeners_.RemoveAll();
}

void LastTrickControllerUI::OnTrickTaken(const TakenTrick& trick) {
    last_ = trick;
    // An open view is refilled at once; otherwise it would go on showing the earlier trick.
    if (IsShown()) {
        Fill();
    }
}

void LastTrickControllerUI::Forget() {
    last_.reset();
    // The view closes along with the trick, since nothing is left for it to show.
    HideLastTrick();
}

bool LastTrickControllerUI::IsShown() const {
    const engine::Object* v = view.Get();
    return v && v->ActiveSelf();
}

void LastTrickControllerUI::ToggleLastTrick() {
    if (IsShown()) {
        HideLastTrick();
    } else {
        ShowLastTrick();
    }
}

void LastTrickControllerUI::ShowLastTrick() {
    engine::Object* v = view.Get();
    if (!v || !last_) {
        return;
    }
    Fill();
    v->SetActive(true);
}

void LastTrickControllerUI::HideLastTrick() {
    if (engine::Object* v = view.Get()) {
        v->SetActive(false);
    }
}

std::string LastTrickControllerUI::NameOf(int seat) const {
    // `seat` indexes the array directly and must lie between 0 and kSeatCount - 1. Without a
    // player, the name of the position stands in.
    const Player* p = players[static_cast<std::size_t>(seat)].Get();
    return p ? p->Name() : std::string(ToString(static_cast<PlayerPosition>(seat)));
}

void LastTrickControllerUI::Fill() {
    const TakenTrick& t = *last_;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (engine::Image* image = cardImages[i].Get()) {
            // Cleared first, so a card not found in the deck leaves no picture instead of the one
            // from the trick before.
            image->sprite = nullptr;
            if (const Deck* d = deck.Get()) {
                for (const CardRef& c : d->GetDefaultCards()) {
                    if (c && c->GetData() == t.cards[i] && c->frontImg) {
                        image->sprite = c->frontImg->sprite;
                        break;
                    }
                }
            }
        }
        if (engine::Text* name = playerNames[i].Get()) {
            // The two escaped bytes are the UTF-8 form of a middle dot, which separates the name
            // from "led".
            name->text = NameOf(seat) + (seat == t.leader ? " \xC2\xB7 led" : "");
        }
        if (engine::Object* mark = winnerMarks[i].Get()) {
            // Set for winner and losers alike, which also puts out the mark of the previous
            // winner.
            mark->SetActive(seat == t.winner);
        }
    }
    if (engine::Text* text = takenBy.Get()) {
        text->text = "Taken by " + NameOf(t.winner);
    }
}

} // namespace hearts
