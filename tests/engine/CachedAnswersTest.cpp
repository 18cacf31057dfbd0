// Answers the engine keeps instead of working them out every frame (whether an object is active in
// the hierarchy, which canvas groups sit above a button, how a canvas fits the screen) must follow
// every change that can move them, at once.
#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace {

// Active in the hierarchy, worked out from scratch.
bool WalkedActive(const Object& object) {
    // The plain answer the kept one is compared with: one false ActiveSelf anywhere up to the root
    // makes the result false. Pending destruction is read on the object itself only, not on its
    // parents, so this fits trees in which no parent is being destroyed.
    bool active = !object.IsPendingDestroy();
    for (const Object* o = &object; o; o = o->Parent()) {
        active = active && o->ActiveSelf();
    }
    return active;
}

// Shows whether the frame loop still reaches a component on the button's object.
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

} // namespace

using CachedAnswers = UiFixture;

TEST_F(CachedAnswers, ActiveAndInteractableFollowEveryChangeAboveAButton) {
    Object* panel = Box("panel", 100, 100, 600, 600);
    Object* row = Box("row", 0, 0, 600, 200, panel);
    Image* face = ImageBox("ok", 50, 50, 200, 100, row);
    Object* okObject = &face->GetObject();
    auto* ok = okObject->AddComponent<Button>();
    ok->targetGraphic = face;
    auto* counter = okObject->AddComponent<Counter>();
    int clicks = 0;
    ok->onClick.Add([&] { ++clicks; });
    Object* hidden = Box("hidden", 0, 0, 1080, 1920);
    hidden->SetActive(false);
    Object* locked = Box("locked", 0, 0, 1080, 1920);
    locked->AddComponent<CanvasGroup>()->interactable = false;
    CanvasGroup* rootGroup = nullptr;
    // The centre of the button: panel offset 100, face offset 50 and half the face's 200 by 100
    // give (250, 200). Every step clicks this same pixel, so the expected clicks also rely on the
    // button staying there when its row or panel changes parent.
    const Vec2 at = Pixel(100 + 50 + 100, 100 + 50 + 50);

    struct Step {
        const char* name;
        std::function<void()> change;
        // Whether, after the change, a click must count and the button must call itself
        // interactable.
        bool usable;
    };
    // The steps build on each other and cannot be reordered. For example, showing the row again
    // leaves the button unusable because the panel is still hidden, and only the next step, which
    // shows the panel, makes it usable.
    const std::vector<Step> steps{
        {"as built", [] {}, true},
        {"row hidden", [&] { row->SetActive(false); }, false},
        {"panel hidden too", [&] { panel->SetActive(false); }, false},
        {"row shown again under the hidden panel", [&] { row->SetActive(true); }, false},
        {"panel shown again", [&] { panel->SetActive(true); }, true},
        {"the button's own object hidden", [&] { okObject->SetActive(false); }, false},
        {"row moved under a hidden parent", [&] { row->SetParent(hidden); }, false},
        {"the button's object shown under the hidden parent", [&] { okObject->SetActive(true); }, false},
        {"the hidden parent shown", [&] { hidden->SetActive(true); }, true},
        {"row back under the panel while the panel is hidden",
         [&] {
             // The row leaves a shown parent for a hidden one, so the button must turn inactive
             // through the move alone, with no SetActive call on the row or the button.
             panel->SetActive(false);
             row->SetParent(panel);
         },
         false},
        {"panel shown", [&] { panel->SetActive(true); }, true},
        {"panel (two levels up) moved under a locked group", [&] { panel->SetParent(locked); }, false},
        {"panel moved out of it", [&] { panel->SetParent(canvas); }, true},
        {"a locked group added at the root",
         [&] {
             // The group arrives on an object that already has the button three levels below it,
             // so a list of groups gathered earlier must be gathered again.
             rootGroup = canvas->AddComponent<CanvasGroup>();
             rootGroup->interactable = false;
         },
         false},
        {"the root group released", [&] { world.Destroy(rootGroup); }, true},
        {"the locked group shown as interactable, panel moved under it",
         [&] {
             // The flag changes while the panel is elsewhere. The same group that blocked the
             // button earlier must now let it through.
             locked->GetComponent<CanvasGroup>()->interactable = true;
             panel->SetParent(locked);
         },
         true},
    };

    const std::vector<Object*> tree{panel, row, okObject, hidden, locked};
    int expectedClicks = 0;
    for (const Step& step : steps) {
        step.change();
        Frame(); // a destroyed group is released at the end of the frame
        // Read after the first frame, so that only the frame following the click decides whether
        // Update still runs.
        const int updatesBefore = counter->updates;
        events.ClickAtPixel(at);
        Frame();
        // A running total: a click wrongly counted in one step also shows in the steps after it.
        // Seven of the steps are usable, so the count ends at 7.
        expectedClicks += step.usable ? 1 : 0;
        EXPECT_EQ(clicks, expectedClicks) << step.name;
        EXPECT_EQ(ok->IsInteractable(), step.usable) << step.name;
        // Activity and interactability are checked apart, because under a locked group the button
        // refuses clicks while its object stays active and goes on being updated.
        EXPECT_EQ(counter->updates > updatesBefore, WalkedActive(*okObject)) << step.name;
        for (const Object* o : tree) {
            EXPECT_EQ(o->ActiveInHierarchy(), WalkedActive(*o)) << step.name << ": " << o->Name();
        }
    }
}

