/*
 * Turns a press of the hint button into highlighted cards. ShowHint either lights cards directly
 * or leaves a search running on a worker thread in pending_, which Update polls and hands to Light
 * once it is ready. lit_ remembers the lit cards so that Clear can put them out when the decision
 * is gone. A search that outlives its decision is parked in abandoned_ so that the game thread
 * does not have to wait for it in the middle of play.
 */
#include "ui/HintControllerUI.h"

#include "core/rules/HardPlayer.h"
#include "engine/Log.h"

#include <chrono>
#include <vector>

namespace hearts {

void HintControllerUI::Start() {
    if (engine::Button* b = hintButton.Get()) {
        b->onClick.Add(this, [this] { ShowHint(); });
    }
}

void HintControllerUI::OnDestroy() {
    if (engine::Button* b = hintButton.Get()) {
        b->onClick.RemoveOwner(this);
    }
    Clear();
    abandoned_.clear(); // waits for searches still running: they end within their fixed budget
}

bool HintControllerUI::HasDecision() const {
    const Human* h = human.Get();
    return h && h->hand && (h->IsChoosingPlay() || h->IsChoosingPass());
}

void HintControllerUI::ShowHint() {
    // One hint at a time: a press during a search or while cards are lit does nothing, so pending_
    // is not overwritten while it holds a running search.
    if (!HasDecision() || IsSearching() || !lit_.empty()) {
        return;
    }
    Human* h = human.Get();
    if (h->IsChoosingPass()) {
        const CardSet held = h->hand->GetCardSet();
        if (held.Size() >= 3) {
            const std::array<CardData, 3> cards = HardPlayer::ChoosePass(held);
            Light({cards.begin(), cards.end()});
        }
        return;
    }
    // With a single legal card the answer is already known, so it lights within this call and no
    // thread is started.
    if (h->legalCards.size() == 1 && h->legalCards.front()) {
        Light({h->legalCards.front()->GetData()});
        return;
    }
    // The view is built on the calling thread and captured by value; the worker's lambda holds
    // neither `this` nor the Human pointer.
    pending_ = std::async(std::launch::async, [view = h->HardViewOf(h->CurrentTrick())] {
        return HardPlayer().ChoosePlay(view);
    });
}

void HintControllerUI::Update() {
    // A wait of zero seconds only asks whether a future is ready, so finished searches are dropped
    // without stalling the frame.
    std::erase_if(abandoned_, [](const std::future<CardData>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const bool decision = HasDecision();
    if (engine::Button* b = hintButton.Get()) {
        b->interactable = decision;
    }
    if (!decision) {
        if (IsSearching() || !lit_.empty()) {
            Clear();
        }
        return;
    }
    if (IsSearching() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() rethrows whatever the search threw. Either way it leaves pending_ invalid, so
        // IsSearching turns false and the button can start a new hint.
        try {
            Light({pending_.get()});
        } catch (const std::exception& e) {
            engine::Log::error(std::string("The hint's search failed: ") + e.what());
        }
    }
}

// Update still has work while abandoned_ holds futures, the button disagrees with the decision, or
// cards stay lit without one.
engine::FrameWake HintControllerUI::NextFrameWake() const {
    const bool decision = HasDecision();
    const engine::Button* b = hintButton.Get();
    // A search on the worker thread ends at any moment: it is watched frame by frame.
    const bool settled = abandoned_.empty() && !IsSearching() && (!b || b->interactable == decision) &&
                         (decision || lit_.empty());
    return settled ? engine::FrameWake::Idle() : engine::FrameWake::EveryFrame();
}

void HintControllerUI::Light(const std::vector<CardData>& cards) {
    Human* h = human.Get();
    for (const CardData& value : cards) {
        // Cards are matched by value against the hand as it is now, so a value no longer held
        // lights nothing.
        for (const CardRef& c : h->hand->Cards()) {
            if (c && c->GetData() == value) {
                c->SetHighlight(true);
                lit_.push_back(c);
            }
        }
    }
}

void HintControllerUI::Clear() {
    if (pending_.valid()) {
        abandoned_.push_back(std::move(pending_));
        pending_ = {};
    }
    for (const CardRef& c : lit_) {
        if (c && c->IsHighlighted()) {
            c->SetHighlight(false);
        }
    }
    lit_.clear();
}

} // namespace hearts
