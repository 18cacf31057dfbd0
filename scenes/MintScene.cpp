/*
 * Builds a whole game screen from one design: the screen's orientation picks the phone or tablet
 * layout, and the table, designs, services, match controller, panels and start panel are created
 * in the order they depend on each other. The main data path runs from the current design picks
 * into `TableLook`, then into the built `Table`, whose canvas, players and human feed the panels
 * and the optional autoplay. Without the picture sheet the table and match are still built, and
 * the null interface pointers travel on to the later steps. The Mint scene is this same build with
 * a default design.
 */
#include "scenes/MintScene.h"

#include "scenes/AutoplayDriver.h"
#include "scenes/CustomizationPanelBuilder.h"
#include "scenes/MintStartupFeatures.h"
#include "scenes/StartPanel.h"
#include "scenes/TableBuilder.h"
#include "ui/CanvasRatioFitter.h"
#include "ui/DeviceOrientationHandler.h"
#include "ui/HintControllerUI.h"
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
#include "customization/DeckDesignFollower.h"
#include "customization/ModificationsManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ResourceReader.h"
#include "engine/Screen.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"

#include <array>
#include <memory>
#include <string>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::SpriteAtlas;
using engine::Vec2;
using engine::World;

// Seats are indexed South, West, North, East, the order the panels expect for `players`. Each
// seat's first pair is an anchor in fractions, and the offset after it points inward: South has y
// = 0 with +205, North y = 1 with -58. West and East mirror each other in x, so a change to one
// needs the opposite sign in the other.
TableLayout PhoneTable() {
    TableLayout t{{1080, 1920}, 0, {170, 238}, 40, 40, 52, {}, {170, 238}, {200, 280}};
    t.seats[0] = {{0.5f, 0}, {0, 205}, 1040, 0, {0.5f, 0}, {0, 452}, false, {0, -290}, {0.5f, 0}, {0, -330}};
    t.seats[1] = {{0, 0.5f}, {28, 40}, 760, -90, {0, 0.5f}, {16, 560}, true, {-255, 0}, {0, 0.5f}, {-330, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -58}, 620, 0, {0.5f, 1}, {0, -240}, false, {0, 290}, {0.5f, 1}, {0, 330}};
    t.seats[3] = {{1, 0.5f}, {-28, 40}, 760, 90, {1, 0.5f}, {-16, 560}, true, {255, 0}, {1, 0.5f}, {330, 0}};
    // Narrow: the totals take a row of their own; the target sits under the right-hand buttons.
    t.totalOwnRow = true;
    t.targetPos = {-85, -350};
    return t;
}

// Same seat order and West/East mirroring as the phone table, on a 2560 x 1920 reference.
TableLayout TabletTable() {
    TableLayout t{{2560, 1920}, 1, {200, 280}, 44, 44, 58, {}, {170, 238}, {200, 280}};
    t.seats[0] = {{0.5f, 0}, {0, 240}, 1500, 0, {0.5f, 0}, {0, 510}, false, {0, -215}, {0.5f, 0}, {0, -380}};
    t.seats[1] = {{0, 0.5f},  {40, 20}, 940,       -90,       {0, 0.5f},
                  {210, 520}, true,     {-340, 0}, {0, 0.5f}, {-380, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -70}, 940, 0, {0.5f, 1}, {0, -278}, false, {0, 215}, {0.5f, 1}, {0, 380}};
    t.seats[3] = {{1, 0.5f}, {-40, 20}, 940, 90, {1, 0.5f}, {-210, 520}, true, {340, 0}, {1, 0.5f}, {380, 0}};
    // Wide: "Your turn" beside South's label; the target under the scores button.
    t.yourTurnBeside = true;
    t.targetPos = {-95, -200};
    return t;
}

} // namespace

TableLayout MintTableLayout(MintLayout layout) {
    return layout == MintLayout::Phone ? PhoneTable() : TabletTable();
}

void BuildMintScene(World& world, const MintSceneOptions& options) {
    // The default design is a temporary that ends with this call, so nothing built from it may
    // keep a pointer into it.
    BuildGameScene(world, options, SceneDesign{});
}

