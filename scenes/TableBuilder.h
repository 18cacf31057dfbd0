#pragma once
// The card table of a screen design: the canvas with the felt, the deck with its 52 cards, and the
// four seats (hand, play point, discard pile, and a label plate with name, score and mark badges),
// each seat wired to its player (South a Human, the others computer players), and the match
// controller over them. Where things sit comes in as a TableLayout and how they look as a TableLook,
// so every design (and every test of the game screen) builds the same table from its own numbers.
//
// Call it inside a scene build (every component is awoken after all fields are set). The objects are
// named as a scene path reads them: Canvas/Seats/<Seat>/{Hand,Label/{Name,Score,Marks}},
// Canvas/PlayPoints/<Seat>Point, Canvas/Piles/<Seat>Pile, Canvas/Deck/Card<i>, Canvas/Hearts, and the marks
// of the play: Canvas/Seats/<Seat>/TurnGlow, Canvas/Seats/YourTurn, Canvas/Seats/Target,
// Canvas/PlayPoints/TrickArea, Canvas/PlayPoints/<Seat>Lead, Canvas/LastTrick.

#include "core/Deck.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "core/Player.h"
#include "core/rules/CardTypes.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "scenes/TableMarks.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Object;
class World;
} // namespace engine

namespace hearts {

// Where one seat sits: its hand row, its label, its play point and its pile, each measured from an
// anchor on the canvas edge (or the centre) so the table follows the screen's shape.
struct SeatPlace {
    engine::Vec2 handAnchor;
    engine::Vec2 handPos;
    float handWidth;
    float handRotation; // degrees about the screen axis; side seats hold their row upright
    engine::Vec2 labelAnchor;
    engine::Vec2 labelPos;
    bool labelColumn;       // side seats stack name over score, so the label stays narrow
    engine::Vec2 playPoint; // from the centre
    engine::Vec2 pileAnchor;
    engine::Vec2 pilePos;
};

struct TableLayout {
    engine::Vec2 referenceResolution; // of the canvas
    float match;                      // the canvas scaler's match of width (0) or height (1)
    engine::Vec2 cardSize;
    float nameFont;
    float scoreFont;
    float badge;
    std::array<SeatPlace, kSeatCount> seats;
    // The deck's card sizes for portrait and landscape screens.
    engine::Vec2 portraitCards;
    engine::Vec2 landscapeCards;
    // The table's own marks: the match total on a row of its own in one-row labels too (narrow
    // screens); "Your turn" beside South's label instead of above it (wide screens); the match's
    // target ("to 100") measured from an anchor of the safe area.
    bool totalOwnRow = false;
    bool yourTurnBeside = false;
    engine::Vec2 targetAnchor{1, 1};
    engine::Vec2 targetPos{-85, -190};
};

// The colours of the table's own parts, as a design paints them.
struct TablePaint {
    engine::Color feltColor = engine::Color::Rgb(20, 90, 50); // without a felt picture
    engine::Color plate{0.05f, 0.12f, 0.08f, 0.55f};          // behind each seat's label
    engine::Color name = engine::Color::White();
    engine::Color score = engine::Color::Rgb(255, 236, 179);
    engine::Color playSpotLight{1, 0.95f, 0.6f, 0.45f}; // the play spot while a card may go there
    engine::FontFace face = engine::FontFace::Sans;     // of the names and scores
};

struct TableLook {
    // The design's pictures by name ("panel", "hearts", "mark_queen", "mark_jack", "mark_moon"); none:
    // flat colours.
    std::function<engine::SpritePtr(const char* name)> sprite;
    engine::TexturePtr felt; // none: a green felt colour
    engine::TexturePtr back;
    Deck::FrontImages fronts;
    std::array<std::string, kSeatCount> defaultNames{"You", "West", "North", "East"};
    TablePaint paint;

    engine::SpritePtr Sprite(const char* name) const { return sprite ? sprite(name) : nullptr; }
};

struct Table {
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* seatsRoot = nullptr;
    Deck* deck = nullptr;
    std::array<Player*, kSeatCount> players{}; // South, West, North, East
    Human* human = nullptr;
    Hearts* hearts = nullptr; // set by AddMatchController
    // The marks of the play (who is to play, who led, the totals, the last trick; TableMarks.h).
    TableMarks marks;
};

// Builds the canvas, the felt, the deck and the seats (South a computer player too when asked).
Table BuildTable(engine::World& world, const TableLayout& layout, const TableLook& look,
                 bool southIsHuman = true);

// The match controller over the table's deck and seats (it starts the match on its first frame).
Hearts* AddMatchController(engine::World& world, Table& table);

} // namespace hearts
