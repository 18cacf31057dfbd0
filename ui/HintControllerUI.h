#pragma once
// The "Hint" control of the game screen: for South's decision now it lights the card the Hard
// computer player would play, or the three cards it would pass. Nothing is played or selected for
// the player: the taps stay theirs. The search for a card runs on a worker thread and the card lights
// when it is done (a pass is chosen at once). The light goes out when the decision has been made.
//
// Owns the worker's result only; the button and the human are scene references.

#include "core/Card.h"
#include "core/Human.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <future>
#include <vector>

namespace hearts {

class HintControllerUI : public engine::Component {
public:
    engine::Ref<Human> human;               // scene-set
    engine::Ref<engine::Button> hintButton; // scene-set

    // What the button does: starts the hint for the decision South faces (nothing without one).
    void ShowHint();
    // The cards lit now, in the order to play or pass them.
    const std::vector<CardRef>& LitCards() const { return lit_; }
    bool IsSearching() const { return pending_.valid(); }
    // Idle while the button and the light agree with South's decision and no search runs.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasDecision() const;
    void Light(const std::vector<CardData>& cards);
    void Clear();

    std::future<CardData> pending_;
    // Searches whose decision went by; dropped once done (a future's end would wait for its thread).
    std::vector<std::future<CardData>> abandoned_;
    std::vector<CardRef> lit_;
};

} // namespace hearts
