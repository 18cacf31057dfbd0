// The game screen played from the keyboard, through real SDL key events polled by the window's
// platform (offscreen), as a person at a desktop plays it.

#include "scenes/MintScene.h"

#include "common/TempFolder.h"
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace hearts;

struct KeyboardScene {
    test_support::TempFolder folder;
    engine::ScopedDataFolder data{folder.path()};
    engine::ScopedScreen screen{engine::Screen::phonePreset()};
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create({.offscreen = true});
    engine::World world;

    KeyboardScene() {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(std::filesystem::path(HEARTS_ASSET_DIR) / "sounds");
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        RegisterMintScene(world.Scenes(), options);
        LaunchCounter::SetLaunchCount(2); // a second launch: the game starts without the start panel
        world.Scenes().LoadSceneNow("Mint");
        // It asks for a rating instead; declined from the keyboard.
        if (platform) {
            Frames(2);
            EXPECT_TRUE(TabTo("RatePanel/Safe/Window/NotNowButton"));
            Key(SDLK_RETURN);
            Frame();
            EXPECT_FALSE(world.FindObject("Canvas/Panels/RatePanel")->ActiveInHierarchy());
        }
    }
    ~KeyboardScene() {
        world.Teardown();
        installed.reset();
    }

    // One frame as the main loop runs it: input, update, drawing.
    void Frame() {
        platform->PollEvents(world);
        world.Frame(1.0 / 60.0);
        platform->Render(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int max = 60 * 60) {
        for (int i = 0; i < max && !done(); ++i) {
            Frame();
        }
        return done();
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    engine::Object* Focused() {
        engine::EventSystem* events = platform->Events();
        engine::Selectable* s = events ? events->Focused() : nullptr;
        return s ? &s->GetObject() : nullptr;
    }
    // Tab until the object whose path ends in `path` has the focus (at most one round of the
    // screen's controls).
    bool TabTo(const std::string& path) {
        for (int i = 0; i < 40; ++i) {
            Key(SDLK_TAB);
            Frame();
            const std::string focused = Focused() ? Focused()->Path() : std::string();
            if (focused.size() >= path.size() && focused.ends_with(path)) {
                return true;
            }
        }
        return false;
    }
    Hearts* Match() {
        engine::Object* o = world.FindObject("Canvas/Hearts");
        return o ? o->GetComponent<Hearts>() : nullptr;
    }
    Human* South() {
        engine::Object* o = world.FindObject("Canvas/Seats/South");
        return o ? o->GetComponent<Human>() : nullptr;
    }
};

bool IsUnder(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->Parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

} // namespace

// Tab to Restart, Escape (the quit panel opens over it), Enter: the match in progress stays.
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
    EXPECT_TRUE(quit->ActiveInHierarchy());
    // The panel's own buttons are reached from the keyboard.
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
