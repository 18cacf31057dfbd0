#pragma once
// Plays South for a person, through the screen: when the human player is asked to pass it taps three
// cards and then the pass button, when asked to play it taps a legal card (and the play point when a
// confirming tap is needed), and it presses Continue on the hand-end panel and Play again on the
// result panel once the panel has faded in completely (and, in a window, after a short reading
// pause). Prompts that ask for something beside the game (the rate prompt) it declines the same way,
// as a player who does not want them would. Every tap is a pointer press and release at a visible spot of the
// element, sent through the event system exactly as a person's finger would be; a tap that something covers
// does not land.
//
// Which cards: the choice the computer player would make in South's place, so an autoplayed South
// plays as well as a Normal computer player. With the Hint control set, it taps Hint instead and
// plays (or passes) the cards that light up, so South plays as the Hard player. Taps are spaced a
// little apart in game time, as a quick person's would be.

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class EventSystem;
class Object;
} // namespace engine

namespace hearts {

class Card;
class HintControllerUI;
class Human;
class UIManager;

class AutoplayDriver : public engine::Component {
public:
    engine::Ref<Human> human;           // scene-set
    engine::Ref<UIManager> uiManager;   // scene-set; without it only cards and the play point are tapped
    float tapInterval = 0.15f;          // game seconds between two taps
    float readingPause = 0;             // game seconds a panel stays fully shown before it is pressed on
    engine::Ref<HintControllerUI> hint; // scene-set when South plays by the hint
    // Buttons that dismiss a panel holding the game (the start panel stops the game clock): tapped
    // whenever one is up, on real time.
    std::vector<engine::Ref<engine::Button>> dismissButtons;
    // The declining buttons of prompts shown over the running game (the rate prompt's Not now):
    // pressed once the prompt is fully shown and read, before anything else.
    std::vector<engine::Ref<engine::Button>> declineButtons;

    AutoplayDriver();
    ~AutoplayDriver() override;

    // Due at the next tap (game time), and at the next dismissing tap (real time) while a dismissing
    // button is up.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::EventSystem& Events();
    bool TapButton(const engine::Ref<engine::Button>& button);
    // A button of a panel: tapped only once the panel has faded in completely and stayed so for the
    // reading pause.
    bool TapPanelButton(const engine::Ref<engine::Button>& button);
    static bool FullyShown(const engine::Object& object);
    bool TapCard(Card& card);
    bool TapObject(engine::Object& object);
    bool PlayTurn();
    bool PassTurn();
    // Taps Hint, then the lit cards; false while the hint is still being worked out.
    bool HintTurn(bool passing);
    bool HasSomethingToTap() const;

    std::unique_ptr<engine::EventSystem> ownEvents_; // headless runs have no window to make one
    double nextTap_ = 0;
    engine::Ref<engine::Button> shownButton_; // the panel button waiting for its tap, fully shown since
    double shownAt_ = 0;
    double nextDismiss_ = 0;
    bool hintSeen_ = false; // the cards lit now have been seen: the next tap may play them
};

} // namespace hearts
