#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"

using namespace engine;
using uitest::UiFixture;

using UiSelectableTest = UiFixture;

// Whether a button may be used depends on the groups above it; they are looked up once while the tree
// keeps its shape, so every change of shape must be seen by the next click.
TEST_F(UiSelectableTest, GroupsAddedRemovedOrLeftBehindAreSeenByTheNextClick) {
    Object* panel = Box("panel", 100, 100, 600, 600);
    Object* row = Box("row", 0, 0, 600, 200, panel);
    Image* face = ImageBox("ok", 50, 50, 200, 100, row);
    auto* ok = face->GetObject().AddComponent<Button>();
    ok->targetGraphic = face;
    int clicks = 0;
    ok->onClick.Add([&] { ++clicks; });
    Object* elsewhere = Box("elsewhere", 0, 0, 1080, 1920);
    const Vec2 at = Pixel(100 + 50 + 100, 100 + 50 + 50);
    auto clickAndFrame = [&] {
        events.ClickAtPixel(at);
        Frame();
    };

    clickAndFrame();
    EXPECT_EQ(clicks, 1);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = true; // the press still lands on the button; the button refuses it
    clickAndFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ok->IsInteractable());
    EXPECT_EQ(face->stateTint, ok->disabledTint);

    group->interactable = true; // a field, not the shape: seen at once too
    clickAndFrame();
    EXPECT_EQ(clicks, 2);

    group->interactable = false;
    world.Destroy(group);
    Frame();
    clickAndFrame();
    EXPECT_EQ(clicks, 3);

    auto* again = panel->AddComponent<CanvasGroup>();
    again->interactable = false;
    row->SetParent(elsewhere); // the button leaves the group behind
    clickAndFrame();
    EXPECT_EQ(clicks, 4);
    row->SetParent(panel);
    clickAndFrame();
    EXPECT_EQ(clicks, 4);
}
