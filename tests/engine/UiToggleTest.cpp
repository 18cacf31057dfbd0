#include "UiFixture.h"

#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"

#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace {

struct ToggleFixture : UiFixture {
    std::vector<std::pair<int, bool>> changes; // (toggle index, new state)
    std::vector<Toggle*> toggles;

    Toggle* MakeToggle(float x, float y) {
        World::BuildScope scope(world); // fields set before the toggle wakes, as a scene does
        Image* bg = ImageBox("Toggle", x, y, 100, 100);
        auto* t = bg->GetObject().AddComponent<Toggle>();
        t->graphic = ImageBox("Check", 20, 20, 60, 60, &bg->GetObject());
        const int index = static_cast<int>(toggles.size());
        t->onValueChanged.Add([this, index](bool on) { changes.emplace_back(index, on); });
        toggles.push_back(t);
        return t;
    }
    int OnCount() const {
        int n = 0;
        for (Toggle* t : toggles) {
            n += t->IsOn() ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(ToggleFixture, AClickFlipsItAndShowsTheCheckmark) {
    Toggle* t = MakeToggle(100, 100);
    EXPECT_FALSE(t->graphic->GetObject().ActiveSelf());
    EXPECT_TRUE(events.Click(t->GetObject()));
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->graphic->GetObject().ActiveSelf());
    // The checkmark sits on the toggle: clicking it flips the toggle back.
    EXPECT_TRUE(events.Click(t->graphic->GetObject()));
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));

    t->SetIsOnWithoutNotify(true); // writing a stored value raises nothing
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(changes.size(), 2u);
    t->interactable = false;
    events.Click(t->GetObject());
    EXPECT_TRUE(t->IsOn());
}

TEST_F(ToggleFixture, AGroupKeepsAtMostOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        MakeToggle(100 + 200 * static_cast<float>(i), 100)->SetGroup(group);
    }
    // Clicks in any order, including on the one that is on (which stays on: no switching off).
    for (int i : {0, 1, 1, 2, 0, 2, 2}) {
        events.Click(toggles[static_cast<std::size_t>(i)]->GetObject());
        EXPECT_EQ(OnCount(), 1);
        EXPECT_TRUE(toggles[static_cast<std::size_t>(i)]->IsOn());
    }
    EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);
    // Code cannot switch off the last one on either; turning another on moves the choice.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn());
    changes.clear();
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}, {0, true}}));

    group->allowSwitchOff = true;
    events.Click(toggles[0]->GetObject());
    EXPECT_EQ(OnCount(), 0);
}

TEST_F(ToggleFixture, TheGroupRepairsItsMembersOnItsFirstFrame) {
    ToggleGroup* group = nullptr;
    {
        World::BuildScope scope(world);
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            MakeToggle(100 + 200 * static_cast<float>(i), 100);
        }
        toggles[1]->SetGroup(group);
        toggles[2]->SetGroup(group);
        toggles[0]->SetGroup(group);
    }
    Frame();
    EXPECT_EQ(OnCount(), 1);
    EXPECT_TRUE(toggles[1]->IsOn()); // none was on: the first member turned on

    // Joining while on turns the others off; leaving frees the toggle from the rule.
    Toggle* extra = MakeToggle(100, 500);
    extra->SetIsOn(true);
    extra->SetGroup(group);
    EXPECT_EQ(OnCount(), 1);
    EXPECT_TRUE(extra->IsOn());
    extra->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(extra->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});

    // A destroyed member drops out.
    world.Destroy(&toggles[0]->GetObject());
    Frame();
    EXPECT_EQ(group->Toggles().size(), 2u);
}
