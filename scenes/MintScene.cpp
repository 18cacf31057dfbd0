#include "scenes/MintScene.h"

#include "scenes/AutoplayDriver.h"
#include "ui/SafeAreaPanel.h"
#include "ui/UIManager.h"

#include "core/Bot.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "core/MarksPanelUIController.h"
#include "core/PlayingCardAreaHandler.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "ui/SpriteAtlas.h"

#include <array>
#include <memory>
#include <string>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// Where one seat sits: its hand row, its label, its play point and its pile, each measured from an
// anchor on the canvas edge (or the centre) so the table follows the screen's shape.
struct SeatPlace {
    Vec2 handAnchor;
    Vec2 handPos;
    float handWidth;
    float handRotation; // degrees about the screen axis; side seats hold their row upright
    Vec2 labelAnchor;
    Vec2 labelPos;
    bool labelColumn; // side seats stack name over score, so the label stays narrow
    Vec2 playPoint;   // from the centre
    Vec2 pileAnchor;
    Vec2 pilePos;
};

struct TableLayout {
    MintLayout layout;
    Vec2 referenceResolution;
    float match;
    Vec2 cardSize;
    float nameFont;
    float scoreFont;
    float badge;
    std::array<SeatPlace, kSeatCount> seats;
};

TableLayout PhoneTable() {
    TableLayout t{MintLayout::Phone, {1080, 1920}, 0, {170, 238}, 40, 40, 52, {}};
    t.seats[0] = {{0.5f, 0}, {0, 205}, 1040, 0, {0.5f, 0}, {0, 452}, false, {0, -290}, {0.5f, 0}, {0, -330}};
    t.seats[1] = {{0, 0.5f}, {28, 40}, 760, -90, {0, 0.5f}, {16, 560}, true, {-255, 0}, {0, 0.5f}, {-330, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -58}, 620, 0, {0.5f, 1}, {0, -238}, false, {0, 290}, {0.5f, 1}, {0, 330}};
    t.seats[3] = {{1, 0.5f}, {-28, 40}, 760, 90, {1, 0.5f}, {-16, 560}, true, {255, 0}, {1, 0.5f}, {330, 0}};
    return t;
}

TableLayout TabletTable() {
    TableLayout t{MintLayout::Tablet, {2560, 1920}, 1, {200, 280}, 44, 44, 58, {}};
    t.seats[0] = {{0.5f, 0}, {0, 240}, 1500, 0, {0.5f, 0}, {0, 510}, false, {0, -215}, {0.5f, 0}, {0, -380}};
    t.seats[1] = {{0, 0.5f},  {40, 20}, 940,       -90,       {0, 0.5f},
                  {210, 520}, true,     {-340, 0}, {0, 0.5f}, {-380, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -70}, 940, 0, {0.5f, 1}, {0, -278}, false, {0, 215}, {0.5f, 1}, {0, 380}};
    t.seats[3] = {{1, 0.5f}, {-40, 20}, 940, 90, {1, 0.5f}, {-210, 520}, true, {340, 0}, {1, 0.5f}, {380, 0}};
    return t;
}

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

engine::TexturePtr FileTexture(const std::filesystem::path& file, int width, int height, std::string name) {
    auto texture = std::make_shared<engine::Texture>();
    texture->path = file.string();
    texture->width = width;
    texture->height = height;
    texture->name = std::move(name);
    return texture;
}

const char* kDefaultNames[kSeatCount] = {"You", "West", "North", "East"};

// The name, score and mark badges of one seat, on a soft dark plate.
struct SeatLabel {
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    Object* heartsContainer = nullptr;
    engine::Button* nameButton = nullptr;
    MarksPanelUIController* marks = nullptr;
};

