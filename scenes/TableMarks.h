#pragma once
// The marks of the play that every table carries, whatever its design: the glow on the label of the
// seat to play, "Your turn", the leader's mark beside the trick, each seat's match total and the
// match's target, the marks on the three cards passed to the player, and the last trick shown again
// on a tap of the trick area. The table builder calls BuildTableMarks as its last step, so the last
// trick's view draws over the table and under every panel the design adds later.

#include "core/rules/CardTypes.h"
#include "engine/Math.h"

#include <array>
#include <functional>

namespace engine {
class Object;
class Text;
class World;
} // namespace engine

namespace hearts {

class Deck;
class LastTrickControllerUI;
class MatchTotalsUI;
class Player;
class PlayingCardAreaHandler;
class ReceivedCardsMarkUI;
class TurnIndicatorUI;
struct TableLayout;
struct TableLook;

struct TableMarks {
    TurnIndicatorUI* turn = nullptr;
    LastTrickControllerUI* lastTrick = nullptr; // ToggleLastTrick: the last trick, shown or put away
    MatchTotalsUI* totals = nullptr;            // its match is set with the match controller
    ReceivedCardsMarkUI* received = nullptr;
};

// What the table builder has made that the marks sit on or read.
struct TableMarksInput {
    engine::Object* canvas = nullptr;
    engine::Object* seatsRoot = nullptr;  // inside the safe area
    engine::Object* pointsRoot = nullptr; // the play points' parent, centred on the canvas
    Deck* deck = nullptr;
    std::array<Player*, kSeatCount> players{};
    std::array<PlayingCardAreaHandler*, kSeatCount> playPoints{};
    std::array<engine::Object*, kSeatCount> labels{}; // the label plates
    std::array<engine::Object*, kSeatCount> glows{};
    std::array<engine::Text*, kSeatCount> totals{};
};

TableMarks BuildTableMarks(engine::World& world, const TableLayout& layout, const TableLook& look,
                           const TableMarksInput& input);

} // namespace hearts
