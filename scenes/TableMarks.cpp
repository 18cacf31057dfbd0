/*
 * Creates the objects that show how the play stands and fills the fields of the components that
 * drive them. BuildTableMarks runs the steps in turn, each adding its component to the TableMarks
 * it returns. Positions and sizes are derived from the layout's fonts, card size and play points,
 * so one set of formulas serves every design. What appears only at certain moments is built
 * inactive, and the sibling order set here decides what draws over what.
 */
#include "scenes/TableMarks.h"

#include "core/PlayingCardAreaHandler.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/TableBuilder.h"
#include "scenes/TableParts.h"
#include "ui/LastTrickControllerUI.h"
#include "ui/MatchTotalsUI.h"
#include "ui/ReceivedCardsMarkUI.h"
#include "ui/TapArea.h"
#include "ui/TurnIndicatorUI.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;
using table::AddImage;
using table::AddText;
using table::UiObject;

constexpr Color kInk = Color::Rgb(33, 36, 43);

// A gold pill with a dark caption ("Your turn", "Lead").
Object* Pill(World& world, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const TableLook& look, const std::string& caption, float font) {
    // A pill starts hidden, and its image takes no taps, so it doesn't block what lies under it.
    // The caption is narrower than the pill by half its height, a quarter at each end, to stay off
    // the rounded ends. A pill of 256 by 68 gives the caption 222 units.
    Object* pill = UiObject(world, name, parent, anchor, pos, size);
    AddImage(pill, look.Sprite("button"), table::kMarkGold)->raycastTarget = false;
    Object* text = UiObject(world, "Text", pill, {0.5f, 0.5f}, {0, 0}, {size.x - size.y * 0.5f, size.y});
    AddText(text, caption, font, kInk, true)->shrinkToFit = true;
    pill->SetActive(false);
    return pill;
}

void BuildTurnMarks(World& world, const TableLayout& layout, const TableLook& look, const TableMarksInput& in,
                    TableMarks& out) {
    Object* holder = world.CreateObject("TurnMarks", in.seatsRoot);
    auto* turn = holder->AddComponent<TurnIndicatorUI>();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        turn->turnGlows[static_cast<std::size_t>(seat)] = in.glows[static_cast<std::size_t>(seat)];
    }

    // "Your turn" by South's label: above it, or beside it where the screen is wide.
    const float font = layout.nameFont * 0.9f;
    const Vec2 pill{font * 6.4f, font * 1.7f};
    // Index 0 is South. Without that label the pill isn't built and yourTurn keeps its initial
    // value.
    if (Object* label = in.labels[0]) {
        const engine::Transform& t = label->GetTransform();
        const Vec2 labelSize = t.SizeDelta();
        const Vec2 at = t.AnchoredPosition();
        // The position uses the label's own anchor, so both move together when the screen changes
        // shape. With a name font of 40 the pill is 230.4 by 61.2. Above a label 80 high at y 100
        // it sits at 100 + 40 + 14 + 30.6 = 184.6, which leaves a gap of 14.
        const Vec2 pos = layout.yourTurnBeside ? Vec2{at.x + labelSize.x / 2 + 24 + pill.x / 2, at.y}
                                               : Vec2{at.x, at.y + labelSize.y / 2 + 14 + pill.y / 2};
        turn->yourTurn =
            Pill(world, "YourTurn", in.seatsRoot, t.AnchorMin(), pos, pill, look, "Your turn", font);
    }

    // The leader's mark: between the middle of the table and the leader's card, clear of the cards.
    const float leadFont = layout.nameFont * 0.8f;
    const Vec2 lead{leadFont * 3.6f, leadFont * 1.7f};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const Vec2 point = layout.seats[static_cast<std::size_t>(seat)].playPoint;
        Vec2 pos{0, 0};
        // The longer axis of the play point tells a side seat from South or North, and the mark
        // moves from the card towards the centre along that axis. For a point at (200, 0), cards
        // 120 wide and a name font of 40, the mark is 115.2 wide and sits at x = 200 - (60 + 12 +
        // 57.6) = 70.4. A point at x = -200 gives -70.4.
        if (std::abs(point.x) > std::abs(point.y)) {
            const float side = point.x > 0 ? 1.0f : -1.0f;
            pos = {point.x - side * (layout.cardSize.x / 2 + 12 + lead.x / 2), point.y};
        } else {
            const float side = point.y > 0 ? 1.0f : -1.0f;
            pos = {point.x, point.y - side * (layout.cardSize.y / 2 + 12 + lead.y / 2)};
        }
        const std::string name = std::string(ToString(static_cast<PlayerPosition>(seat))) + "Lead";
        // First among the play points: the cards played draw over it.
        Object* mark = Pill(world, name, in.pointsRoot, {0.5f, 0.5f}, pos, lead, look, "Lead", leadFont);
        mark->SetAsFirstSibling();
        turn->leadMarks[static_cast<std::size_t>(seat)] = mark;
    }
    out.turn = turn;
}