SeatLabel BuildSeatLabel(World& world, Object* parent, const TableLayout& t, const SeatPlace& place, int seat,
                         const SpriteAtlas* ui) {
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
    AddImage(plate, ui ? ui->Get("panel") : nullptr, Color{0.05f, 0.12f, 0.08f, 0.55f})->raycastTarget =
        false;

    SeatLabel label;
    Vec2 namePos = place.labelColumn ? Vec2{0, row * 0.5f} : Vec2{-size.x / 2 + 24 + nameWidth / 2, 0};
    Object* nameObject = UiObject(world, "Name", plate, {0.5f, 0.5f}, namePos, {nameWidth, row});
    label.name = AddText(nameObject, kDefaultNames[seat], t.nameFont, Color::White(), true);
    label.name->raycastTarget = true; // tapping the name asks for a rename
    label.nameButton = nameObject->AddComponent<engine::Button>();

    float scoreY = place.labelColumn ? -row * 0.5f : 0;
    float scoreX = place.labelColumn ? -(scoreWidth + marksWidth) / 2 + scoreWidth / 2
                                     : namePos.x + nameWidth / 2 + 8 + scoreWidth / 2;
    Object* scoreGroup = UiObject(world, "Score", plate, {0.5f, 0.5f}, {scoreX, scoreY}, {scoreWidth, row});
    Object* heart = UiObject(world, "Hearts", scoreGroup, {0, 0.5f}, {t.badge / 2, 0}, {t.badge, t.badge});
    AddImage(heart, ui ? ui->Get("hearts") : nullptr, ui ? Color::White() : Color::Rgb(200, 40, 40))
        ->raycastTarget = false;
    label.heartsContainer = heart;
    Object* scoreText = UiObject(world, "Value", scoreGroup, {1, 0.5f}, {-(scoreWidth - t.badge) / 2, 0},
                                 {scoreWidth - t.badge - 4, row});
    label.score = AddText(scoreText, "0", t.scoreFont, Color::Rgb(255, 236, 179), true);

    Object* marksObject = UiObject(world, "Marks", plate, {0.5f, 0.5f},
                                   {scoreX + scoreWidth / 2 + 4 + marksWidth / 2, scoreY}, {marksWidth, row});
    label.marks = marksObject->AddComponent<MarksPanelUIController>();
    const char* badgeSprites[] = {"mark_queen", "mark_jack", "mark_moon"};
    int i = 0;
    for (Marks m : kAllMarks) {
        Object* badge =
            UiObject(world, badgeSprites[i], marksObject, {0, 0.5f},
                     {t.badge / 2 + static_cast<float>(i) * (t.badge + 4), 0}, {t.badge, t.badge});
        AddImage(badge, ui ? ui->Get(badgeSprites[i]) : nullptr)->raycastTarget = false;
        badge->SetActive(false);
        label.marks->marksDictionary[m] = badge;
        ++i;
    }
    return label;
}

} // namespace

