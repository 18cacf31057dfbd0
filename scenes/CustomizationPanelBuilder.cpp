/*
 * Builds the design chooser and its surroundings in code: the lists of designs, a second table
 * picture for tablets, the modal panel, and a settings row with three previews.
 * BuildCustomizationPanel lays out a main page with one button per kind and calls BuildKindPage
 * for the page behind each, then hands the pieces to the panel's controller. Item buttons are not
 * made here; each page's controller receives an ItemButtonTemplate to make them with. The kind
 * pages and the panel itself are left inactive. Click handlers hold plain pointers to the panel or
 * the UI manager, which must therefore outlive the buttons.
 */
#include "scenes/CustomizationPanelBuilder.h"

#include "customization/CustomizationPanelControllerUI.h"
#include "customization/CustomizationPanelImagesHandler.h"
#include "customization/ModificationItemUI.h"
#include "customization/ModificationPanelControllerUI.h"
#include "customization/ModificationsManager.h"
#include "customization/TableController.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Log.h"
#include "engine/ScrollRect.h"
#include "ui/GridLayoutFitter.h"
#include "ui/ScrollIndicatorsHandler.h"
#include "ui/TableRotator.h"
#include "ui/UIManager.h"

#include <array>
#include <string>

namespace hearts {

using namespace mint;
using Builder = MintUiBuilder;

namespace {

constexpr Color kTile = Color::Rgb(236, 239, 236);
constexpr Color kSelection = Color::Rgb(222, 168, 40);

// The authored items: ids are what the preference store keeps, so an id is never reused for another
// design. The first item of each list is the default design of its kind.
void FillCollections(ModificationsManager& m) {
    // Ids start at 0 in all three lists, so an id alone does not tell the kinds apart; each list
    // carries a different prefix.
    m.tableCollection._ppItemPrefix = "TABLE";
    m.frontsCardCollection._ppItemPrefix = "CARD_FRONTS";
    m.cardBackCollection._ppItemPrefix = "CARD_BACK";
    // Every picture sits at the top of the asset folder, the previews in its "Previews" folder.
    const std::array<const char*, 4> tables{"table", "table_blue", "table_wine", "table_wood"};
    // The id is the position in the array: "table" is 0 and "table_wood" is 3. New designs go at
    // the end, since inserting or reordering would make stored ids point at other pictures.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        TableStyle style;
        style.previewId = style.textureId = tables[i];
        m.tableCollection.items.emplace_back(static_cast<int>(i), style);
    }
    const std::array<const char*, 3> fronts{"cards", "cards_4color", "cards_ivory"};
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        FrontsStyle style;
        style.previewId = style.atlasId = fronts[i];
        m.frontsCardCollection.items.emplace_back(static_cast<int>(i), style);
    }
    const std::array<const char*, 6> backs{"back",        "back_red",   "back_green",
                                           "back_purple", "back_black", "back_teal"};
    for (std::size_t i = 0; i < backs.size(); ++i) {
        BackStyle style;
        style.previewId = style.textureId = backs[i];
        m.cardBackCollection.items.emplace_back(static_cast<int>(i), style);
    }
}

// The template item button: a clear tap area, the tile with the preview, and a check badge in the
// corner that marks the current item. The selection frame is put behind the tile when it is marked.
// It keeps what it needs (sprites, the scale), since buttons are made when the UI manager starts.
struct ItemButtonTemplate {
    // Not owned: the world must outlive any stored copy of this template.
    engine::World* world = nullptr;
    float scale = 1;
    engine::SpritePtr tile, badge, check;
    Color mark; // the current item's badge

