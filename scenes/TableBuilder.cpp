#include "scenes/TableBuilder.h"

#include "core/Bot.h"
#include "core/Card.h"
#include "core/Hand.h"
#include "core/MarksPanelUIController.h"
#include "core/PlayingCardAreaHandler.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/SafeAreaPanel.h"

#include <algorithm>
#include <string>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

Object* UiObject(World& world, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = world.CreateUIObject(name, parent);
    engine::Transform& t = o->GetTransform();
    t.SetAnchors(anchor, anchor);
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(pos);
    return o;
}

engine::Image* AddImage(Object* o, engine::SpritePtr sprite, Color color = Color::White()) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    if (image->sprite && image->sprite->HasBorder()) {
        image->type = engine::Image::Type::Sliced;
    }
    return image;
}

engine::Text* AddText(Object* o, const std::string& text, float size, Color color, bool bold) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->wrap = false;
    return label;
}

// The name, score and mark badges of one seat, on a soft dark plate.
struct SeatLabel {
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    Object* heartsContainer = nullptr;
    engine::Button* nameButton = nullptr;
    MarksPanelUIController* marks = nullptr;
};

SeatLabel BuildSeatLabel(World& world, Object* parent, const TableLayout& t, const SeatPlace& place, int seat,
                         const TableLook& look) {
    const float row = t.nameFont * 1.6f;
    const float nameWidth = t.nameFont * 6.2f;
    const float scoreWidth = t.scoreFont * 2.6f + t.badge;
    const float marksWidth = t.badge * 3 + 8;
    const Vec2 size = place.labelColumn
                          ? Vec2{std::max(nameWidth, scoreWidth + marksWidth) + 24, row * 2 + 16}
                          : Vec2{nameWidth + scoreWidth + marksWidth + 52, row + 16};
    // A label on a side edge keeps its x as the margin from that edge, whatever its width.
    Vec2 pos = place.labelPos;
    if (place.labelAnchor.x == 0) {
        pos.x = place.labelPos.x + size.x / 2;
    } else if (place.labelAnchor.x == 1) {
        pos.x = place.labelPos.x - size.x / 2;
    }
    Object* plate = UiObject(world, "Label", parent, place.labelAnchor, pos, size);
    AddImage(plate, look.Sprite("panel"), look.paint.plate)->raycastTarget = false;

    SeatLabel label;
    Vec2 namePos = place.labelColumn ? Vec2{0, row * 0.5f} : Vec2{-size.x / 2 + 24 + nameWidth / 2, 0};
    Object* nameObject = UiObject(world, "Name", plate, {0.5f, 0.5f}, namePos, {nameWidth, row});
    label.name = AddText(nameObject, look.defaultNames[static_cast<std::size_t>(seat)].c_str(), t.nameFont,
                         look.paint.name, true);
    label.name->raycastTarget = true; // tapping the name asks for a rename
    label.nameButton = nameObject->AddComponent<engine::Button>();

    float scoreY = place.labelColumn ? -row * 0.5f : 0;
    float scoreX = place.labelColumn ? -(scoreWidth + marksWidth) / 2 + scoreWidth / 2
                                     : namePos.x + nameWidth / 2 + 8 + scoreWidth / 2;
    Object* scoreGroup = UiObject(world, "Score", plate, {0.5f, 0.5f}, {scoreX, scoreY}, {scoreWidth, row});
    Object* heart = UiObject(world, "Hearts", scoreGroup, {0, 0.5f}, {t.badge / 2, 0}, {t.badge, t.badge});
    AddImage(heart, look.Sprite("hearts"), look.sprite ? Color::White() : Color::Rgb(200, 40, 40))
        ->raycastTarget = false;
    label.heartsContainer = heart;
    Object* scoreText = UiObject(world, "Value", scoreGroup, {1, 0.5f}, {-(scoreWidth - t.badge) / 2, 0},
                                 {scoreWidth - t.badge - 4, row});
    label.score = AddText(scoreText, "0", t.scoreFont, look.paint.score, true);

    Object* marksObject = UiObject(world, "Marks", plate, {0.5f, 0.5f},
                                   {scoreX + scoreWidth / 2 + 4 + marksWidth / 2, scoreY}, {marksWidth, row});
    label.marks = marksObject->AddComponent<MarksPanelUIController>();
    const char* badgeSprites[] = {"mark_queen", "mark_jack", "mark_moon"};
    int i = 0;
    for (Marks m : kAllMarks) {
        Object* badge =
            UiObject(world, badgeSprites[i], marksObject, {0, 0.5f},
                     {t.badge / 2 + static_cast<float>(i) * (t.badge + 4), 0}, {t.badge, t.badge});
        AddImage(badge, look.Sprite(badgeSprites[i]))->raycastTarget = false;
        badge->SetActive(false);
        label.marks->marksDictionary[m] = badge;
        ++i;
    }
    return label;
}

} // namespace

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
    felt->color = felt->texture ? Color::White() : look.paint.feltColor;

    // The seats keep clear of notches and rounded corners (their anchors move on the first frame,
    // before any hand measures itself).
    Object* seatsRoot = world.CreateUIObject("Seats", canvasObject);
    seatsRoot->GetTransform().Stretch();
    seatsRoot->AddComponent<SafeAreaPanel>();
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
    for (int i = 0; i < kDeckSize; ++i) {
        Object* card =
            UiObject(world, "Card" + std::to_string(i), deckObject, {0.5f, 0.5f}, {0, 0}, layout.cardSize);
        Object* front = world.CreateUIObject("Front", card);
        front->GetTransform().Stretch();
        front->AddComponent<engine::Image>();
        Object* back = world.CreateUIObject("Back", card);
        back->GetTransform().Stretch();
        back->AddComponent<engine::RawImage>();
        card->AddComponent<Card>();
        card->SetActive(false);
    }

    Object* pilesRoot = world.CreateUIObject("Piles", canvasObject);
    pilesRoot->GetTransform().Stretch();

    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatPlace& place = layout.seats[static_cast<std::size_t>(seat)];
        const auto position = static_cast<PlayerPosition>(seat);
        const std::string seatName(ToString(position));
        Object* seatObject = world.CreateUIObject(seatName, seatsRoot);
        seatObject->GetTransform().Stretch();

        Object* handObject = UiObject(world, "Hand", seatObject, place.handAnchor, place.handPos,
                                      {place.handWidth, layout.cardSize.y});
        handObject->GetTransform().SetLocalEulerAngles({0, 0, place.handRotation});
        auto* hand = handObject->AddComponent<Hand>();
        hand->canvasScaler = canvas;

        Object* pointObject =
            UiObject(world, seatName + "Point", pointsRoot, {0.5f, 0.5f}, place.playPoint, layout.cardSize);
        // A clear graphic makes the whole spot take taps (a confirmed play is a tap here).
        AddImage(pointObject, nullptr, Color{1, 1, 1, 0});
        auto* area = pointObject->AddComponent<PlayingCardAreaHandler>();
        Object* light = world.CreateUIObject("Highlight", pointObject);
        light->GetTransform().Stretch(-10, -10, -10, -10);
        area->image = AddImage(light, look.Sprite("panel"), look.paint.playSpotLight);
        area->image->raycastTarget = false;

        Object* pile =
            UiObject(world, seatName + "Pile", pilesRoot, place.pileAnchor, place.pilePos, layout.cardSize);

        SeatLabel label = BuildSeatLabel(world, seatObject, layout, place, seat, look);

        Player* player = nullptr;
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
        player->cardsOpen = seat == 0;
        table.players[static_cast<std::size_t>(seat)] = player;
    }

    table.canvasObject = canvasObject;
    table.canvas = canvas;
    table.seatsRoot = seatsRoot;
    table.deck = deck;
    return table;
}

Hearts* AddMatchController(World& world, Table& table) {
    Object* controller = world.CreateObject("Hearts", table.canvasObject);
    table.hearts = controller->AddComponent<Hearts>();
    table.hearts->deck = table.deck;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        table.hearts->players[static_cast<std::size_t>(seat)] = table.players[static_cast<std::size_t>(seat)];
    }
    return table.hearts;
}

} // namespace hearts