void BuildMintScene(World& world, const MintSceneOptions& options) {
    const TableLayout t = engine::Screen::current().isPortrait() ? PhoneTable() : TabletTable();
    auto uiAtlas =
        std::make_shared<std::optional<SpriteAtlas>>(SpriteAtlas::LoadNamed(options.assetDir, "ui"));
    auto cardsAtlas =
        std::make_shared<std::optional<SpriteAtlas>>(SpriteAtlas::LoadNamed(options.assetDir, "cards"));
    const SpriteAtlas* ui = *uiAtlas ? &**uiAtlas : nullptr;

    Object* canvasObject = world.CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = t.referenceResolution;
    canvas->matchWidthOrHeight = t.match;

    // The felt, stretched over the whole screen.
    Object* table = world.CreateUIObject("Table", canvasObject);
    table->GetTransform().Stretch();
    auto* felt = table->AddComponent<engine::RawImage>();
    felt->raycastTarget = false;
    const auto feltSize =
        SpriteAtlas::PngSize(options.assetDir / "table.png").value_or(std::pair{1024, 1024});
    felt->texture = FileTexture(options.assetDir / "table.png", feltSize.first, feltSize.second, "table");
    felt->color = felt->texture ? Color::White() : Color::Rgb(20, 90, 50);

    // The seats keep clear of notches and rounded corners (their anchors move on the first frame,
    // before any hand measures itself).
    Object* seatsRoot = world.CreateUIObject("Seats", canvasObject);
    seatsRoot->GetTransform().Stretch();
    seatsRoot->AddComponent<SafeAreaPanel>();
    Object* pointsRoot = world.CreateUIObject("PlayPoints", canvasObject);
    pointsRoot->GetTransform().Stretch();

    // The deck and its 52 cards, face down at the centre until the first deal.
    Object* deckObject = UiObject(world, "Deck", canvasObject, {0.5f, 0.5f}, {0, 0}, t.cardSize);
    auto* deck = deckObject->AddComponent<Deck>();
    deck->verticalOrientationCardsSize = PhoneTable().cardSize;
    deck->horizontallOrientationCardsSize = TabletTable().cardSize;
    deck->cardsOffset = {0, 0.35f, 0};
    const auto backSize = SpriteAtlas::PngSize(options.assetDir / "back.png").value_or(std::pair{180, 252});
    deck->backTexture = FileTexture(options.assetDir / "back.png", backSize.first, backSize.second, "back");
    deck->frontImages = [cardsAtlas](const CardData& c) -> engine::SpritePtr {
        if (!*cardsAtlas) {
            return nullptr;
        }
        static const char kRanks[] = "23456789TJQKA";
        static const char kSuits[] = "CDSH";
        std::string name{kRanks[static_cast<int>(c.Rank) - 2], kSuits[static_cast<int>(c.Suit)]};
        return (*cardsAtlas)->Get(name);
    };
    for (int i = 0; i < kDeckSize; ++i) {
        Object* card =
            UiObject(world, "Card" + std::to_string(i), deckObject, {0.5f, 0.5f}, {0, 0}, t.cardSize);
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

    std::array<Player*, kSeatCount> players{};
    Human* human = nullptr;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatPlace& place = t.seats[static_cast<std::size_t>(seat)];
        const auto position = static_cast<PlayerPosition>(seat);
        const std::string seatName(ToString(position));
        Object* seatObject = world.CreateUIObject(seatName, seatsRoot);
        seatObject->GetTransform().Stretch();

        Object* handObject = UiObject(world, "Hand", seatObject, place.handAnchor, place.handPos,
                                      {place.handWidth, t.cardSize.y});
        handObject->GetTransform().SetLocalEulerAngles({0, 0, place.handRotation});
        auto* hand = handObject->AddComponent<Hand>();
        hand->canvasScaler = canvas;

        Object* pointObject =
            UiObject(world, seatName + "Point", pointsRoot, {0.5f, 0.5f}, place.playPoint, t.cardSize);
        // A clear graphic makes the whole spot take taps (a confirmed play is a tap here).
        AddImage(pointObject, nullptr, Color{1, 1, 1, 0});
        auto* area = pointObject->AddComponent<PlayingCardAreaHandler>();
        Object* light = world.CreateUIObject("Highlight", pointObject);
        light->GetTransform().Stretch(-10, -10, -10, -10);
        area->image = AddImage(light, ui ? ui->Get("panel") : nullptr, Color{1, 0.95f, 0.6f, 0.45f});
        area->image->raycastTarget = false;

        Object* pile =
            UiObject(world, seatName + "Pile", pilesRoot, place.pileAnchor, place.pilePos, t.cardSize);

        SeatLabel label = BuildSeatLabel(world, seatObject, t, place, seat, ui);

        Player* player = nullptr;
        if (seat == 0) {
            human = seatObject->AddComponent<Human>();
            player = human;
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
        player->defaultName = kDefaultNames[seat];
        player->cardsOpen = seat == 0;
        players[static_cast<std::size_t>(seat)] = player;
    }

    // The scene's services: the save file, the stored settings and the sounds (kept across loads by
    // their own set-up; a design switch replaces them).
    Object* services = world.CreateObject("Services");
    services->AddComponent<SaveManager>();
    services->AddComponent<GameplaySettingsManager>();
    services->AddComponent<SoundManager>();

    Object* controller = world.CreateObject("Hearts", canvasObject);
    auto* hearts = controller->AddComponent<Hearts>();
    hearts->deck = deck;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        hearts->players[static_cast<std::size_t>(seat)] = players[static_cast<std::size_t>(seat)];
    }

    UIManager* uiManager = nullptr;
    if (ui) {
        MintPanelsInput input;
        input.canvas = canvasObject;
        input.layout = t.layout;
        input.uiAtlas = ui;
        input.cardsAtlas = *cardsAtlas ? &**cardsAtlas : nullptr;
        input.players = players;
        input.hearts = hearts;
        input.human = human;
        uiManager = BuildMintPanels(world, input).uiManager;
    } else {
        engine::Log::error("no user-interface art in " + options.assetDir.string() +
                           ": the game has no panels");
    }
    if (options.autoplay) {
        auto* driver = world.CreateObject("Autoplay", canvasObject)->AddComponent<AutoplayDriver>();
        driver->human = human;
        driver->uiManager = uiManager;
        driver->readingPause = options.autoplayReadingPause;
    }
    // The atlases stay alive with the scene through the sprites and the deck's front lookup.
}

void RegisterMintScene(engine::SceneManager& scenes, const MintSceneOptions& options) {
    scenes.Register("Mint", [options](World& world) { BuildMintScene(world, options); });
}

} // namespace hearts
