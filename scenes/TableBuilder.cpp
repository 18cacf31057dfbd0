/*
 * Builds the card table: canvas, felt, four seats with hand, play spot, pile and label, and the
 * deck of cards. Each seat's player component is handed the objects made for it, and the same
 * objects are collected as input for the table marks, which are built last, once every seat is
 * filled in. AddMatchController is a second step that needs the finished table: it joins the deck
 * and the players to the match. The order in which the canvas children are created is also the
 * order in which they are drawn, so moving a block can change what covers what.
 */
#include "scenes/TableBuilder.h"

#include "scenes/TableParts.h"

#include "core/Bot.h"
#include "core/Card.h"
#include "core/Hand.h"
#include "core/MarksPanelUIController.h"
#include "core/PlayingCardAreaHandler.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/MatchTotalsUI.h"
#include "ui/SafeAreaPanel.h"

#include <algorithm>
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

// The name, score and mark badges of one seat, on a soft dark plate.
struct SeatLabel {
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    // The heart icon inside the score group, not the group itself.
    Object* heartsContainer = nullptr;
    engine::Button* nameButton = nullptr;
    MarksPanelUIController* marks = nullptr;
    Object* plate = nullptr;
    // A sibling of the plate, not its child, so switching it on or off leaves the label alone.
    Object* glow = nullptr;
    engine::Text* total = nullptr;
};

