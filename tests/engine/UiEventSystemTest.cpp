#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

#include <functional>

using namespace engine;
using uitest::UiFixture;

namespace {

struct ClickCounter : UiFixture {
    int clicks = 0;
    Button* MakeButton(const char* name, float x, float y, float w = 200, float h = 100,
                       Object* parent = nullptr) {
        Image* img = ImageBox(name, x, y, w, h, parent);
        auto* b = img->GetObject().AddComponent<Button>();
        b->targetGraphic = img;
        b->onClick.Add([this] { ++clicks; });
        // A label over the button takes no clicks, so the button's image is what is hit.
        Box("Label", 0, 0, w, h, &img->GetObject())->AddComponent<Text>()->text = name;
        return b;
    }
};

} // namespace

TEST_F(ClickCounter, AClickThroughTheEventPathPressesTheButton) {
    Button* ok = MakeButton("Ok", 100, 100);
    EXPECT_TRUE(events.Click(ok->GetObject()));
    EXPECT_EQ(clicks, 1);
    // The same through a canvas point and a raw pixel; outside the rectangle nothing is pressed.
    EXPECT_EQ(events.ClickAt({150, 150}), &ok->GetObject());
    events.ClickAtPixel(Pixel(299, 199));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(events.ClickAtPixel(Pixel(301, 150)), nullptr);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ClickCounter, WhatLiesOverTheButtonDecidesWhetherTheClickReachesIt) {
    struct Case {
        const char* name;
        std::function<void(Image& cover)> setUp;
        bool reaches;
    };
    const Case cases[] = {
        {"opaque panel", [](Image&) {}, false},
        {"fully transparent image still blocks", [](Image& c) { c.color = Color::Clear(); }, false},
        {"not a raycast target", [](Image& c) { c.raycastTarget = false; }, true},
        {"inactive panel", [](Image& c) { c.GetObject().SetActive(false); }, true},
        {"disabled image", [](Image& c) { c.SetEnabled(false); }, true},
        {"group blocks no raycasts",
         [](Image& c) { c.GetObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"group at opacity 0", [](Image& c) { c.GetObject().AddComponent<CanvasGroup>()->alpha = 0; }, true},
        {"covering a different place",
         [](Image& c) {
             c.GetTransform().SetAnchoredPosition({600, 600});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Button* b = MakeButton("Target", 100, 100);
        Image* cover = ImageBox("Cover", 0, 0, 500, 500); // created later: drawn over the button
        c.setUp(*cover);
        EXPECT_EQ(events.Click(b->GetObject()), c.reaches);
        EXPECT_EQ(clicks, c.reaches ? 1 : 0);
        world.Destroy(&b->GetObject());
        world.Destroy(&cover->GetObject());
        Frame();
    }
}

TEST_F(ClickCounter, SiblingOrderAndGroupsDecideWhatIsOnTop) {
    Button* under = MakeButton("Under", 100, 100);
    Image* panel = ImageBox("Panel", 0, 0, 500, 500);
    EXPECT_FALSE(events.Click(under->GetObject()));
    panel->GetObject().SetAsFirstSibling(); // now drawn first, below the button
    EXPECT_TRUE(events.Click(under->GetObject()));
    EXPECT_EQ(clicks, 1);

    // A button whose group is not interactable is skipped, and so is everything under that group.
    under->GetObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(events.Click(under->GetObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickCounter, PressAndReleaseMustMeetOnTheSameButton) {
    Button* a = MakeButton("A", 100, 100);
    MakeButton("B", 400, 100);
    events.PointerDown(Pixel(150, 150));
    EXPECT_TRUE(a->IsPressed());
    events.PointerUp(Pixel(450, 150)); // released on B
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(a->IsPressed());

    // A button destroyed while held down is simply not clicked.
    events.PointerDown(Pixel(150, 150));
    world.Destroy(&a->GetObject());
    events.PointerUp(Pixel(150, 150));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickCounter, HitsFollowRotationAndAnEdgeOnElementTakesNone) {
    // 400 x 100 turned a quarter about the screen axis around its centre (500, 500): now 100 x 400.
    Button* b = MakeButton("Turned", 300, 450, 400, 100);
    Transform& t = b->GetTransform();
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({500, 500});
    t.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(events.ClickAtPixel(Pixel(500, 680)), &b->GetObject());
    EXPECT_EQ(events.ClickAtPixel(Pixel(680, 500)), nullptr);
    // Turned about the vertical axis it is seen edge-on, like a card halfway through turning over.
    t.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(events.Click(b->GetObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickCounter, ContentScrolledOutOfTheViewportTakesNoClicks) {
    Object* view = Box("View", 100, 100, 400, 400);
    view->AddComponent<Image>()->raycastTarget = false;
    auto* scroll = view->AddComponent<ScrollRect>();
    Object* content = Box("Content", 0, -600, 400, 1000, view); // reaches 600 units below the viewport
    scroll->content = content;
    Button* hidden = MakeButton("Hidden", 0, 100, 400, 100, content); // at y = -500 .. -400 of the view
    Button* shown = MakeButton("Shown", 0, 700, 400, 100, content);   // at y = 100 .. 200
    EXPECT_FALSE(events.Click(hidden->GetObject()));
    EXPECT_TRUE(events.Click(shown->GetObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickCounter, TabAndArrowsMoveTheFocusOverWhatCanBeClickedAndEnterPresses) {
    Button* topLeft = MakeButton("TopLeft", 100, 1500);
    Button* topRight = MakeButton("TopRight", 700, 1500);
    Button* bottom = MakeButton("Bottom", 100, 300);
    MakeButton("Covered", 700, 300);
    ImageBox("Cover", 650, 250, 400, 300);
    int bottomClicks = 0;
    bottom->onClick.Add([&] { ++bottomClicks; });

    EXPECT_EQ(events.Focused(), nullptr);
    events.KeyDown(Key::Tab);
    EXPECT_EQ(events.Focused(), topLeft);
    events.KeyDown(Key::Tab);
    EXPECT_EQ(events.Focused(), topRight);
    events.KeyDown(Key::Tab); // the covered button is skipped
    EXPECT_EQ(events.Focused(), bottom);
    events.KeyDown(Key::Tab);
    EXPECT_EQ(events.Focused(), topLeft);
    events.KeyDown(Key::Tab, /*shift=*/true);
    EXPECT_EQ(events.Focused(), bottom);
    events.KeyDown(Key::Up);
    EXPECT_EQ(events.Focused(), topLeft);
    events.KeyDown(Key::Right);
    EXPECT_EQ(events.Focused(), topRight);
    events.KeyDown(Key::Down); // straight below is covered: the nearest one below it is taken
    EXPECT_EQ(events.Focused(), bottom);
    events.KeyDown(Key::Down); // nothing further down: the focus stays
    EXPECT_EQ(events.Focused(), bottom);
    events.KeyDown(Key::Enter);
    EXPECT_EQ(bottomClicks, 1);

    // A focused button that becomes unclickable loses the focus.
    bottom->interactable = false;
    EXPECT_EQ(events.Focused(), nullptr);
    events.KeyDown(Key::Enter);
    EXPECT_EQ(bottomClicks, 1);
}

TEST_F(UiFixture, EscapeIsTheBackKeyUnlessTextIsBeingEdited) {
    int backs = 0;
    const auto id = EventSystem::OnBackKey().Add([&] { ++backs; });
    Image* box = ImageBox("Field", 100, 100, 600, 100);
    auto* field = box->GetObject().AddComponent<InputField>();
    events.KeyDown(Key::Escape);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(events.Click(field->GetObject()));
    ASSERT_TRUE(field->IsFocused());
    events.KeyDown(Key::Escape); // stops editing only
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(backs, 1);
    events.KeyDown(Key::Escape);
    EXPECT_EQ(backs, 2);
    EventSystem::OnBackKey().Remove(id);
}

TEST_F(ClickCounter, CanvasesMadeMovedOrDestroyedBetweenClicksCountAtOnce) {
    Button* ok = MakeButton("Ok", 100, 100);
    EXPECT_TRUE(events.Click(ok->GetObject()));
    // A second canvas, drawn after the first one, covering the button.
    Object* overlay = MakeCanvas();
    overlay->GetComponent<Canvas>()->sortingOrder = 1;
    ImageBox("Cover", 0, 0, 500, 500, overlay);
    EXPECT_FALSE(events.Click(ok->GetObject()));
    // Put inside the first canvas, below the button, it is part of that canvas's drawing.
    overlay->SetParent(canvas, false);
    overlay->SetAsFirstSibling();
    EXPECT_TRUE(events.Click(ok->GetObject()));
    // Back on its own, and then destroyed.
    overlay->SetParent(nullptr, false);
    EXPECT_FALSE(events.Click(ok->GetObject()));
    world.Destroy(overlay);
    EXPECT_TRUE(events.Click(ok->GetObject()));
    Frame();
    EXPECT_TRUE(events.Click(ok->GetObject()));
    EXPECT_EQ(clicks, 4);
}

namespace {

// Takes clicks and nothing else, as a card does; `onClick` runs on each.
struct ClickTarget : Component, IPointerClickHandler {
    int clicks = 0;
    std::function<void()> onClick;
    void OnPointerClick(const PointerEvent&) override {
        ++clicks;
        if (onClick) {
            onClick();
        }
    }
};

struct PressHook : Component, IPointerDownHandler {
    std::function<void()> onDown;
    void OnPointerDown(const PointerEvent&) override { onDown(); }
};

} // namespace

// What a press handler, a field leaving edit mode or the click just before (in the same frame) does
// to the world is what the release hit-tests: a click never lands on what has just gone away.
TEST_F(UiFixture, AClickSeesWhatChangedSinceItsPressOrTheClickBefore) {
    struct Scene {
        Object* target;
        Object* under;   // drawn below the target, covering it
        Object* cover;   // drawn over the target, hidden
        Object* holder;  // the target's parent, with a group that takes clicks
        Object* quiet;   // a group that takes none
        Canvas* overlay; // another canvas with a panel over the target, sorted below for now
        Canvas* own;     // the target's canvas
    };
    struct Change {
        const char* name;
        std::function<void(World&, const Scene&)> apply;
    };
    const Change changes[] = {
        {"nothing", nullptr},
        {"moved away",
         [](World&, const Scene& s) {
             s.target->GetTransform().SetAnchoredPosition({600, 900});
         }},
        {"destroyed", [](World& w, const Scene& s) { w.Destroy(s.target); }},
        {"made inactive", [](World&, const Scene& s) { s.target->SetActive(false); }},
        {"its image takes no clicks",
         [](World&, const Scene& s) { s.target->GetComponent<Image>()->raycastTarget = false; }},
        {"its image disabled",
         [](World&, const Scene& s) { s.target->GetComponent<Image>()->SetEnabled(false); }},
        {"a panel shown over it", [](World&, const Scene& s) { s.cover->SetActive(true); }},
        {"sent behind a panel", [](World&, const Scene& s) { s.target->SetAsFirstSibling(); }},
        {"a group at opacity 0 put on it",
         [](World&, const Scene& s) { s.target->AddComponent<CanvasGroup>()->alpha = 0; }},
        {"the group above stops blocking",
         [](World&, const Scene& s) { s.holder->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"moved under a group that takes no clicks",
         [](World&, const Scene& s) { s.target->SetParent(s.quiet, false); }},
        {"another canvas sorted over it", [](World&, const Scene& s) { s.overlay->sortingOrder = 1; }},
        {"its canvas rescaled",
         [](World&, const Scene& s) {
             s.own->referenceResolution = {2160, 3840};
             s.own->Fit();
         }},
    };
    enum class Source { PressHandler, FieldLeavingEditMode, ClickBefore };
    const Source sources[] = {Source::PressHandler, Source::FieldLeavingEditMode, Source::ClickBefore};
    Canvas* own = canvas->GetComponent<Canvas>();
    for (const Change& change : changes) {
        for (const Source source : sources) {
            for (const bool byObject : {false, true}) {
                if (byObject && source == Source::ClickBefore) {
                    continue; // a click on an object aims at where it is by then
                }
                SCOPED_TRACE(::testing::Message() << change.name << ", source " << static_cast<int>(source)
                                                  << (byObject ? ", Click" : ", ClickAtPixel"));
                Scene s{};
                s.own = own;
                s.holder = Box("Holder", 0, 0, 1080, 1920);
                s.holder->AddComponent<CanvasGroup>();
                s.quiet = Box("Quiet", 0, 0, 1080, 1920);
                s.quiet->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                s.under = &ImageBox("Under", 0, 0, 500, 500, s.holder)->GetObject();
                s.target = &ImageBox("Target", 100, 100, 200, 100, s.holder)->GetObject();
                auto* target = s.target->AddComponent<ClickTarget>();
                s.cover = &ImageBox("Cover", 0, 0, 500, 500, s.holder)->GetObject();
                s.cover->SetActive(false);
                Object* overlay = MakeCanvas();
                s.overlay = overlay->GetComponent<Canvas>();
                s.overlay->sortingOrder = -1;
                ImageBox("Panel", 0, 0, 500, 500, overlay);
                Image* trigger = ImageBox("Trigger", 700, 1500, 200, 100, s.holder);
                auto apply = [&] {
                    if (change.apply) {
                        change.apply(world, s);
                    }
                };
                switch (source) {
                case Source::PressHandler:
                    s.target->AddComponent<PressHook>()->onDown = apply;
                    break;
                case Source::FieldLeavingEditMode: {
                    auto* field = ImageBox("Field", 100, 1700, 600, 100, s.holder)
                                      ->GetObject()
                                      .AddComponent<InputField>();
                    ASSERT_TRUE(events.Click(field->GetObject()));
                    ASSERT_TRUE(field->IsFocused());
                    field->onEndEdit.Add([&](const std::string&) { apply(); });
                    break;
                }
                case Source::ClickBefore:
                    trigger->GetObject().AddComponent<ClickTarget>()->onClick = apply;
                    ASSERT_EQ(events.ClickAtPixel(Pixel(800, 1550)), &trigger->GetObject());
                    break;
                }
                Ref<ClickTarget> seen = target;
                if (byObject) {
                    events.Click(*s.target);
                } else {
                    events.ClickAtPixel(Pixel(200, 150));
                }
                const bool unchanged = change.apply == nullptr;
                // A change made before the press (the click before) is seen by the press too.
                EXPECT_EQ(seen && seen->clicks == 1, unchanged);
                if (seen) {
                    EXPECT_EQ(seen->clicks, unchanged ? 1 : 0);
                }
                own->referenceResolution = {1080, 1920};
                own->Fit();
                world.Destroy(s.holder);
                world.Destroy(s.quiet);
                world.Destroy(overlay);
                Frame();
            }
        }
    }
}
