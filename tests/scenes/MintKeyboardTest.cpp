// The game screen played from the keyboard, through real SDL key events polled by the window's
// platform (offscreen), as a person at a desktop plays it.

#include "KeyboardScene.h"

#include "engine/InputField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace hearts;
using hearts::scenetest::KeyboardScene;

bool IsUnder(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->Parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

} // namespace

// Tab to Restart, Escape (the quit panel opens over it), Enter: the match in progress stays, and the
// quit question is answered with its Cancel.
TEST(MintKeyboardTest, EnterNeverPressesWhatTheQuitPanelCovers) {
    KeyboardScene s;
    ASSERT_TRUE(s.platform);
    s.Frames(30);
    engine::Ref<Hearts> match(s.Match());
    ASSERT_TRUE(match);
    ASSERT_TRUE(s.TabTo("RestartButton"));

    KeyboardScene::Key(SDLK_ESCAPE);
    s.Frames(20);
    engine::Object* quit = s.world.FindObject("Canvas/QuitPanel");
    ASSERT_TRUE(quit && quit->ActiveInHierarchy());
    EXPECT_TRUE(s.Focused() == nullptr || IsUnder(s.Focused(), quit))
        << "the focus ring stays on " << s.Focused()->Path() << " behind the quit panel";

    KeyboardScene::Key(SDLK_RETURN);
    s.Frames(30);
    EXPECT_TRUE(match) << "Enter restarted the match behind the quit panel";
    EXPECT_FALSE(quit->ActiveInHierarchy()) << "Enter is the quit question's Cancel";
    // The panel's own buttons are reached from the keyboard.
    KeyboardScene::Key(SDLK_ESCAPE);
    s.Frames(20);
    ASSERT_TRUE(quit->ActiveInHierarchy());
    EXPECT_TRUE(s.TabTo("CancelButton"));
    KeyboardScene::Key(SDLK_RETURN);
    s.Frames(10);
    EXPECT_FALSE(quit->ActiveInHierarchy());
}

// The pass button gives up the focus as its panel fades out.
TEST(MintKeyboardTest, ThePassButtonLosesTheFocusWhenPressed) {
    KeyboardScene s;
    ASSERT_TRUE(s.platform);
    Human* south = s.South();
    ASSERT_NE(south, nullptr);
    ASSERT_TRUE(s.FramesUntil([&] { return south->IsChoosingPass() && south->IsSelectingAllowed(); }));
    for (int i = 0; i < 3; ++i) {
        south->OnCardClicked(south->hand->Get(i));
    }
    s.Frames(10);
    ASSERT_TRUE(s.TabTo("PassButton"));
    KeyboardScene::Key(SDLK_RETURN);
    s.Frame();
    engine::Object* panel = s.world.FindObject("Canvas/Panels/SafeArea/PassPanel");
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 30 && panel->ActiveInHierarchy(); ++i) {
        EXPECT_EQ(s.Focused(), nullptr) << "the focus ring stays on the fading pass button";
        s.Frame();
    }
}

// Enter in the rename field presses Change.
TEST(MintKeyboardTest, EnterInTheNameFieldChangesTheName) {
    KeyboardScene s;
    ASSERT_TRUE(s.platform);
    s.Frames(30);
    ASSERT_TRUE(s.TabTo("South/Label/Name"));
    KeyboardScene::Key(SDLK_RETURN);
    s.Frames(30);
    engine::Object* field = s.world.FindObject("Canvas/Panels/RenamePanel/Safe/Window/NameInput");
    ASSERT_TRUE(field && field->ActiveInHierarchy());
    ASSERT_TRUE(s.platform->Events()->Click(*field));
    for (int i = 0; i < 12; ++i) {
        KeyboardScene::Key(SDLK_BACKSPACE);
    }
    KeyboardScene::Type("Zed");
    s.Frame();
    ASSERT_EQ(field->GetComponent<engine::InputField>()->GetText(), "Zed");
    KeyboardScene::Key(SDLK_RETURN);
    s.Frames(30);
    EXPECT_EQ(s.South()->Name(), "Zed");
}
