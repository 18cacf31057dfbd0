/*
 * Builds the welcome panel and wires it into a game scene. A small builder class makes the same
 * window twice, narrow and wide, and the panel's controller receives both, so that one can be
 * picked for the screen. Either OK button ends in the controller's OnOkClicked. BuildGameStart
 * adds the game manager, routes design changes and Quit to it, then builds the panel and the
 * component that is given its controller. It has to run after the rest of the canvas is built,
 * because the panel must lie on top.
 */
#include "scenes/StartPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/ButtonSound.h"
#include "startup/DummyPanelController.h"
#include "startup/GameManager.h"
#include "startup/StartupFlowControllerUI.h"
#include "ui/PanelDefaultButton.h"
#include "ui/QuitPanelControllerUI.h"
#include "ui/SafeAreaPanel.h"
#include "ui/UIManager.h"

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::TextAnchor;
using engine::Vec2;

constexpr const char* kTitle = "Welcome to Hearts";
// Layout gives this text a block of fixed height at font size 44, 300 in the narrow window and 200
// in the wide one, so longer wording has to be checked against both.
constexpr const char* kAbout =
    "You sit South against three computer players. Every hand, pass three cards, then play "
    "thirteen tricks: follow suit if you can, and the highest card of the suit led takes the trick.";
constexpr const char* kGoal =
    "Avoid the hearts (1 point each) and the queen of spades (13). When a player reaches the match "
    "score, the lowest total wins.";

// Keeps references to the world and the look, so both must outlive the builder; it is meant as a
// local for the length of one build.
class PanelBuilder {
public:
    PanelBuilder(engine::World& world, const StartPanelLook& look) : world_(world), look_(look) {}

    // The anchor doubles as the pivot: with {0, 1} and {70, -90} the object's top left corner sits
    // 70 right of and 90 below the parent's. Size and position are both multiplied by the scale,
    // so callers pass design units.
    Object* At(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        Object* o = world_.CreateUIObject(name, parent);
        engine::Transform& t = o->GetTransform();
        t.SetAnchors(anchor, anchor);
        t.SetPivot(anchor);
        t.SetSizeDelta({size.x * look_.scale, size.y * look_.scale});
        t.SetAnchoredPosition({pos.x * look_.scale, pos.y * look_.scale});
        return o;
    }
    engine::Image* Img(Object* o, const char* sprite, Color color, bool takesClicks) {
        auto* image = o->AddComponent<engine::Image>();
        // An empty name or a missing atlas gives an image without a sprite, a plain area of
        // colour, which is what the backdrop relies on.
        image->sprite = look_.atlas && *sprite ? look_.atlas->Get(sprite) : nullptr;
        image->color = color;
        image->raycastTarget = takesClicks;
        if (image->sprite && image->sprite->HasBorder()) {
            image->type = engine::Image::Type::Sliced;
        }
        return image;
    }
    engine::Text* Label(Object* o, const std::string& text, float size, Color color, TextAnchor align,
                        bool bold) {
        auto* t = o->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size * look_.scale;
        t->color = color;
        t->alignment = align;
        t->bold = bold;
        t->face = look_.face;
        return t;
    }
    engine::Button* OkButton(Object* o) {
        engine::Image* face = Img(o, "button", look_.button, true);
        auto* button = o->AddComponent<engine::Button>();
        button->targetGraphic = face;
        o->AddComponent<ButtonSound>();
        Object* label = world_.CreateUIObject("Label", o);
        label->GetTransform().Stretch();
        Label(label, "OK", 52, look_.buttonText, TextAnchor::MiddleCenter, true);
        return button;
    }