    // Builds one item under the parent and returns its component, with the preview image still
    // empty. The root gets no size here, because the grid it is placed in sizes its children.
    ModificationItemUI* operator()(Object* parent, const std::string& name) const {
        auto image = [](Object* o, engine::SpritePtr sprite, Color color) {
            auto* img = o->AddComponent<engine::Image>();
            img->sprite = std::move(sprite);
            img->color = color;
            // Decorative images must not catch the pointer, so taps reach the root; the root's own
            // image is switched back on below.
            img->raycastTarget = false;
            if (img->sprite && img->sprite->HasBorder()) {
                // Slicing keeps the corners of a bordered sprite undistorted when the image is
                // stretched.
                img->type = engine::Image::Type::Sliced;
            }
            return img;
        };
        const float k = scale;
        Object* o = world->CreateUIObject(name, parent);
        // A fully transparent image without a sprite, there so that the whole cell can be hit and
        // not just the tile.
        image(o, nullptr, Color::Clear())->raycastTarget = true;
        auto* item = o->AddComponent<ModificationItemUI>();
        Object* tileObject = world->CreateUIObject("Tile", o);
        // The inset leaves a rim around the tile in which a frame placed behind it can show.
        tileObject->GetTransform().Stretch(10 * k, 10 * k, 10 * k, 10 * k);
        image(tileObject, tile, kTile);
        Object* preview = world->CreateUIObject("Preview", tileObject);
        preview->GetTransform().Stretch(14 * k, 14 * k, 14 * k, 14 * k);
        item->previewImage = image(preview, nullptr, Color::White());
        Object* mark = world->CreateUIObject("Check", o);
        engine::Transform& t = mark->GetTransform();
        // Anchors and pivot all sit at the top right corner, so the badge keeps its size and its
        // small inset from that corner whatever the cell size.
        t.SetAnchors({1, 1}, {1, 1});
        t.SetPivot({1, 1});
        t.SetSizeDelta({76 * k, 76 * k});
        t.SetAnchoredPosition({-2 * k, -2 * k});
        // The local object named mark hides the colour member of the same name, hence this->.
        image(mark, badge, this->mark);
        Object* icon = world->CreateUIObject("Icon", mark);
        icon->GetTransform().Stretch(14 * k, 14 * k, 14 * k, 14 * k);
        image(icon, check, Color::White())->preserveAspect = true;
        // The icon is a child of the badge, so switching this one object shows or hides both.
        item->activeIndicator = mark;
        return item;
    }
};

// What differs between the three pages: the object name, the heading, and a cell height in design
// units that suits the shape of the previews.
struct KindPage {
    const char* name;
    const char* title;
    float cellHeight;
};

// Builds one scrolling page of items and returns its controller, leaving the page hidden. The page
// fills the window, as the main page does, so one of them should be active at a time.
ModificationPanelControllerUI* BuildKindPage(Builder& b, Object* window, const KindPage& kind,
                                             CustomizationPanelControllerUI* panel) {
    Object* page = b.Stretch(kind.name, window);
    b.Img(page, "panel", kWhite, true);
    b.Label(b.Top("Title", page, 40, {900, 100}), kind.title, kTitleFont, kTitle, TextAnchor::MiddleCenter,
            true);
    auto* controller = page->AddComponent<ModificationPanelControllerUI>();

    Object* viewport = b.Top("Viewport", page, 160, {940, 1130});
    b.Img(viewport, "", Color::Clear(), true); // takes the drags of the scroll view
    Object* grid = b.Node("Grid", viewport);
    // Anchored across the top edge with the pivot at the top, so the grid is as wide as the
    // viewport and grows downwards as rows are added. The height set here is one row, a starting
    // value until the size fitter below replaces it.
    grid->GetTransform().SetAnchors({0, 1}, {1, 1});
    grid->GetTransform().SetPivot({0.5f, 1});
    grid->GetTransform().SetSizeDelta({0, b.U(kind.cellHeight)});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Padding is held in whole numbers, so the cast drops any fraction: 12.5 becomes 12.
    layout->padding = {static_cast<int>(b.U(10)), static_cast<int>(b.U(10)), static_cast<int>(b.U(10)),
                       static_cast<int>(b.U(10))};
    // Three cells of 290, two gaps of 14 and 10 of padding on both sides make 918, which fits the
    // 940 wide viewport. A wider cell or a fourth column would not fit.
    layout->cellSize = {b.U(290), b.U(kind.cellHeight)};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::UpperCenter;
    // The height follows the number of rows, which gives the scroll view its extent; the width is
    // left to the anchors.
    grid->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* fitter = grid->AddComponent<GridLayoutFitter>();
    fitter->rows = 3;
    fitter->spacing = b.U(14);
    b.VerticalScroll(page, viewport, grid);

    // Created under the page and not the grid, where the layout would give it a cell of its own.
    Object* selection = b.Node("Selection", page); // moved behind the current item's tile
    b.Img(selection, "panel", kSelection);
    selection->SetActive(false);
    controller->container = grid;
    controller->selection = selection;
    // Sprites, scale and colour are fetched now and stored by value, so making buttons later does
    // not need the builder.
    controller->itemPrefab = ItemButtonTemplate{
        &b.World(), b.U(1), b.Sprite("panel"), b.Sprite("button"), b.Sprite("icon_check"), b.Paint(kPrimary)};

    Object* back = b.At("BackButton", page, {0.5f, 0}, {0, 50}, {420, kButtonHeight});
    engine::Button* backButton = b.MakeButton(back, "Back", kSecondary);
    backButton->onClick.Add([panel] { panel->OpenMainPanel(); });
    PanelDefaultButton::Add(*page, {backButton});
    page->SetActive(false);
    return controller;
}

} // namespace

