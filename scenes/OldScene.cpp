#include "scenes/OldScene.h"

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace hearts {

namespace {

using engine::Color;

TableLayout PhoneTable() {
    TableLayout t{{1080, 1920}, 0, {170, 238}, 40, 40, 52, {}, {170, 238}, {200, 280}};
    // The side plates sit under the third row of table buttons, the side hands below them.
    t.seats[0] = {{0.5f, 0}, {0, 190}, 1040, 0, {0, 0}, {24, 430}, false, {0, -250}, {0.5f, 0}, {0, -330}};
    t.seats[1] = {{0, 0.5f}, {28, -20}, 720, -90, {0, 1}, {24, -580}, true, {-250, 40}, {0, 0.5f}, {-330, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -58}, 620, 0, {0.5f, 1}, {0, -250}, true, {0, 330}, {0.5f, 1}, {0, 330}};
    t.seats[3] = {{1, 0.5f}, {-28, -20}, 720, 90, {1, 1}, {-24, -580}, true, {250, 40}, {1, 0.5f}, {330, 0}};
    // The match's target under the hint, clear of East's plate and of Undo above South's hand.
    t.targetPos = {-110, -360};
    return t;
}

TableLayout TabletTable() {
    TableLayout t{{2560, 1920}, 1, {200, 280}, 44, 44, 58, {}, {170, 238}, {200, 280}};
    t.seats[0] = {{0.5f, 0}, {0, 220}, 1500, 0, {0, 0}, {40, 140}, true, {0, -250}, {0.5f, 0}, {0, -380}};
    t.seats[1] = {{0, 0.5f}, {40, 40}, 900, -90, {0, 1}, {40, -360}, true, {-330, 30}, {0, 0.5f}, {-380, 0}};
    // North's plate to the left of its hand, where two corner buttons leave more room than the
    // three (scores, hint, undo) on the right, down to 5:4 desktop windows.
    t.seats[2] = {{0.5f, 1}, {0, -70}, 900, 0, {0.5f, 1}, {-640, -130}, true, {0, 310}, {0.5f, 1}, {0, 380}};
    t.seats[3] = {{1, 0.5f}, {-40, 40}, 900, 90, {1, 1}, {-40, -360}, true, {330, 30}, {1, 0.5f}, {380, 0}};
    // The match's target under the scores button, its whole plate on the screen.
    t.targetPos = {-110, -200};
    return t;
}

} // namespace

TableLayout OldTableLayout(MintLayout layout) {
    return layout == MintLayout::Phone ? PhoneTable() : TabletTable();
}

SceneDesign OldDesign() {
    using engine::FontFace;
    SceneDesign design;
    design.tableLayout = OldTableLayout;

    TablePaint& table = design.tablePaint;
    table.feltColor = Color::Rgb(0, 110, 40);
    table.plate = Color::Rgb(16, 44, 24, 215);
    table.name = Color::Rgb(250, 244, 222);
    table.score = Color::Rgb(240, 200, 90);
    table.playSpotLight = Color{1, 1, 1, 0.35f};
    table.face = FontFace::Serif;

    // Score-pad sheets in cream with green rules, ink in brown-black and titles in card red; the keys
    // are raised grey, tinted faintly by what they do, with dark labels.
    PanelLook& panels = design.panels;
    panels.atlas = "ui_old";
    panels.face = FontFace::Serif;
    panels.titleFace = FontFace::Serif;
    panels.Set(PanelRole::Ink, Color::Rgb(40, 32, 22))
        .Set(PanelRole::Muted, Color::Rgb(104, 92, 70))
        .Set(PanelRole::Title, Color::Rgb(136, 26, 30))
        .Set(PanelRole::Primary, Color::Rgb(30, 92, 52))
        .Set(PanelRole::Secondary, Color::Rgb(78, 84, 76))
        .Set(PanelRole::Danger, Color::Rgb(164, 30, 30))
        .Set(PanelRole::Gold, Color::Rgb(164, 112, 8))
        .Set(PanelRole::Action, Color::Rgb(176, 120, 20))
        .Set(PanelRole::OnButton, Color::Rgb(24, 22, 18))
        .Set(PanelRole::Backdrop, Color::Rgb(0, 24, 8, 120))
        .Set(PanelRole::Banner, Color::Rgb(12, 40, 20, 225))
        .Set(PanelRole::RowShade, Color::Rgb(30, 74, 44, 30));
    PanelLook::Palette keys = panels.palette;
    keys[static_cast<std::size_t>(PanelRole::Primary)] = Color::Rgb(212, 234, 204);
    keys[static_cast<std::size_t>(PanelRole::Secondary)] = Color::White();
    keys[static_cast<std::size_t>(PanelRole::Danger)] = Color::Rgb(246, 208, 200);
    keys[static_cast<std::size_t>(PanelRole::Action)] = Color::Rgb(255, 236, 172);
    panels.keyFaces = keys;

    StartPanelLook& start = design.startPanel;
    start.title = panels(PanelTint(PanelRole::Title));
    start.text = panels(PanelTint(PanelRole::Muted));
    start.button = panels.Key(PanelTint(PanelRole::Primary));
    start.buttonText = panels(PanelTint(PanelRole::OnButton));
    start.backdrop = panels(PanelTint(PanelRole::Backdrop));
    start.face = FontFace::Serif;
    return design;
}

void BuildOldScene(engine::World& world, const MintSceneOptions& options) {
    BuildGameScene(world, options, OldDesign());
}

void RegisterOldScene(engine::SceneManager& scenes, const MintSceneOptions& options) {
    scenes.Register("Old", [options](engine::World& world) { BuildOldScene(world, options); });
}

} // namespace hearts