    // One layout: a window of `size` with the heart, the title, the two paragraphs and OK. Wide
    // windows put the heart beside the text.
    engine::Button* Layout(Object* parent, const char* name, Vec2 size, bool wide) {
        Object* window = At(name, parent, {0.5f, 0.5f}, {0, 0}, size);
        window->GetTransform().SetPivot({0.5f, 0.5f});
        Img(window, "panel", look_.window, true);
        const float textX = wide ? 360 : 0;
        // Wide: the text starts at 360, 50 past the heart's right edge at 310, and a 1500 window
        // leaves 1060 for it with 80 free on the right. Narrow: 50 is kept on each side, so a 960
        // window gives 860.
        const float textWidth = wide ? size.x - 440 : size.x - 100;
        Object* heart = At("Heart", window, wide ? Vec2{0, 1} : Vec2{0.5f, 1},
                           wide ? Vec2{70, -90} : Vec2{0, -50}, wide ? Vec2{240, 240} : Vec2{170, 170});
        Img(heart, "hearts", Color::White(), false)->preserveAspect = true;
        // Distances run down from the window's top. Narrow: the heart ends at 220, the title
        // starts at 240, and the last paragraph ends at 920, above OK at 1006 in a 1180 window.
        // Wide: the text ends at 570 and OK starts at 646 of 820. Changing a height or window size
        // means redoing these sums.
        const float top = wide ? 70 : 240;
        auto block = [&](const char* blockName, float y, float height) {
            Object* o = At(blockName, window, {0, 1}, {wide ? textX : 50, -y}, {textWidth, height});
            return o;
        };
        Label(block("Title", top, 100), kTitle, 64, look_.title,
              wide ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter, true);
        Label(block("About", top + 120, wide ? 200 : 300), kAbout, 44, look_.text, TextAnchor::UpperLeft,
              false);
        Label(block("Goal", top + (wide ? 340 : 440), wide ? 160 : 240), kGoal, 44, look_.text,
              TextAnchor::UpperLeft, false);
        Object* ok = At("OkButton", window, {0.5f, 0}, {0, 50}, {420, 124});
        return OkButton(ok);
    }

private:
    engine::World& world_;
    const StartPanelLook& look_;
};

} // namespace

StartPanel BuildStartPanel(engine::World& world, Object* root, const StartPanelLook& look) {
    PanelBuilder b(world, look);
    Object* panel = world.CreateUIObject("StartPanel", root);
    panel->GetTransform().Stretch();
    // The backdrop is a sibling of the safe area object, not a child, so it covers the screen out
    // to the edges; it is made first so that the windows draw over it.
    Object* backdrop = world.CreateUIObject("Backdrop", panel);
    backdrop->GetTransform().Stretch();
    b.Img(backdrop, "", look.backdrop, true);
    Object* safe = world.CreateUIObject("Safe", panel);
    safe->GetTransform().Stretch();
    safe->AddComponent<SafeAreaPanel>();

    StartPanel out;
    out.controller = panel->AddComponent<DummyPanelController>();
    out.phoneOk = b.Layout(safe, "PhoneLayout", {960, 1180}, false);
    out.tabletOk = b.Layout(safe, "TabletLayout", {1500, 820}, true);
    // Layout returns only the button, and the window is found as its parent, so OK must stay a
    // direct child of the window.
    out.controller->phoneLayout = out.phoneOk->GetObject().Parent();
    out.controller->tabletLayout = out.tabletOk->GetObject().Parent();
    // Enter is OK, whatever else the panel offers.
    PanelDefaultButton::Add(*panel, {out.phoneOk, out.tabletOk});
    // The click handlers hold a Ref and check it at each click, so a click after the controller is
    // gone does nothing.
    engine::Ref<DummyPanelController> controller(out.controller);
    for (engine::Button* ok : {out.phoneOk, out.tabletOk}) {
        ok->onClick.Add([controller] {
            if (DummyPanelController* c = controller.Get()) {
                c->OnOkClicked();
            }
        });
    }
    panel->SetActive(false);
    return out;
}

} // namespace hearts

namespace hearts {

GameStart BuildGameStart(engine::World& world, engine::Object* canvas, engine::Object* services,
                         const StartPanelLook& look, UIManager* uiManager) {
    GameStart out;
    out.gameManager = services->AddComponent<GameManager>();
    if (uiManager) {
        // The manager is looked up when a design is confirmed, not captured here, so the call is
        // dropped if none exists by then.
        uiManager->changeDesign = [](GameDesign design) {
            if (GameManager* manager = GameManager::Existing()) {
                manager->ChangeDesign(design);
            }
        };
        engine::Object* quitPanel = uiManager->quitPanel.Get();
        if (auto* quit = quitPanel ? quitPanel->GetComponent<QuitPanelControllerUI>() : nullptr) {
            quit->quitGame = [] {
                if (GameManager* manager = GameManager::Existing()) {
                    manager->QuitGame();
                }
            };
        }
    }
    engine::Object* root = world.CreateUIObject("StartUp", canvas);
    root->GetTransform().Stretch();
    out.startPanel = BuildStartPanel(world, root, look);
    // The component sits on the root, which stays active, because the panel below it starts
    // switched off.
    auto* flow = root->AddComponent<StartupFlowControllerUI>();
    flow->dummyPanelController = out.startPanel.controller;
    return out;
}

} // namespace hearts