ModificationsManager* BuildDesignCollections(engine::World& world) {
    Object* o = world.CreateObject("Designs");
    auto* manager = o->AddComponent<ModificationsManager>();
    // Filling comes before the Init calls, which work on the lists as they stand at that moment.
    FillCollections(*manager);
    // Ready to be read while the scene is still being built (the manager's own set-up repeats this).
    manager->tableCollection.Init();
    manager->frontsCardCollection.Init();
    manager->cardBackCollection.Init();
    return manager;
}

// Expects the canvas to hold a direct child "Table" with a RawImage already. Without it an error
// is logged and nothing is added or changed.
void AddTableDesigns(engine::World& world, Object* canvasObject) {
    Object* phone = nullptr;
    for (Object* child : canvasObject->Children()) {
        if (child->Name() == "Table") {
            phone = child;
        }
    }
    auto* phoneImage = phone ? phone->GetComponent<engine::RawImage>() : nullptr;
    if (!phoneImage) {
        engine::Log::error("AddTableDesigns: the canvas has no table");
        return;
    }
    // The colour multiplies the texture, so any tint left on it would discolour the designs.
    phoneImage->color = Color::White();
    Object* tablet = world.CreateUIObject("TabletTable", canvasObject);
    // Siblings draw in order, so the place right after the phone table keeps the tablet table
    // beneath everything that was drawn above the phone one.
    tablet->SetSiblingIndex(phone->SiblingIndex() + 1);
    engine::Transform& turned = tablet->GetTransform();
    turned.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    turned.SetPivot({0.5f, 0.5f});
    turned.SetSizeDelta({1920, 3840}); // canvas units: the tablet canvas is 1920 high, at most twice as wide
    auto* tabletImage = tablet->AddComponent<engine::RawImage>();
    tabletImage->raycastTarget = false;
    // Both tables start with the same picture, until a design is applied.
    tabletImage->texture = phoneImage->texture;
    tablet->AddComponent<TableRotator>();
    // Placed on the canvas and not on either table, so switching one of the tables off does not
    // stop it.
    auto* controller = canvasObject->AddComponent<TableController>();
    controller->phoneLayout = phone;
    controller->phoneImage = phoneImage;
    controller->tabletLayout = tablet;
    controller->tabletImage = tabletImage;
}

