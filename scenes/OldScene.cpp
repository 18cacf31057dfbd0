#include "scenes/OldScene.h"

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace hearts {

namespace {

using engine::Color;

TableLayout PhoneTable() {
    TableLayout t{{1080, 1920}, 0, {170, 238}, 40, 40, 52, {}, {170, 238}, {200, 280}};
    t.seats[0] = {{0.5f, 0}, {0, 190}, 1040, 0, {0, 0}, {24, 360}, false, {0, -250}, {0.5f, 0}, {0, -330}};
    t.seats[1] = {{0, 0.5f}, {28, 70}, 720, -90, {0, 1}, {24, -420}, true, {-250, 40}, {0, 0.5f}, {-330, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -58}, 620, 0, {0.5f, 1}, {0, -238}, false, {0, 330}, {0.5f, 1}, {0, 330}};
    t.seats[3] = {{1, 0.5f}, {-28, 70}, 720, 90, {1, 1}, {-24, -420}, true, {250, 40}, {1, 0.5f}, {330, 0}};
    // Narrow: the totals take a row of their own; the target sits level with South's label.
    t.totalOwnRow = true;
    t.targetAnchor = {1, 0};
    t.targetPos = {-110, 360};
    return t;
}

TableLayout TabletTable() {
    TableLayout t{{2560, 1920}, 1, {200, 280}, 44, 44, 58, {}, {170, 238}, {200, 280}};
    t.seats[0] = {{0.5f, 0}, {0, 220}, 1500, 0, {0, 0}, {40, 140}, true, {0, -250}, {0.5f, 0}, {0, -380}};
    t.seats[1] = {{0, 0.5f}, {40, 40}, 900, -90, {0, 1}, {40, -360}, true, {-330, 30}, {0, 0.5f}, {-380, 0}};
    t.seats[2] = {{0.5f, 1}, {0, -70}, 900, 0, {0.5f, 1}, {-760, -90}, true, {0, 310}, {0.5f, 1}, {0, 380}};
    t.seats[3] = {{1, 0.5f}, {-40, 40}, 900, 90, {1, 1}, {-40, -360}, true, {330, 30}, {1, 0.5f}, {380, 0}};
    return t;
}

} // namespace

TableLayout OldTableLayout(MintLayout layout) {
    return layout == MintLayout::Phone ? PhoneTable() : TabletTable();
}

SceneDesign OldDesign() {
    SceneDesign design;
    design.tableLayout = OldTableLayout;
    design.tablePaint.feltColor = Color::Rgb(0, 110, 40);
    design.tablePaint.plate = Color::Rgb(10, 30, 16, 200);
    design.tablePaint.name = Color::Rgb(250, 244, 222);
    design.tablePaint.score = Color::Rgb(240, 200, 90);
    design.tablePaint.playSpotLight = Color{1, 1, 1, 0.35f};
    return design;
}

void BuildOldScene(engine::World& world, const MintSceneOptions& options) {
    BuildGameScene(world, options, OldDesign());
}

void RegisterOldScene(engine::SceneManager& scenes, const MintSceneOptions& options) {
    scenes.Register("Old", [options](engine::World& world) { BuildOldScene(world, options); });
}

} // namespace hearts
