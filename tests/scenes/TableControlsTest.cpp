// The table's own controls on the game screen, in both layouts, clicked through the event system: the
// question the restart control asks.

#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace hearts;
using hearts::uitest::UiScene;
using hearts::uitest::UiSceneOptions;

bool Live(const engine::Object* o) {
    return o && o->ActiveInHierarchy();
}

UiSceneOptions Layout(MintLayout layout) {
    UiSceneOptions o;
    o.layout = layout;
    o.screen = layout == MintLayout::Phone ? engine::Screen::phonePreset() : engine::Screen::tabletPreset();
    return o;
}

struct TableControls : ::testing::TestWithParam<MintLayout> {
    UiScene scene{Layout(GetParam())};
    engine::Object* Hud(const char* button) { return scene.panels.hud->Find(button); }
    engine::Object* Question() { return scene.Find("Canvas/Panels/RestartPanel"); }
};

TEST_P(TableControls, RestartAsksOnlyWhileAMatchIsInProgress) {
    // Nothing passed or played yet: a tap restarts at once.
    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    EXPECT_FALSE(Live(Question()));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 1);
    scene.Frames(3);

    // Once the cards are passed the match has something to lose.
    ASSERT_TRUE(
        scene.RunUntil([&] { return scene.hearts->IsMatchInProgress(); }, 60, [&] { scene.PlaySouth(); }));
    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(Live(Question()));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 1);
    // The question is modal: the table's controls under it take no taps.
    EXPECT_FALSE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(scene.Tap(Question()->Find("Safe/Window/CancelButton")));
    EXPECT_FALSE(Live(Question()));
    engine::Ref<Hearts> kept(scene.hearts);
    scene.Frames(3);
    EXPECT_TRUE(kept);

    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(scene.Tap(Question()->Find("Safe/Window/ConfirmButton")));
    scene.Frames(3);
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 2);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(scene.hearts->IsMatchInProgress());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableControls, ::testing::Values(MintLayout::Phone, MintLayout::Tablet),
                         [](const auto& info) {
                             return info.param == MintLayout::Phone ? "Phone" : "Tablet";
                         });

} // namespace
