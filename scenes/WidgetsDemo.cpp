/*
 * Builds a scene that shows the engine's widgets working: buttons, toggles, a text field, a
 * scrolling grid, a row of turned cards and a fading panel. A small Builder makes the objects,
 * which are placed by hand in a column of 1080 units. Each widget reports to a text through a
 * listener added with an owner object, and no state is kept outside the scene.
 * RegisterWidgetsDemoScene only stores the build function under a name, and the widgets are made
 * when the scene manager calls it.
 */
#include "scenes/WidgetsDemo.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/EventSystem.h"
#include "engine/FadeAnimator.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/World.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace hearts {

namespace {

using namespace engine;

const Color kFelt = Color::Rgb(18, 84, 52);
const Color kInk = Color::Rgb(245, 240, 225);
const Color kDim = Color::Rgb(190, 215, 195);

// Borrows the world and the atlases for the length of the build, so it must not outlive them.
// Either atlas may be null. Its sprites are then null too, and the pictures are left with their
// tint alone.
struct Builder {
    World& world;
    const SpriteAtlas* ui;
    const SpriteAtlas* cards;

    SpritePtr Ui(const char* name) const { return ui ? ui->Get(name) : nullptr; }
    SpritePtr Card(const char* name) const { return cards ? cards->Get(name) : nullptr; }

    // A rectangle hanging from the top edge of `parent`: `x` from the left, `top` down from the top.
    Object* Row(Object* parent, const char* name, float x, float top, float w, float h) const {
        Object* o = world.CreateUIObject(name, parent);
        Transform& t = o->GetTransform();
        t.SetAnchors({0, 1}, {0, 1});
        t.SetPivot({0, 1});
        t.SetSizeDelta({w, h});
        // Canvas y grows upwards, so the distance down is negated: a top of 240 becomes y = -240.
        t.SetAnchoredPosition({x, -top});
        return o;
    }
    // Stretches with the parent and keeps the same inset on all four sides, so it needs no size of
    // its own.
    Object* Fill(Object* parent, const char* name, float inset = 0) const {
        Object* o = world.CreateUIObject(name, parent);
        o->GetTransform().Stretch(inset, inset, inset, inset);
        return o;
    }
    // A null sprite is allowed: the felt passes one and relies on the colour alone.
    Image* Picture(Object* o, SpritePtr sprite, Color tint = Color::White(), bool sliced = false) const {
        auto* img = o->AddComponent<Image>();
        img->sprite = std::move(sprite);
        img->color = tint;
        img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
        return img;
    }
    // The text goes on a new child that fills the parent, so it can lie over an image the parent
    // carries.
    Text* Label(Object* parent, const char* name, const std::string& text, float size,
                TextAnchor align = TextAnchor::MiddleLeft, Color color = kInk) const {
        auto* t = Fill(parent, name)->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = align;
        t->color = color;
        return t;
    }
    Button* MakeButton(Object* parent, const char* name, const std::string& caption, float x, float top,
                       float w, float h) const {
        Object* o = Row(parent, name, x, top, w, h);
        Image* img = Picture(o, Ui("button"), Color::White(), true);
        auto* b = o->AddComponent<Button>();
        b->targetGraphic = img;
        Label(o, "Caption", caption, 44, TextAnchor::MiddleCenter, Color::Rgb(40, 30, 20))->bold = true;
        return b;
    }
    // The off picture is the background, and the on picture is a child over it that the Toggle
    // gets as its graphic.
    Toggle* MakeToggle(Object* parent, const char* name, SpritePtr off, SpritePtr on, float x, float top,
                       float w, float h) const {
        Object* o = Row(parent, name, x, top, w, h);
        Image* bg = Picture(o, std::move(off));
        Object* check = Fill(o, "Checkmark");
        // The test reads bg->sprite because `off` has already been moved from. Without pictures
        // the check mark is yellow, so it stands out from the white background.
        Picture(check, std::move(on), bg->sprite ? Color::White() : Color::Rgb(240, 200, 60));
        auto* t = o->AddComponent<Toggle>();
        t->targetGraphic = bg;
        t->graphic = check->GetComponent<Image>();
        return t;
    }
};

// Two decimals are always written, so 0.5 becomes "0.50". snprintf never writes past the buffer,
// whatever the value.
std::string Fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

} // namespace