TEST_F(CachedAnswers, ObjectsMadeUnderAnInactiveParentOrDestroyedReadInactiveAtOnce) {
    Object* hidden = Box("hidden", 0, 0, 100, 100);
    hidden->SetActive(false);
    Object* child = world.CreateObject("child", hidden);
    // Neither the child nor the grandchild is switched off itself. Their inactive state comes from
    // two and three levels of parents, and must be right from creation.
    Object* grandchild = world.CreateUIObject("grandchild", child);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    hidden->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    // No frame runs after this call, so the objects are only marked for destruction and can still
    // be read. The mark must reach the grandchild too, while the parent stays active.
    world.Destroy(child);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(hidden->ActiveInHierarchy());
}

// The canvas keeps its fit while the screen and its own settings stay; each change refits it as a
// canvas made afresh would fit.
TEST_F(CachedAnswers, CanvasRefitsAfterEveryChangeOfScreenOrSettings) {
    auto* fitted = canvas->GetComponent<Canvas>();
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: when the match changes, the wider screen and the new reference
    // resolution still apply.
    const std::vector<Change> changes{
        {"screen wider", [] { Screen::current().setSize(2048, 1920); }},
        {"screen shorter", [] { Screen::current().setSize(2048, 1536); }},
        {"reference resolution",
         [&] {
             fitted->referenceResolution = {1920, 1080};
         }},
        {"match height", [&] { fitted->matchWidthOrHeight = 1; }},
        {"match halfway", [&] { fitted->matchWidthOrHeight = 0.5f; }},
        {"screen back", [] { Screen::current().setSize(1080, 1920); }},
    };
    for (const Change& change : changes) {
        change.apply();
        // The canvas under test gets no direct Fit call here and has to notice the change during a
        // frame, while the fresh one is fitted by hand.
        Frame();
        Object* fresh = world.CreateUIObject(std::string("fresh ") + change.name);
        auto* reference = fresh->AddComponent<Canvas>();
        reference->referenceResolution = fitted->referenceResolution;
        reference->matchWidthOrHeight = fitted->matchWidthOrHeight;
        reference->Fit();
        // Exact equality is meant, since both canvases work from the same screen and the same
        // settings.
        EXPECT_EQ(fitted->ScaleFactor(), reference->ScaleFactor()) << change.name;
        EXPECT_EQ(canvas->GetTransform().SizeDelta(), fresh->GetTransform().SizeDelta()) << change.name;
        world.Destroy(fresh);
    }
}