// Works out the plate's size from the fonts and the badge size, then places each part by its
// centre relative to the middle of the plate. With both fonts and the badge at 40, a row is 64
// high, the name 248 wide, the score 144, the marks 128 and the total 168.
SeatLabel BuildSeatLabel(World& world, Object* parent, const TableLayout& t, const SeatPlace& place, int seat,
                         const TableLook& look) {
    const float row = t.nameFont * 1.6f;
    const float nameWidth = t.nameFont * 6.2f;
    const float scoreWidth = t.scoreFont * 2.6f + t.badge;
    // Three badges with two gaps of 4 between them; the badge positions further down use the same
    // step.
    const float marksWidth = t.badge * 3 + 8;
    // The match total: on a row of its own under the others, or at the end of a one-row label.
    const bool totalRow = place.labelColumn || t.totalOwnRow;
    const float totalWidth = t.scoreFont * 4.2f;
    // The total's row is a low one: the labels stay clear of the hands and the notices.
    const float totalRowHeight = row * 0.6f;
    const float mainRows = place.labelColumn ? 2.0f : 1.0f;
    const float height = row * mainRows + (totalRow ? totalRowHeight : 0.0f);
    // At those sizes a one-row plate is 748 wide: 24 margin, 248 name, 8 gap, 144 score, 4 gap,
    // 128 marks, 168 total, 24 margin. With the total on its own row it is 572, which leaves 16 on
    // the right. A column label is 296 wide, from the score and marks together, since 272 is more
    // than the name's 248. The 16 in the height is 8 above and 8 below the rows.
    const Vec2 size =
        place.labelColumn
            ? Vec2{std::max(nameWidth, scoreWidth + marksWidth) + 24, height + 16}
            : Vec2{nameWidth + scoreWidth + marksWidth + (totalRow ? 0 : totalWidth + 8) + 52, height + 16};
    // A label on a side edge keeps its x as the margin from that edge, whatever its width.
    Vec2 pos = place.labelPos;
    if (place.labelAnchor.x == 0) {
        // A margin of 20 and a plate 572 wide put the centre at 306. Other anchors skip both
        // branches and use x as the centre directly.
        pos.x = place.labelPos.x + size.x / 2;
    } else if (place.labelAnchor.x == 1) {
        pos.x = place.labelPos.x - size.x / 2;
    }
    // The glow of the seat to play sits behind the plate, its halo just outside the plate's edge.
    SeatLabel label;
    // Created before the plate so that it is drawn behind it; 48 more in each direction shows 24
    // on every side.
    label.glow = UiObject(world, "TurnGlow", parent, place.labelAnchor, pos, {size.x + 48, size.y + 48});
    AddImage(label.glow, look.Sprite("glow"), table::kMarkGold)->raycastTarget = false;
    label.glow->SetActive(false);
    Object* plate = UiObject(world, "Label", parent, place.labelAnchor, pos, size);
    AddImage(plate, look.Sprite("panel"), look.paint.plate)->raycastTarget = false;
    label.plate = plate;

    // Rows from the top: the name (and on a one-row label the score), the score, the total.
    const float top = height / 2;
    // Counts down from the top of the rows, with the plate's padding left out. For a column label
    // with rows of 64 and a total row of 38.4, top is 83.2, the name is centred at 51.2, the score
    // at -12.8 and the total at -64.
    auto rowY = [&](int index) { return top - row * (static_cast<float>(index) + 0.5f); };
    Vec2 namePos = place.labelColumn ? Vec2{0, rowY(0)} : Vec2{-size.x / 2 + 24 + nameWidth / 2, rowY(0)};
    Object* nameObject = UiObject(world, "Name", plate, {0.5f, 0.5f}, namePos, {nameWidth, row});
    label.name = AddText(nameObject, look.defaultNames[static_cast<std::size_t>(seat)].c_str(), t.nameFont,
                         look.paint.name, true, look.paint.face);
    label.name->raycastTarget = true; // tapping the name asks for a rename
    label.nameButton = nameObject->AddComponent<engine::Button>();

    float scoreY = place.labelColumn ? rowY(1) : rowY(0);
    // In a column the score and marks are centred as one group: widths 144 and 128 put the score's
    // centre at -64. In a single row the score follows the name after a gap of 8.
    float scoreX = place.labelColumn ? -(scoreWidth + marksWidth) / 2 + scoreWidth / 2
                                     : namePos.x + nameWidth / 2 + 8 + scoreWidth / 2;
    Object* scoreGroup = UiObject(world, "Score", plate, {0.5f, 0.5f}, {scoreX, scoreY}, {scoreWidth, row});
    Object* heart = UiObject(world, "Hearts", scoreGroup, {0, 0.5f}, {t.badge / 2, 0}, {t.badge, t.badge});
    // Without a sprite source the icon is a plain red image; with one, white keeps the picture's
    // own colours.
    AddImage(heart, look.Sprite("hearts"), look.sprite ? Color::White() : Color::Rgb(200, 40, 40))
        ->raycastTarget = false;
    label.heartsContainer = heart;
    // Anchored to the right end of the group and 4 narrower than the space beside the heart, so 2
    // stays free on either side of the number.
    Object* scoreText = UiObject(world, "Value", scoreGroup, {1, 0.5f}, {-(scoreWidth - t.badge) / 2, 0},
                                 {scoreWidth - t.badge - 4, row});
    label.score = AddText(scoreText, "0", t.scoreFont, look.paint.score, true, look.paint.face);

    Object* marksObject = UiObject(world, "Marks", plate, {0.5f, 0.5f},
                                   {scoreX + scoreWidth / 2 + 4 + marksWidth / 2, scoreY}, {marksWidth, row});
    label.marks = marksObject->AddComponent<MarksPanelUIController>();
    // Matched to kAllMarks by position, so the two must keep the same order, and this list needs
    // at least as many names as there are marks.
    const char* badgeSprites[] = {"mark_queen", "mark_jack", "mark_moon"};
    int i = 0;
    for (Marks m : kAllMarks) {
        Object* badge =
            UiObject(world, badgeSprites[i], marksObject, {0, 0.5f},
                     {t.badge / 2 + static_cast<float>(i) * (t.badge + 4), 0}, {t.badge, t.badge});
        AddImage(badge, look.Sprite(badgeSprites[i]))->raycastTarget = false;
        badge->SetActive(false);
        // The controller reaches a badge through its mark, and the badges start hidden.
        label.marks->marksDictionary[m] = badge;
        ++i;
    }

    const Vec2 totalPos = totalRow ? Vec2{0, top - row * mainRows - totalRowHeight / 2}
                                   : Vec2{size.x / 2 - 24 - totalWidth / 2, rowY(0)};
    Object* totalObject = UiObject(world, "Total", plate, {0.5f, 0.5f}, totalPos,
                                   {totalWidth, totalRow ? totalRowHeight : row});
    Color totalColor = look.paint.name;
    totalColor.a *= 0.82f; // a step behind the name and the hand's points
    label.total = AddText(totalObject, "Total 0", t.scoreFont * 0.72f, totalColor, true, look.paint.face);
    // The box has a fixed width, so a longer total gets smaller letters instead of running past
    // it.
    label.total->shrinkToFit = true;
    return label;
}

} // namespace