CustomizationPanelControllerUI* BuildCustomizationPanel(Builder& b, Object* root, UIManager* manager) {
    Object* o = b.Stretch("CustomizationPanel", root);
    Object* window = b.Modal(o, {1000, 1500});
    auto* panel = o->AddComponent<CustomizationPanelControllerUI>();

    Object* main = b.Stretch("MainPage", window);
    b.Label(b.Top("Title", main, 40, {900, 100}), "Customize", kTitleFont, kTitle, TextAnchor::MiddleCenter,
            true);
    auto* previews = main->AddComponent<CustomizationPanelImagesHandler>();
    // The order matters: positions 0, 1 and 2 are read back below as table, fronts and backs, for
    // the buttons and the previews alike.
    const std::array<std::pair<const char*, const char*>, 3> kinds{
        {{"TablesButton", "Table"}, {"FrontsButton", "Card fronts"}, {"BacksButton", "Card backs"}}};
    // Rows are 300 high and 330 apart, so they start at 180, 510 and 840 and the last ends at
    // 1140, leaving the bottom of the 1500 high window to the Close button.
    float y = 180;
    std::array<engine::Button*, 3> buttons{};
    std::array<engine::Image*, 3> images{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Object* row = b.Top(kinds[i].first, main, y, {900, 300});
        engine::Image* face = b.Img(row, "panel", kTile, true);
        buttons[i] = row->AddComponent<engine::Button>();
        buttons[i]->targetGraphic = face;
        row->AddComponent<ButtonSound>();
        Object* picture = b.At("Preview", row, {0, 0.5f}, {30, 0}, {320, 250});
        // With the pivot on the left edge, the picture spans 30 to 350 and the label begins at
        // 390, a gap of 40.
        picture->GetTransform().SetPivot({0, 0.5f});
        images[i] = b.Img(picture, "", kWhite);
        images[i]->preserveAspect = true;
        Object* label = b.At("Label", row, {0, 0.5f}, {390, 0}, {420, 120});
        label->GetTransform().SetPivot({0, 0.5f});
        b.Label(label, kinds[i].second, kTitleFont - 8, kInk, TextAnchor::MiddleLeft, true);
        b.Icon(b.At("Arrow", row, {1, 0.5f}, {-40, 0}, {70, 70}), "arrow_right", kMuted)
            ->GetObject()
            .GetTransform()
            .SetPivot({1, 0.5f});
        y += 330;
    }
    previews->tablePreview = images[0];
    previews->frontsPreview = images[1];
    previews->backsPreview = images[2];
    Object* close = b.At("CloseButton", main, {0.5f, 0}, {0, 50}, {420, kButtonHeight});
    engine::Button* closeButton = b.MakeButton(close, "Close", kPrimary);
    closeButton->onClick.Add([manager] { manager->HideCustomizationPanel(); });
    PanelDefaultButton::Add(*main, {closeButton});

    panel->backgroundButton = buttons[0];
    panel->cardFrontButton = buttons[1];
    panel->cardBackButton = buttons[2];
    panel->selectionPanel = main;
    panel->tablePanel = BuildKindPage(b, window, {"TablesPage", "Table", 300}, panel);
    panel->cardFrontPanel = BuildKindPage(b, window, {"FrontsPage", "Card fronts", 250}, panel);
    panel->cardBackPanel = BuildKindPage(b, window, {"BacksPage", "Card backs", 380}, panel);
    o->SetActive(false);
    return panel;
}

// Previews are squares 30 less than the row height. A height of 150 gives squares of 120 starting
// at 20, 156 and 292, the last ending at 412. The button's left edge is at 584 (900 - 16 - 300),
// so a row higher than about 207 would push the previews under it.
void BuildSettingsDesignsRow(Builder& b, Object* window, float top, float height, UIManager* manager) {
    Object* row = b.Top("Designs", window, top, {900, height});
    b.RowShade(row);
    auto* previews = row->AddComponent<CustomizationPanelImagesHandler>();
    std::array<engine::Image*, 3> images{};
    const float size = height - 30;
    for (std::size_t i = 0; i < images.size(); ++i) {
        Object* picture = b.At("Preview" + std::to_string(i), row, {0, 0.5f},
                               {20 + static_cast<float>(i) * (size + 16), 0}, {size, size});
        picture->GetTransform().SetPivot({0, 0.5f});
        images[i] = b.Img(picture, "", kWhite);
        images[i]->preserveAspect = true;
    }
    previews->tablePreview = images[0];
    previews->frontsPreview = images[1];
    previews->backsPreview = images[2];
    Object* button = b.At("CustomizeButton", row, {1, 0.5f}, {-16, 0}, {300, kButtonHeight - 10});
    b.MakeButton(button, "Customize", kSecondary, kSmallFont + 2)->onClick.Add([manager] {
        manager->ShowCustomizationPanel();
    });
}

} // namespace hearts