void BuildGameScene(World& world, const MintSceneOptions& options, const SceneDesign& design) {
    // The device class is settled before anything reads it (the app normally has done this already).
    if (DeviceOrientationHandler* orientation = DeviceOrientationHandler::Instance()) {
        orientation->FirstTimeSetUp();
    }
    // This one flag picks both the table's layout and the panels' layout below, so the two cannot
    // disagree.
    const bool portrait = engine::Screen::current().isPortrait();
    // The function pointer is called untested: a design has to keep the default or set a real
    // function.
    const TableLayout layout = design.tableLayout(portrait ? MintLayout::Phone : MintLayout::Tablet);
    // Held by a shared pointer because the sprite lookup below outlives this function if the table
    // keeps a copy of it.
    auto uiAtlas = std::make_shared<std::optional<SpriteAtlas>>(
        SpriteAtlas::LoadNamed(options.assetDir, design.panels.atlas));
    // Null when the sheet did not load; every later use of the art depends on this pointer.
    const SpriteAtlas* ui = *uiAtlas ? &**uiAtlas : nullptr;
    // The designs come first: the table and the deck start with the current ones and follow picks.
    engine::ResourceReader::SetRoot(options.assetDir);
    // Comes after the root is set, so resources read by name from here on are looked up in the
    // asset directory.
    ModificationsManager* designs = BuildDesignCollections(world);

    TableLook look;
    look.paint = design.tablePaint;
    if (ui) {
        // Capturing the shared pointer by value keeps the atlas alive with every copy of the
        // function. The optional was tested just above, so the lookup dereferences it without a
        // check.
        look.sprite = [uiAtlas](const char* name) { return (*uiAtlas)->Get(name); };
    }
    // With no current item the felt, and likewise the card back below, keeps the default of
    // `TableLook`.
    if (TableModificationItem* skin = designs->TableCollection().GetCurrentItem()) {
        look.felt = skin->GetTexture();
    }
    if (CardBackModificationItem* back = designs->CardBackCollection().GetCurrentItem()) {
        look.back = back->GetMainTexture();
    }
    look.fronts = DeckDesignFollower::FacesOf(designs->FrontsCardCollection().GetCurrentItem());
    Table table = BuildTable(world, layout, look);
    Object* canvasObject = table.canvasObject;
    canvasObject->AddComponent<CanvasRatioFitter>();
    AddTableDesigns(world, canvasObject);
    table.deck->GetObject().AddComponent<DeckDesignFollower>()->deck = table.deck;

    // The scene's services: the save file, the stored settings and the sounds (kept across loads by
    // their own set-up; a design switch replaces them).
    Object* services = world.CreateObject("Services");
    services->AddComponent<SaveManager>();
    services->AddComponent<GameplaySettingsManager>();
    services->AddComponent<SoundManager>();

    // Needs the finished table, and must precede the panels, which take the controller as input.
    Hearts* hearts = AddMatchController(world, table);

    // These defaults are what the start panel and the autoplay receive when there is no picture
    // sheet.
    UIManager* uiManager = nullptr;
    HintControllerUI* hint = nullptr;
    MintStartupFeatures features;
    if (ui) {
        MintPanelsInput input;
        input.canvas = canvasObject;
        input.layout = portrait ? MintLayout::Phone : MintLayout::Tablet;
        input.uiAtlas = ui;
        input.look = &design.panels;
        input.players = table.players;
        input.hearts = hearts;
        input.human = table.human;
        const MintPanels panels = BuildMintPanels(world, input);
        uiManager = panels.uiManager;
        // Follows the panels because it takes their result as input.
        features = BuildMintStartupFeatures(world, input, panels, options.assetDir);
        hint = panels.hint;
    } else {
        // Only logged: the build carries on with the start panel and, if asked for, the autoplay.
        engine::Log::error("no user-interface art in " + options.assetDir.string() +
                           ": the game has no panels");
    }
    // A copy, since the design is const and its start panel has to be given the atlas loaded here.
    StartPanelLook startLook = design.startPanel;
    startLook.atlas = ui;
    const GameStart start = BuildGameStart(world, canvasObject, services, startLook, uiManager);
    // Runs last of the interface steps because it joins two results: the startup features and the
    // start panel.
    ConnectStartPanel(world, features, start.startPanel);
    if (options.autoplay) {
        auto* driver = world.CreateObject("Autoplay", canvasObject)->AddComponent<AutoplayDriver>();
        driver->human = table.human;
        driver->uiManager = uiManager;
        driver->readingPause = options.autoplayReadingPause;
        // Null unless the option is set, and also null when it is set but no panels were built.
        driver->hint = options.autoplayWithHint ? hint : nullptr;
        // Both layouts' buttons are handed over, so no choice by orientation is made here.
        driver->dismissButtons = {start.startPanel.phoneOk, start.startPanel.tabletOk};
        driver->declineButtons = {features.rateNotNow};
    }
    // The atlas stays alive with the scene through the sprites.
}

void RegisterMintScene(engine::SceneManager& scenes, const MintSceneOptions& options) {
    // The options are captured by value, so the caller's object may go away before the scene is
    // loaded. Orientation is read inside the build, so each run of the builder picks its layout
    // afresh.
    scenes.Register("Mint", [options](World& world) { BuildMintScene(world, options); });
}

} // namespace hearts