void BuildTotals(World& world, const TableLayout& layout, const TableLook& look, const TableMarksInput& in,
                 TableMarks& out) {
    Object* holder = world.CreateObject("Totals", in.seatsRoot);
    auto* totals = holder->AddComponent<MatchTotalsUI>();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        totals->totals[static_cast<std::size_t>(seat)] = in.totals[static_cast<std::size_t>(seat)];
    }
    // As tall as a one-row seat label, so the plate keeps its rounded ends.
    const Vec2 size{layout.scoreFont * 4.0f, layout.nameFont * 1.6f + 16};
    // With a name font of 40 the plate is 40 * 1.6 + 16 = 80 units high. Its text is 16 units
    // narrower than the plate and shrinks to fit.
    Object* plate = UiObject(world, "Target", in.seatsRoot, layout.targetAnchor, layout.targetPos, size);
    AddImage(plate, look.Sprite("panel"), look.paint.plate)->raycastTarget = false;
    Object* text = UiObject(world, "Text", plate, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y});
    totals->target = AddText(text, "to 100", layout.scoreFont * 0.85f, look.paint.score, true);
    totals->target->shrinkToFit = true;
    out.totals = totals;
}

// The view of the last trick: the four cards as they lay, with who played each, over a dimmed table.
void BuildLastTrick(World& world, const TableLayout& layout, const TableLook& look, const TableMarksInput& in,
                    TableMarks& out) {
    Object* holder = world.CreateObject("LastTrickController", in.canvas);
    auto* last = holder->AddComponent<LastTrickControllerUI>();
    last->deck = in.deck;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        last->players[static_cast<std::size_t>(seat)] = in.players[static_cast<std::size_t>(seat)];
    }

    // The trick area: the play points and the room between them; a tap there asks for the last trick.
    float halfW = 0;
    float halfH = 0;
    for (const SeatPlace& place : layout.seats) {
        halfW = std::max(halfW, std::abs(place.playPoint.x) + layout.cardSize.x / 2 + 20);
        halfH = std::max(halfH, std::abs(place.playPoint.y) + layout.cardSize.y / 2 + 20);
    }
    Object* area = UiObject(world, "TrickArea", in.pointsRoot, {0.5f, 0.5f}, {0, 0}, {halfW * 2, halfH * 2});
    // The image is fully transparent. Unlike the pills' images it is left in the raycasts, because
    // the TapArea on this object needs something to be hit.
    AddImage(area, nullptr, Color::Clear());
    // BuildTurnMarks has already put the lead marks first, so this call places the area beneath
    // them and beneath the play points. Swapping the two steps would put the area over the lead
    // marks.
    area->SetAsFirstSibling();
    last->openAreas.emplace_back(area->AddComponent<TapArea>());
    // The play points lie over the area, so the other three seats' points are handed over as
    // openers of their own.
    for (int seat = 1; seat < kSeatCount; ++seat) { // South's own point confirms a card
        last->openPoints.emplace_back(in.playPoints[static_cast<std::size_t>(seat)]);
    }

    Object* view = world.CreateUIObject("LastTrick", in.canvas);
    view->GetTransform().Stretch();
    AddImage(view, nullptr, Color::Rgb(0, 0, 0, 110)); // takes every tap while shown
    last->closeArea = view->AddComponent<TapArea>();
    last->view = view;

    // The sizes build on each other. With cards of 120 by 180 and a name font of 40, a card here
    // is 102 by 153, a name row 48, the title row 72, dx 150 and dy 213, so the window is 493.8 by
    // 835.8. The factor 1.9 leaves room for the side seats' names, which are 1.8 cards wide. The
    // last 60 units are the gaps above the title and around the bottom lines.
    const Vec2 card{layout.cardSize.x * 0.85f, layout.cardSize.y * 0.85f};
    const float font = layout.nameFont * 0.8f;
    const float row = font * 1.5f;
    const float dx = card.x + 48;
    const float dy = card.y / 2 + row + card.y / 2 + 12; // North's name clears West's and East's cards
    const float titleRow = layout.nameFont * 1.8f;
    const Vec2 window{2 * dx + card.x * 1.9f, 2 * dy + card.y + row + titleRow + row * 1.6f + 60};
    Object* box = UiObject(world, "Window", view, {0.5f, 0.5f}, {0, 0}, window);
    AddImage(box, look.Sprite("panel"), Color::White());
    const float top = window.y / 2;
    Object* title =
        UiObject(world, "Title", box, {0.5f, 0.5f}, {0, top - 20 - titleRow / 2}, {window.x - 40, titleRow});
    AddText(title, "Last trick", layout.nameFont * 1.1f, kInk, true);
    // The cross of cards sits under the title, the winner's line under the cross.
    const float crossY = top - 20 - titleRow - dy - card.y / 2;
    // Listed in seat order: South, West, North, East. The loop uses one index for this list, the
    // seat names and the component's arrays.
    const std::array<Vec2, kSeatCount> at{Vec2{0, -dy}, Vec2{-dx, 0}, Vec2{0, dy}, Vec2{dx, 0}};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        const Vec2 c{at[i].x, at[i].y + crossY};
        const std::string seatName(ToString(static_cast<PlayerPosition>(seat)));
        // Created before the card at the same centre, so the card covers its middle and a rim of 8
        // units shows on each side.
        Object* mark = UiObject(world, seatName + "Taken", box, {0.5f, 0.5f}, c, {card.x + 16, card.y + 16});
        AddImage(mark, look.Sprite("outline"), table::kMarkGold)->raycastTarget = false;
        mark->SetActive(false);
        last->winnerMarks[i] = mark;
        Object* face = UiObject(world, seatName + "Card", box, {0.5f, 0.5f}, c, card);
        last->cardImages[i] = AddImage(face, nullptr);
        last->cardImages[i]->preserveAspect = true;
        Object* name = UiObject(world, seatName + "Name", box, {0.5f, 0.5f},
                                {c.x, c.y - card.y / 2 - row / 2 - 4}, {card.x * 1.8f, row});
        last->playerNames[i] = AddText(name, seatName, font, kInk, false);
        last->playerNames[i]->shrinkToFit = true;
    }
    // This line's upper edge lies 6 units below South's name at any font size, because the window
    // height above counts the same rows and gaps.
    Object* taken = UiObject(world, "TakenBy", box, {0.5f, 0.5f}, {0, -top + 30 + row * 0.8f},
                             {window.x - 40, row * 1.6f});
    last->takenBy = AddText(taken, "Taken by", layout.nameFont, kInk, true);
    last->takenBy->shrinkToFit = true;
    view->SetActive(false);
    out.lastTrick = last;
}

} // namespace

TableMarks BuildTableMarks(World& world, const TableLayout& layout, const TableLook& look,
                           const TableMarksInput& input) {
    TableMarks marks;
    // Without one of these three parents nothing is built and every pointer in the result stays
    // null, so callers must be ready for null marks. The other inputs are not checked here.
    if (!input.canvas || !input.seatsRoot || !input.pointsRoot) {
        return marks;
    }
    BuildTurnMarks(world, layout, look, input, marks);
    BuildTotals(world, layout, look, input, marks);
    auto* received =
        world.CreateObject("ReceivedCards", input.seatsRoot)->AddComponent<ReceivedCardsMarkUI>();
    received->seat = static_cast<int>(PlayerPosition::South);
    marks.received = received;
    BuildLastTrick(world, layout, look, input, marks);
    return marks;
}

} // namespace hearts
