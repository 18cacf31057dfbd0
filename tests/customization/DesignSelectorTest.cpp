// The design switches of the settings panel, clicked as a player clicks them.
#include "engine/UiFixture.h"

#include "customization/ChangeDesignWindow.h"
#include "customization/DesignItemToggle.h"
#include "customization/DesignSelectorView.h"
#include "customization/DesignToggleGroup.h"

#include <vector>

using namespace hearts;

namespace {

// Builds a selector row holding two design toggles and records in `selected` each design the view
// reports, in order.
struct SelectorFixture : uitest::UiFixture {
    DesignSelectorView* view = nullptr;
    DesignItemToggle* mint = nullptr;
    DesignItemToggle* old = nullptr;
    std::vector<GameDesign> selected;

    SelectorFixture() {
        // The scope lasts to the end of the constructor, so Awake of the group, the view and the
        // toggles waits until all their fields are set.
        engine::World::BuildScope scope(world);
        engine::Object* row = Box("Selector", 100, 100, 800, 200);
        auto* group = row->AddComponent<DesignToggleGroup>();
        view = row->AddComponent<DesignSelectorView>();
        view->toggleGroup = group;
        // The faces are 300 wide and start at 0 and 400, so they do not overlap and a click on one
        // cannot land on the other.
        auto toggle = [&](const char* name, float x, GameDesign design) {
            engine::Image* face = ImageBox(name, x, 0, 300, 200, row);
            auto* t = face->GetObject().AddComponent<DesignItemToggle>();
            t->targetGraphic = face;
            t->gameDesign = design;
            view->designToggles.emplace_back(t);
            return t;
        };
        mint = toggle("Mint", 0, GameDesign::Mint);
        old = toggle("Old", 400, GameDesign::Old);
    }
    // The listener is added before the stored design is turned on. An event raised by
    // ActivateToggle would therefore land in `selected`, which gives the later checks for an empty
    // list their meaning.
    void Start(GameDesign stored) {
        view->Init();
        view->designSelectedEvent.Add([this](GameDesign d) { selected.push_back(d); });
        view->ActivateToggle(stored);
        Frame();
    }
};

} // namespace

TEST_F(SelectorFixture, OnlyAClickOnTheOtherDesignSelectsIt) {
    Start(GameDesign::Mint);
    EXPECT_TRUE(mint->IsOn());
    EXPECT_TRUE(selected.empty()) << "turning the stored design on from code raises nothing";
    ASSERT_TRUE(events.Click(mint->GetObject()));
    EXPECT_TRUE(selected.empty()) << "the toggle already on raises nothing";
    ASSERT_TRUE(events.Click(old->GetObject()));
    EXPECT_EQ(selected, std::vector<GameDesign>{GameDesign::Old});
    EXPECT_TRUE(old->IsOn());
    EXPECT_FALSE(mint->IsOn());
    // Cancel turns the selector back; the next click on the other design asks again.
    view->ActivateToggle(GameDesign::Mint);
    EXPECT_TRUE(mint->IsOn());
    ASSERT_TRUE(events.Click(old->GetObject()));
    // The list grows from one Old to two: turning Mint back on from code added no entry, and
    // choosing Old a second time is reported again.
    EXPECT_EQ(selected, (std::vector<GameDesign>{GameDesign::Old, GameDesign::Old}));
}

TEST_F(SelectorFixture, ARemovedDesignIsHiddenAndLeavesOneToggle) {
    Start(GameDesign::Mint);
    view->RemoveToggle(GameDesign::Old);
    EXPECT_EQ(view->GetTogglesCount(), 1);
    EXPECT_FALSE(old->GetObject().ActiveInHierarchy());
    view->ActivateToggle(GameDesign::Old); // no toggle for it: nothing changes
    EXPECT_TRUE(mint->IsOn());
    EXPECT_TRUE(selected.empty());
}

TEST_F(SelectorFixture, TheWindowsButtonsAnswerChangeOrCancel) {
    engine::Object* o = Box("Window", 0, 0, 10, 10);
    ChangeDesignWindow* window = nullptr;
    {
        // The scope must close before the window is used, so that its Awake is no longer held
        // back.
        engine::World::BuildScope scope(world);
        window = o->AddComponent<ChangeDesignWindow>();
    }
    std::vector<bool> answers;
    window->SubscribeOnSelection([&](bool change) { answers.push_back(change); });
    window->OnChangeButtonClicked();
    window->OnCancelButtonClicked();
    window->UnsubscribeFromSelection();
    window->OnChangeButtonClicked();
    // Three presses give two answers, true for change and false for cancel, because the last press
    // comes after the unsubscription.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}
