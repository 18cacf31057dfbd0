#pragma once
// The last trick, shown again: after a trick has been taken, a tap on the trick area (or on a card
// played to it) brings up the four cards of the trick taken before, each with the name of who played
// it, the leader and the winner marked, and "Taken by ..."; the next tap anywhere puts it away.
// ToggleLastTrick is the one action behind every way of asking (taps, the keyboard).
//
// The view and the areas are scene objects set by the builder; the component keeps only the last
// trick, which a new hand forgets. Showing it does not hold the match.

#include "core/TakenTrick.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/ListenerGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

class Deck;
class Player;
class PlayingCardAreaHandler;
class TapArea;

class LastTrickControllerUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Object> view;                              // inactive while hidden
    std::array<engine::Ref<engine::Image>, kSeatCount> cardImages; // by seat index
    std::array<engine::Ref<engine::Text>, kSeatCount> playerNames;
    std::array<engine::Ref<engine::Object>, kSeatCount> winnerMarks;
    engine::Ref<engine::Text> takenBy;
    engine::Ref<TapArea> closeArea; // covers the screen while the view is up
    std::vector<engine::Ref<TapArea>> openAreas;
    // Taps on the cards played to the table (the seats' play points other than the player's own, which
    // confirms a card).
    std::vector<engine::Ref<PlayingCardAreaHandler>> openPoints;
    engine::Ref<Deck> deck; // the cards' faces as the current design draws them
    std::array<engine::Ref<Player>, kSeatCount> players;

    // Shows the last trick when there is one and it is hidden; hides it when shown.
    void ToggleLastTrick();
    void ShowLastTrick();
    void HideLastTrick();
    bool IsShown() const;
    const std::optional<TakenTrick>& LastTrick() const { return last_; }

    void OnTrickTaken(const TakenTrick& trick);
    void Forget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string NameOf(int seat) const;
    void Fill();

    std::optional<TakenTrick> last_;
    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
