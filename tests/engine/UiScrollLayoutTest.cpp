#include "UiFixture.h"

#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace {

// The rectangle of an object in canvas units (bottom-left origin), from its world corners.
Rect CanvasRect(const Object& o) {
    Vec3 c[4];
    o.GetTransform().GetWorldCorners(c);
    return {c[0].x + 540, c[0].y + 960, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Object& o, Rect want) {
    Rect r = CanvasRect(o);
    EXPECT_NEAR(r.x, want.x, 1e-3) << o.Name();
    EXPECT_NEAR(r.y, want.y, 1e-3) << o.Name();
    EXPECT_NEAR(r.w, want.w, 1e-3) << o.Name();
    EXPECT_NEAR(r.h, want.h, 1e-3) << o.Name();
}

struct ScrollFixture : UiFixture {
    Object* view = nullptr;
    Object* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> values;

    // A 400 x 400 viewport at (100, 100) with content 1200 high hanging from its top edge.
    void SetUp() override {
        view = Box("View", 100, 100, 400, 400);
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = world.CreateUIObject("Content", view);
        Transform& t = content->GetTransform();
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, 1200});
        t.SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->onValueChanged.Add([this](Vec2 v) { values.push_back(v); });
    }
};

} // namespace

TEST_F(ScrollFixture, TheNormalisedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    ExpectRect(*content, {100, 100, 400, 1200});
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0].y, 0);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(CanvasRect(*content).y, 100 - 0.25f * 800, 1e-3);
    scroll->SetVerticalNormalizedPosition(7); // clamped
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(1); // no change, nothing raised
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ScrollFixture, DragAndWheelMoveTheContentWithinItsEnds) {
    // Dragging upwards by 200 pixels shows what lies further down.
    events.DragPixels(Pixel(300, 200), Pixel(300, 400));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 800, 1e-3);
    EXPECT_FALSE(values.empty());
    events.DragPixels(Pixel(300, 150), Pixel(300, 490), 4);
    events.DragPixels(Pixel(300, 150), Pixel(300, 490), 4);
    events.DragPixels(Pixel(300, 150), Pixel(300, 490), 4);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0); // stops at the bottom end
    ExpectRect(*content, {100, 100, 400, 1200});

    // Turning the wheel away from the user goes back towards the top, one step at a time.
    scroll->scrollSensitivity = 100;
    events.Scroll(Pixel(300, 300), 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 100.0f / 800, 1e-3);
    events.Scroll(Pixel(300, 300), 20);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Outside the scroll view the wheel does nothing.
    events.Scroll(Pixel(800, 800), -1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollFixture, ContentThatFitsDoesNotMoveAndAGrowingContentIsReported) {
    content->GetTransform().SetSizeDelta({0, 300});
    events.DragPixels(Pixel(300, 450), Pixel(300, 150));
    ExpectRect(*content, {100, 200, 400, 300});
    Frame();
    values.clear();
    content->GetTransform().SetSizeDelta({0, 800}); // rows were added: the view stays at the top
    Frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0].y, 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(values.back().y, 0);
}

TEST_F(UiFixture, RowsAndColumnsPlaceTheirChildrenWithPaddingSpacingAndAlignment) {
    Object* row = Box("Row", 0, 0, 1000, 300);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 20, 30, 40};
    h->spacing = 15;
    h->childAlignment = TextAnchor::MiddleCenter;
    Object* a = Box("A", 0, 0, 100, 50, row);
    Object* b = Box("B", 0, 0, 200, 100, row);
    Object* off = Box("Off", 0, 0, 500, 500, row);
    off->SetActive(false); // inactive children take no room
    LayoutGroup::ForceRebuildLayoutImmediate(*row);
    // Block 315 wide, centred in the inner 970 x 230 that starts at x 10 and lies 30 below the top.
    const float left = 10 + (970 - 315) / 2.0f;
    ExpectRect(*a, {left, 300 - 30 - (230 + 50) / 2.0f, 100, 50});
    ExpectRect(*b, {left + 115, 300 - 30 - (230 + 100) / 2.0f, 200, 100});

    // Negative spacing overlaps; children laid out with control share the width.
    h->childAlignment = TextAnchor::UpperLeft;
    h->spacing = -25;
    h->Rebuild();
    ExpectRect(*b, {10 + 100 - 25, 300 - 30 - 100, 200, 100});
    h->spacing = 10;
    h->childControlWidth = h->childControlHeight = true;
    h->Rebuild();
    ExpectRect(*a, {10, 40, 480, 230});
    ExpectRect(*b, {500, 40, 480, 230});

    Object* column = Box("Column", 0, 0, 300, 1000);
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childAlignment = TextAnchor::LowerRight;
    Object* c = Box("C", 0, 0, 100, 100, column);
    Object* d = Box("D", 0, 0, 50, 200, column);
    Frame(); // layouts also run on their own every frame
    ExpectRect(*c, {200, 210, 100, 100});
    ExpectRect(*d, {250, 0, 50, 200});
}