// Returns plain pointers to objects that the world owns. The match itself is not created here;
// AddMatchController does that.
Table BuildTable(World& world, const TableLayout& layout, const TableLook& look, bool southIsHuman) {
    Table table;
    Object* canvasObject = world.CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = layout.referenceResolution;
    canvas->matchWidthOrHeight = layout.match;

    // The felt, stretched over the whole screen.
    Object* feltObject = world.CreateUIObject("Table", canvasObject);
    feltObject->GetTransform().Stretch();
    auto* felt = feltObject->AddComponent<engine::RawImage>();
    felt->raycastTarget = false;
    felt->texture = look.felt;
    // A tint would darken the texture, so the felt colour is used only when there is no texture.
    felt->color = felt->texture ? Color::White() : look.paint.feltColor;

    // The seats keep clear of notches and rounded corners (their anchors move on the first frame,
    // before any hand measures itself).
    Object* seatsRoot = world.CreateUIObject("Seats", canvasObject);
    seatsRoot->GetTransform().Stretch();
    seatsRoot->AddComponent<SafeAreaPanel>();
    // Not under the safe area object: the play points are measured from the centre of the whole
    // canvas, as is the deck.
    Object* pointsRoot = world.CreateUIObject("PlayPoints", canvasObject);
    pointsRoot->GetTransform().Stretch();

    // The deck and its 52 cards, face down at the centre until the first deal.
    Object* deckObject = UiObject(world, "Deck", canvasObject, {0.5f, 0.5f}, {0, 0}, layout.cardSize);
    auto* deck = deckObject->AddComponent<Deck>();
    deck->verticalOrientationCardsSize = layout.portraitCards;
    deck->horizontallOrientationCardsSize = layout.landscapeCards;
    deck->cardsOffset = {0, 0.35f, 0};
    deck->backTexture = look.back;
    deck->frontImages = look.fronts;
    // A card's Front, Back and Received children are made in drawing order and are in place before
    // the Card component is added. The images get no picture here; the deck holds the back texture
    // and the fronts.
    for (int i = 0; i < kDeckSize; ++i) {
        Object* card =
            UiObject(world, "Card" + std::to_string(i), deckObject, {0.5f, 0.5f}, {0, 0}, layout.cardSize);
        Object* front = world.CreateUIObject("Front", card);
        front->GetTransform().Stretch();
        front->AddComponent<engine::Image>();
        Object* back = world.CreateUIObject("Back", card);
        back->GetTransform().Stretch();
        back->AddComponent<engine::RawImage>();
        // The mark of a card passed to the player, just outside the card's edge.
        Object* received = world.CreateUIObject("Received", card);
        received->GetTransform().Stretch(-4, -4, -4, -4);
        AddImage(received, look.Sprite("outline"), Color::Rgb(255, 190, 40))->raycastTarget = false;
        received->SetActive(false);
        card->AddComponent<Card>();
        card->SetActive(false);
    }

    // The roots for seats, points and piles exist before the loop, so their place in the drawing
    // order is fixed however the seats fill them.
    Object* pilesRoot = world.CreateUIObject("Piles", canvasObject);
    pilesRoot->GetTransform().Stretch();
    TableMarksInput marks;

    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatPlace& place = layout.seats[static_cast<std::size_t>(seat)];
        // The seat number is cast straight to the enum, so the enum's values must run from 0 in
        // seat order, the order that the layout and the default names also use.
        const auto position = static_cast<PlayerPosition>(seat);
        const std::string seatName(ToString(position));
        Object* seatObject = world.CreateUIObject(seatName, seatsRoot);
        seatObject->GetTransform().Stretch();

        Object* handObject = UiObject(world, "Hand", seatObject, place.handAnchor, place.handPos,
                                      {place.handWidth, layout.cardSize.y});
        // The hand is turned as a whole, so handWidth runs along the row of cards even for a seat
        // at the side.
        handObject->GetTransform().SetLocalEulerAngles({0, 0, place.handRotation});
        auto* hand = handObject->AddComponent<Hand>();
        hand->canvasScaler = canvas;

        Object* pointObject =
            UiObject(world, seatName + "Point", pointsRoot, {0.5f, 0.5f}, place.playPoint, layout.cardSize);
        // A clear graphic makes the whole spot take taps (a confirmed play is a tap here).
        AddImage(pointObject, nullptr, Color{1, 1, 1, 0});
        auto* area = pointObject->AddComponent<PlayingCardAreaHandler>();
        Object* light = world.CreateUIObject("Highlight", pointObject);
        // Negative insets let the light reach 10 past the spot on each side, so it still shows
        // around a card lying there.
        light->GetTransform().Stretch(-10, -10, -10, -10);
        area->image = AddImage(light, look.Sprite("panel"), look.paint.playSpotLight);
        area->image->raycastTarget = false;

        Object* pile =
            UiObject(world, seatName + "Pile", pilesRoot, place.pileAnchor, place.pilePos, layout.cardSize);

        SeatLabel label = BuildSeatLabel(world, seatObject, layout, place, seat, look);

        Player* player = nullptr;
        // With southIsHuman false, seat 0 gets a bot too, and table.human is not set.
        if (seat == 0 && southIsHuman) {
            table.human = seatObject->AddComponent<Human>();
            player = table.human;
        } else {
            player = seatObject->AddComponent<Bot>();
        }
        player->position = position;
        player->hand = hand;
        player->discardPile = pile;
        player->playPoint = area;
        player->scoresText = label.score;
        player->nameText = label.name;
        player->marksController = label.marks;
        player->heartsContainer = label.heartsContainer;
        player->editNameButton = label.nameButton;
        player->defaultName = look.defaultNames[static_cast<std::size_t>(seat)];
        // Depends on the seat and not on who plays it, so seat 0's cards are open even when a bot
        // holds them.
        player->cardsOpen = seat == 0;
        table.players[static_cast<std::size_t>(seat)] = player;
        const auto i = static_cast<std::size_t>(seat);
        marks.players[i] = player;
        marks.playPoints[i] = area;
        marks.labels[i] = label.plate;
        marks.glows[i] = label.glow;
        marks.totals[i] = label.total;
    }

    table.canvasObject = canvasObject;
    table.canvas = canvas;
    table.seatsRoot = seatsRoot;
    table.deck = deck;
    marks.canvas = canvasObject;
    marks.seatsRoot = seatsRoot;
    marks.pointsRoot = pointsRoot;
    marks.deck = deck;
    table.marks = BuildTableMarks(world, layout, look, marks);
    return table;
}

// Call it after BuildTable on the same table: it reads the canvas, deck and players from there,
// and stores the match in the table as well as returning it.
Hearts* AddMatchController(World& world, Table& table) {
    Object* controller = world.CreateObject("Hearts", table.canvasObject);
    table.hearts = controller->AddComponent<Hearts>();
    table.hearts->deck = table.deck;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        table.hearts->players[static_cast<std::size_t>(seat)] = table.players[static_cast<std::size_t>(seat)];
    }
    // The totals display can be absent; when present it needs the match as its source, which
    // exists only from this point on.
    if (table.marks.totals) {
        table.marks.totals->match = table.hearts;
    }
    return table.hearts;
}

} // namespace hearts
