/*
 * Builds the title screen and, in the same world, the objects that do the start-up work. The
 * canvas, background, heart and two lines of text come first. Then the service components go on
 * one object, and the loader and selector on another, with the selector given the loader and the
 * wait time. Registration stores a function under the splash scene's id, so nothing is built until
 * the scene manager calls it.
 */
#include "scenes/SplashScene.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GlobalSettingsManager.h"
#include "startup/AppsflyerController.h"
#include "startup/EssentialServicesLoader.h"
#include "startup/FBInitializer.h"
#include "startup/FirebaseInitializer.h"
#include "startup/GameTypeSelector.h"

#include <string>

namespace hearts {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Anchors and pivot are all at the centre, so pos is the offset of the object's middle from the
// parent's middle, with y going up.
Object* Centered(engine::World& world, const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
    Object* o = world.CreateUIObject(name, parent);
    engine::Transform& t = o->GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(pos);
    return o;
}

engine::Text* Label(Object* o, const std::string& text, float size, Color color, bool bold) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

} // namespace

void BuildSplashScene(engine::World& world, const SplashSceneOptions& options) {
    const bool portrait = engine::Screen::current().isPortrait();
    Object* canvasObject = world.CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = portrait ? Vec2{1080, 1920} : Vec2{2560, 1920};
    canvas->matchWidthOrHeight = portrait ? 0 : 1;

    Object* background = world.CreateUIObject("Background", canvasObject);
    background->GetTransform().Stretch();
    auto* fill = background->AddComponent<engine::Image>();
    fill->color = Color::Rgb(18, 74, 46);
    fill->raycastTarget = false;

    std::optional<engine::SpriteAtlas> ui = engine::SpriteAtlas::LoadNamed(options.assetDir, "ui");
    // Measured from the centre, the stack fits both canvas shapes: the heart spans 130 to 390, the
    // title -85 to 85 and the subtitle -180 to -100.
    Object* heart = Centered(world, "Heart", canvasObject, {0, 260}, {260, 260});
    auto* heartImage = heart->AddComponent<engine::Image>();
    heartImage->sprite = ui ? ui->Get("hearts") : nullptr;
    // White keeps the picture's own colours; without the atlas there is no sprite, and the image
    // is tinted red instead.
    heartImage->color = ui ? Color::White() : Color::Rgb(200, 40, 40);
    heartImage->preserveAspect = true;
    heartImage->raycastTarget = false;
    Label(Centered(world, "Title", canvasObject, {0, 0}, {900, 170}), "Hearts", 140, Color::White(), true);
    Label(Centered(world, "Subtitle", canvasObject, {0, -140}, {900, 80}), "Shuffling the deck\xE2\x80\xA6",
          46, Color::Rgb(200, 226, 210), false);

    // The outside-service clients live for the whole process.
    Object* services = world.CreateObject("Services");
    services->AddComponent<FirebaseInitializer>();
    services->AddComponent<AppsflyerController>();
    services->AddComponent<FBInitializer>();

    Object* startup = world.CreateObject("Startup");
    auto* loader = startup->AddComponent<EssentialServicesLoader>();
    auto* selector = startup->AddComponent<GameTypeSelector>();
    // Both fields are set after AddComponent returns, so code that runs inside that call sees only
    // their defaults.
    selector->servicesLoader = loader;
    selector->conversionWaitTimer = options.conversionWaitTimer;
}

void RegisterSplashScene(engine::SceneManager& scenes, const SplashSceneOptions& options) {
    // The options are copied into the function, since it can run after the caller's object is
    // gone.
    scenes.Register(std::string(GlobalSettingsManager::splashID),
                    [options](engine::World& world) { BuildSplashScene(world, options); });
}

} // namespace hearts