TEST_F(UiFixture, GridsFillRowsFromTheStartCornerAndContentGrowsWithThem) {
    Object* grid = Box("Grid", 0, 0, 1100, 100);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->padding = {20, 20, 10, 10};
    g->spacing = {10, 10};
    g->cellSize = {168, 200};
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Object*> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back(Box("Cell", 0, 0, 10, 10, grid));
    }
    LayoutGroup::ForceRebuildLayoutImmediate(*grid);
    // (1100 - 40 + 10) / 178 = 6 columns; 8 cells take two rows; the height follows.
    EXPECT_EQ(g->Columns(), 6);
    EXPECT_EQ(g->Rows(), 2);
    const float height = 10 + 200 + 10 + 200 + 10;
    EXPECT_FLOAT_EQ(grid->GetTransform().Size().y, height);
    ExpectRect(*cells[0], {20, height - 10 - 200, 168, 200});
    ExpectRect(*cells[5], {20 + 5 * 178, height - 10 - 200, 168, 200});
    ExpectRect(*cells[6], {20, 10, 168, 200});

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->childAlignment = TextAnchor::UpperRight;
    g->Rebuild();
    EXPECT_EQ(g->Rows(), 3);
    const float h3 = 10 + 3 * 200 + 2 * 10 + 10;
    EXPECT_FLOAT_EQ(grid->GetTransform().Size().y, h3);
    // Right-aligned block; the first cell in its top-right corner, the fourth below it.
    ExpectRect(*cells[0], {1100 - 20 - 168, h3 - 10 - 200, 168, 200});
    ExpectRect(*cells[3], {1100 - 20 - 168, h3 - 10 - 410, 168, 200});
}

TEST_F(UiFixture, AForcedRebuildLaysOutNestedLayoutsInnermostFirst) {
    Object* column = Box("Column", 0, 0, 400, 1000);
    column->AddComponent<VerticalLayoutGroup>()->spacing = 0;
    Object* row = Box("Row", 0, 0, 400, 10, column);
    row->AddComponent<HorizontalLayoutGroup>();
    auto* fit = row->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Box("Tall", 0, 0, 100, 300, row);
    Object* below = Box("Below", 0, 0, 400, 50, column);
    LayoutGroup::ForceRebuildLayoutImmediate(*column);
    EXPECT_FLOAT_EQ(row->GetTransform().Size().y, 300);
    ExpectRect(*below, {0, 1000 - 300 - 50, 400, 50});
}

// Laid out, a layout and a scroll view let quiet frames go by; any change that a rebuild or a
// position check would answer asks for the next frame, and once that frame has run they are quiet
// again.
TEST_F(ScrollFixture, LayoutsAndScrollViewsAskForAFrameOnlyWhenSomethingMoved) {
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Object*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Box("Row", 0, 0, 400, 300, content));
    }
    auto* grid = Box("Grid", 600, 100, 400, 400)->AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 4; ++i) {
        Box("Cell", 0, 0, 10, 10, &grid->GetObject());
    }
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a row grows",
         [&] {
             rows[0]->GetTransform().SetSizeDelta({400, 500});
         }},
        {"a row added", [&] { rows.push_back(Box("Row", 0, 0, 400, 300, content)); }},
        {"a row hidden", [&] { rows[1]->SetActive(false); }},
        {"the padding", [&] { column->padding.top = 20; }},
        {"a cell moved",
         [&] {
             grid->GetObject().Children()[2]->GetTransform().SetAnchoredPosition({7, 7});
         }},
        {"the cell size",
         [&] {
             grid->cellSize = {120, 80};
         }},
        {"scrolled by code",
         [&] {
             content->GetTransform().SetAnchoredPosition({0, 200});
         }},
    };
    Frame();
    for (const Case& c : cases) {
        c.apply();
        const bool wakes = column->NextFrameWake().everyFrame || grid->NextFrameWake().everyFrame ||
                           scroll->NextFrameWake().everyFrame;
        EXPECT_EQ(wakes, std::string(c.change) != "nothing") << c.change;
        Frame();
        EXPECT_TRUE(column->NextFrameWake().Never() && grid->NextFrameWake().Never() &&
                    scroll->NextFrameWake().Never())
            << "still asking for frames after " << c.change;
    }
    EXPECT_FALSE(values.empty()) << "the scroll view never told of a move";
}