void BuildWidgetsDemoScene(World& world, const std::filesystem::path& assetDir) {
    // The atlases outlive the builder: the sprites they hand out keep their textures alive.
    const std::optional<SpriteAtlas> uiAtlas = SpriteAtlas::LoadNamed(assetDir, "ui");
    const std::optional<SpriteAtlas> cardAtlas = SpriteAtlas::LoadNamed(assetDir, "cards");
    const Builder b{world, uiAtlas ? &*uiAtlas : nullptr, cardAtlas ? &*cardAtlas : nullptr};

    Object* root = world.CreateUIObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    const bool portrait = Screen::current().isPortrait();
    // Portrait matches the width, so the 1080-unit column is as wide as the screen. Landscape
    // matches the height, so the canvas is 1920 units high and the column leaves room at its
    // sides. The scale worked out for the column below relies on these same numbers.
    canvas->referenceResolution = portrait ? Vec2{1080, 1920} : Vec2{2560, 1920};
    canvas->matchWidthOrHeight = portrait ? 0.0f : 1.0f;

    b.Picture(b.Fill(root, "Felt"), nullptr, kFelt)->raycastTarget = false;
    // The widgets sit in a 1080-unit-wide column (centred on a landscape screen), in the safe area.
    Object* column = world.CreateUIObject("Column", root);
    {
        Transform& t = column->GetTransform();
        t.SetAnchors({0.5f, 0}, {0.5f, 1});
        t.SetPivot({0.5f, 0.5f});
        const Rect safe = Screen::current().safeArea();
        // Screen pixels are turned into canvas units with the scale the canvas uses, and the
        // column is then cut down to the safe area. On a 1080 by 1920 screen with a safe area from
        // y = 40 and 1800 high, the scale is 1, the top inset 80 and the bottom inset 40. The
        // column is 120 shorter than the canvas and its centre moves by (40 - 80) / 2 = -20.
        const float h = static_cast<float>(Screen::current().height());
        const float scale = portrait ? static_cast<float>(Screen::current().width()) / 1080.0f : h / 1920.0f;
        const float top = (h - safe.y - safe.h) / scale, bottom = safe.y / scale;
        t.SetSizeDelta({1080, -(top + bottom)});
        t.SetAnchoredPosition({0, (bottom - top) / 2});
    }

    b.Label(b.Row(column, "Title", 60, 40, 960, 110), "Text", "Widgets", 72, TextAnchor::MiddleCenter)->bold =
        true;
    Text* status = b.Label(b.Row(column, "Status", 60, 150, 960, 60), "Text",
                           "Tab, arrows and Enter work too", 34, TextAnchor::MiddleCenter, kDim);
    // The back key: Escape on a desktop. The listener goes with the label when the scene unloads.
    EventSystem::OnBackKey().Add(status, [status] { status->text = "Back key pressed"; });

    // Button with a press counter.
    Button* press = b.MakeButton(column, "PressButton", "Press me", 60, 240, 380, 120);
    Text* pressed = b.Label(b.Row(column, "Pressed", 480, 240, 540, 120), "Text", "Not pressed yet", 40);
    // The counter lives inside the handler, which is why the lambda is mutable, and each build of
    // the scene starts again from zero. The first press gives "Pressed 1 time", the second
    // "Pressed 2 times".
    press->onClick.Add(pressed, [pressed, count = 0]() mutable {
        ++count;
        pressed->text = "Pressed " + std::to_string(count) + (count == 1 ? " time" : " times");
    });

    // A switch.
    Toggle* sound =
        b.MakeToggle(column, "SoundToggle", b.Ui("toggle_off"), b.Ui("toggle_on"), 60, 400, 160, 90);
    // Set without a notification, so the label's first text has to be written to agree with it by
    // hand.
    sound->SetIsOnWithoutNotify(true);
    Text* soundLabel = b.Label(b.Row(column, "SoundLabel", 260, 400, 760, 90), "Text", "Sound: on", 40);
    sound->onValueChanged.Add(soundLabel, [soundLabel](bool on) {
        soundLabel->text = std::string("Sound: ") + (on ? "on" : "off");
    });

    // Three choices, one at a time.
    auto* group = b.Row(column, "ScoreChoices", 60, 530, 960, 90)->AddComponent<ToggleGroup>();
    Text* choice = b.Label(b.Row(column, "ChoiceLabel", 660, 530, 360, 90), "Text", "Match to 100", 40);
    const std::array<int, 3> scores{50, 100, 150};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The toggles stand at 60, 260 and 460. Each number starts 80 further right and is 110
        // wide, so the first ends at 250, just before the next toggle. The last ends at 650,
        // before the label at 660.
        const float x = 60 + 200 * static_cast<float>(i);
        Toggle* t = b.MakeToggle(column, "Choice", b.Ui("radio_off"), b.Ui("radio_on"), x, 540, 70, 70);
        b.Label(b.Row(column, "ChoiceText", x + 80, 530, 110, 90), "Text", std::to_string(scores[i]), 40);
        // The first choice is set before the toggle joins the group and gets its listener. It must
        // agree with the "Match to 100" written in the label above.
        t->SetIsOnWithoutNotify(scores[i] == 100);
        t->SetGroup(group);
        t->onValueChanged.Add(choice, [choice, score = scores[i]](bool on) {
            // A change of choice turns one toggle on and another off. Only the one turned on
            // writes the label, so the order of the two notices doesn't matter.
            if (on) {
                choice->text = "Match to " + std::to_string(score);
            }
        });
    }

    // A name field, at most 12 letters.
    Object* fieldBox = b.Row(column, "NameField", 60, 660, 600, 110);
    b.Picture(fieldBox, b.Ui("input_field"), Color::White(), true);
    auto* field = fieldBox->AddComponent<InputField>();
    field->characterLimit = 12;
    Text* fieldText = b.Label(fieldBox, "Text", "", 44, TextAnchor::MiddleLeft, Color::Rgb(30, 30, 30));
    // Replaces the full stretch from Label with 28 units of room at the left and right. The
    // placeholder gets the same, so typed text starts where the hint stood.
    fieldText->GetTransform().Stretch(28, 0, 28, 0);
    Text* placeholder =
        b.Label(fieldBox, "Placeholder", "Your name", 44, TextAnchor::MiddleLeft, Color::Rgb(130, 130, 130));
    placeholder->GetTransform().Stretch(28, 0, 28, 0);
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    Text* hello = b.Label(b.Row(column, "Hello", 700, 660, 320, 110), "Text", "Hello!", 40);
    field->onValueChanged.Add(
        hello, [hello](const std::string& s) { hello->text = s.empty() ? "Hello!" : "Hi " + s; });

    // A scroll view of cards in a grid.
    Object* view = b.Row(column, "CardScroll", 60, 810, 960, 560);
    b.Picture(view, b.Ui("panel"), Color::Rgb(255, 255, 255, 230), true);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    Object* viewport = b.Fill(view, "Viewport", 24);
    scroll->viewport = viewport;
    Object* content = world.CreateUIObject("Content", viewport);
    {
        Transform& t = content->GetTransform();
        // The content hangs from the viewport's top edge, has its full width and has its pivot at
        // the top, so it grows downwards as the fitter below sets its height.
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, 0});
    }
    scroll->content = content;
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // The viewport is 960 - 48 = 912 wide, or 896 inside the padding. Five cells need 748 and six
    // would need 900, so a row has room for five. The 24 cards then take five rows, 1044 units
    // with spacing and padding, against a viewport 512 high, which gives the view something to
    // scroll.
    grid->cellSize = {140, 196};
    grid->spacing = {12, 12};
    grid->padding = {8, 8, 8, 8};
    grid->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    static const char* const kGridCards[] = {"AS", "KS", "QS", "JS", "TS", "9S", "AH", "KH",
                                             "QH", "JH", "TH", "9H", "AD", "KD", "QD", "JD",
                                             "TD", "9D", "AC", "KC", "QC", "JC", "TC", "9C"};
    for (const char* name : kGridCards) {
        Image* img = b.Picture(world.CreateUIObject(name, content), b.Card(name));
        img->preserveAspect = true;
    }
    Text* where = b.Label(b.Row(column, "ScrollLabel", 60, 1380, 960, 60), "Text", "Scrolled to the top", 34,
                          TextAnchor::MiddleCenter, kDim);
    // The vertical value runs from 1 at the top to 0 at the end. The margin of 0.001 lets a value
    // that is nearly there count as the end itself, and halfway reads "Scrolled to 0.50".
    scroll->onValueChanged.Add(where, [where](Vec2 v) {
        where->text = v.y >= 0.999f   ? "Scrolled to the top"
                      : v.y <= 0.001f ? "Scrolled to the end"
                                      : "Scrolled to " + Fixed2(v.y);
    });

    // A row of overlapping cards: one turned on the screen, one half turned over.
    Object* row = b.Row(column, "CardRow", 60, 1460, 960, 230);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // The negative spacing makes the overlap: five cards of 150 with four overlaps of 40 take 590
    // of the row's 960 units.
    h->spacing = -40;
    h->childAlignment = TextAnchor::MiddleCenter;
    static const char* const kRowCards[] = {"2C", "QS", "AH", "JD", "TH"};
    for (std::size_t i = 0; i < 5; ++i) {
        Object* card = world.CreateUIObject(kRowCards[i], row);
        card->GetTransform().SetSizeDelta({150, 210});
        b.Picture(card, b.Card(kRowCards[i]))->raycastTarget = false;
        // Turning about z tilts the card within the screen's plane. Turning about y by 60 degrees
        // swings it round its upright axis, so it looks about half as wide (cos 60° = 0.5).
        if (i == 1) {
            card->GetTransform().SetLocalEulerAngles({0, 0, 12});
        } else if (i == 3) {
            card->GetTransform().SetLocalEulerAngles({0, 60, 0});
        }
    }

    // A panel that fades out and back in.
    Object* fading = b.Row(column, "FadingPanel", 520, 1720, 500, 130);
    b.Picture(fading, b.Ui("panel"), Color::Rgb(250, 225, 160), true)->raycastTarget = false;
    auto* fadeGroup = fading->AddComponent<CanvasGroup>();
    // Starts invisible, so the SetBool(true) below has a fade to show when the scene opens. The
    // caption's first text, "Fading in", fits that state.
    fadeGroup->alpha = 0;
    auto* fade = fading->AddComponent<FadeAnimator>();
    fade->fadeInDuration = fade->fadeOutDuration = 0.4f;
    Text* fadeText =
        b.Label(fading, "Text", "Fading in", 40, TextAnchor::MiddleCenter, Color::Rgb(60, 40, 20));
    fade->onShowingFinished.Add(fadeText, [fadeText] { fadeText->text = "Shown"; });
    fade->onHidingFinished.Add(fadeText, [fadeText] { fadeText->text = "Hidden"; });
    fade->SetBool(FadeAnimator::kEnable, true);
    Button* fadeButton = b.MakeButton(column, "FadeButton", "Fade", 60, 1725, 380, 120);
    // The flag holds what was last asked for and not how far the fade has come, so a click in the
    // middle of a fade asks for the opposite. The caption changes at once, and the two finished
    // listeners replace it when the fade ends.
    fadeButton->onClick.Add(fade, [fade, fadeText] {
        const bool show = !fade->GetBool(FadeAnimator::kEnable);
        fadeText->text = show ? "Fading in" : "Fading out";
        fade->SetBool(FadeAnimator::kEnable, show);
    });
}

void RegisterWidgetsDemoScene(SceneManager& scenes) {
    // Nothing is built at this point. The asset folder is fixed when the program is compiled,
    // through the HEARTS_ASSET_DIR macro.
    scenes.Register("widgets", [](World& world) { BuildWidgetsDemoScene(world, HEARTS_ASSET_DIR); });
}

} // namespace hearts
