#pragma once
// The game screen's panel sizes and fades, and the helper that builds its panels: sized rectangles,
// pictures from the UI atlas, labels, buttons, toggles and fading or modal panels, all in design units
// that scale with the canvas (see MintPanels.h for the reference sizes). Colours are roles and the
// typefaces come from the design's PanelLook (Mint's when the input names none).
//
// Used by every builder of the game screen's panels, inside the scene's build scope.

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FadeAnimator.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "persistence/ButtonSound.h"
#include "scenes/MintPanels.h"
#include "scenes/PanelLook.h"
#include "ui/PanelDefaultButton.h"
#include "ui/SafeAreaPanel.h"
#include "ui/ScrollIndicatorsHandler.h"

#include <string>
#include <utility>

namespace hearts::mint {

using engine::Color;
using engine::Object;
using engine::TextAnchor;
using engine::Vec2;

// --- look ----------------------------------------------------------------------------------------

// The colour roles of the panels; the design's PanelLook says what each one is.
inline constexpr PanelTint kInk{PanelRole::Ink};
inline constexpr PanelTint kMuted{PanelRole::Muted};
inline constexpr PanelTint kTitle{PanelRole::Title};
inline constexpr PanelTint kPrimary{PanelRole::Primary};
inline constexpr PanelTint kSecondary{PanelRole::Secondary};
inline constexpr PanelTint kDanger{PanelRole::Danger};
inline constexpr PanelTint kGold{PanelRole::Gold};
inline constexpr PanelTint kAction{PanelRole::Action}; // a button on the felt: stands out from the green
inline constexpr PanelTint kOnButton{PanelRole::OnButton};
inline constexpr PanelTint kBackdrop{PanelRole::Backdrop};
inline constexpr PanelTint kBanner{PanelRole::Banner};
inline constexpr PanelTint kRowShade{PanelRole::RowShade};
inline constexpr PanelTint kWhite = Color::White(); // a picture as it is drawn

inline constexpr float kTitleFont = 64;
inline constexpr float kBodyFont = 46;
inline constexpr float kSmallFont = 40;
inline constexpr float kButtonFont = 48;
inline constexpr float kButtonHeight = 124;
inline constexpr float kFadeSeconds = 0.25f;
// The notices hold the match while they show: a quick fade in, then read at full opacity; long enough to
// be read, short enough not to drag.
inline constexpr float kNoticeFadeInSeconds = 0.25f;
inline constexpr float kNoticeHoldSeconds = 0.45f;
inline constexpr float kNoticeFadeOutSeconds = 0.5f;

// --- building blocks -----------------------------------------------------------------------------

class MintUiBuilder {
public:
    MintUiBuilder(engine::World& world, const MintPanelsInput& input, float scale)
        : world_(world), input_(input), k_(scale), look_(input.look ? *input.look : PanelLook::Mint()) {}

    float U(float v) const { return v * k_; }
    Vec2 U(Vec2 v) const { return {v.x * k_, v.y * k_}; }
    const MintPanelsInput& Input() const { return input_; }
    engine::World& World() const { return world_; }
    bool Tablet() const { return input_.layout == MintLayout::Tablet; }
    const PanelLook& Look() const { return look_; }
    // The colour a role has in this design.
    Color Paint(PanelTint tint) const { return look_(tint); }

    Object* Node(const std::string& name, Object* parent) { return world_.CreateUIObject(name, parent); }

    // A rectangle of `size` (design units) whose pivot sits at `anchor` of the parent, moved by `pos`.
    Object* At(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        Object* o = Node(name, parent);
        engine::Transform& t = o->GetTransform();
        t.SetAnchors(anchor, anchor);
        t.SetPivot(anchor);
        t.SetSizeDelta(U(size));
        t.SetAnchoredPosition(U(pos));
        return o;
    }
    // Centred horizontally, `top` design units below the parent's top edge.
    Object* Top(const std::string& name, Object* parent, float top, Vec2 size, float x = 0) {
        Object* o = Node(name, parent);
        engine::Transform& t = o->GetTransform();
        t.SetAnchors({0.5f, 1}, {0.5f, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta(U(size));
        t.SetAnchoredPosition(U(Vec2{x, -top}));
        return o;
    }
    Object* Stretch(const std::string& name, Object* parent, float inset = 0) {
        Object* o = Node(name, parent);
        o->GetTransform().Stretch(U(inset), U(inset), U(inset), U(inset));
        return o;
    }

    engine::SpritePtr Sprite(const char* name) const {
        return input_.uiAtlas ? input_.uiAtlas->Get(name) : nullptr;
    }

    engine::Image* Img(Object* o, const char* sprite, PanelTint color, bool takesClicks = false) {
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = Sprite(sprite);
        image->color = Paint(color);
        image->raycastTarget = takesClicks;
        if (image->sprite && image->sprite->HasBorder()) {
            image->type = engine::Image::Type::Sliced;
        }
        return image;
    }
    engine::Image* Icon(Object* o, const char* sprite, PanelTint color = kWhite) {
        engine::Image* image = Img(o, sprite, color);
        image->preserveAspect = true;
        return image;
    }

    // A player's name: always one line, made smaller rather than wrapped or cut when it is wide.
    engine::Text* NameLabel(Object* o, const std::string& text, float size, PanelTint color,
                            TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false) {
        engine::Text* t = Label(o, text, size, color, alignment, bold);
        t->wrap = false;
        t->shrinkToFit = true;
        return t;
    }

    engine::Text* Label(Object* o, const std::string& text, float size, PanelTint color,
                        TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
        auto* t = o->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = U(size);
        t->color = Paint(color);
        t->alignment = alignment;
        t->bold = bold;
        const bool title = color.byRole && color.role == PanelRole::Title;
        t->face = title ? look_.titleFace : look_.face;
        return t;
    }

    // A pill button with a label; every button clicks.
    engine::Button* MakeButton(Object* o, const std::string& label, PanelTint tint,
                               float fontSize = kButtonFont) {
        engine::Image* face = Img(o, "button", look_.Key(tint), true);
        auto* button = o->AddComponent<engine::Button>();
        button->targetGraphic = face;
        o->AddComponent<ButtonSound>();
        if (!label.empty()) {
            Label(Stretch("Label", o, 12), label, fontSize, kOnButton, TextAnchor::MiddleCenter, true);
        }
        return button;
    }
    engine::Button* IconButton(Object* o, const char* icon, PanelTint tint) {
        engine::Button* button = MakeButton(o, "", tint);
        Object* glyph = Stretch("Icon", o, 22);
        Icon(glyph, icon, kOnButton);
        return button;
    }

    engine::Toggle* MakeToggle(Object* o) {
        engine::Image* off = Img(o, "toggle_off", kWhite, true);
        off->preserveAspect = true;
        Object* onObject = Stretch("On", o);
        engine::Image* on = Img(onObject, "toggle_on", kWhite);
        on->preserveAspect = true;
        auto* toggle = o->AddComponent<engine::Toggle>();
        toggle->targetGraphic = off;
        toggle->graphic = on;
        o->AddComponent<ButtonSound>();
        return toggle;
    }

    // A fading panel object: the group opacity and the fade controller the panel component drives.
    template <class Panel>
    Panel* MakeFading(Object* o, bool blocksTaps, float fadeIn = kFadeSeconds, float fadeOut = kFadeSeconds) {
        auto* group = o->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = blocksTaps;
        group->interactable = blocksTaps;
        auto* fade = o->AddComponent<engine::FadeAnimator>();
        fade->fadeInDuration = fadeIn;
        fade->fadeOutDuration = fadeOut;
        auto* panel = o->AddComponent<Panel>();
        panel->animator = fade;
        return panel;
    }

    // A modal panel: full canvas, a dimmed backdrop that takes every tap, and a window of `size` in
    // the middle of the safe area. Returns the window.
    Object* Modal(Object* panelObject, Vec2 size) {
        Object* backdrop = Stretch("Backdrop", panelObject);
        Img(backdrop, "", kBackdrop, true);
        Object* safe = Stretch("Safe", panelObject);
        safe->AddComponent<SafeAreaPanel>();
        Object* window = At("Window", safe, {0.5f, 0.5f}, {0, 0}, size);
        Img(window, "panel", kWhite, true);
        return window;
    }

    // A modal question: a title, a line under it, "Cancel" on the left and the action (an object named
    // `actionName`) on the right; the keys go to Cancel first (Enter is the safe answer). Returns the
    // two buttons, Cancel first.
    std::pair<engine::Button*, engine::Button*> Question(Object* panelObject, const std::string& title,
                                                         const std::string& text, const char* actionName,
                                                         const std::string& action, PanelTint actionTint) {
        Object* window = Modal(panelObject, {920, 520});
        Label(Top("Title", window, 60, {840, 120}), title, kTitleFont, kTitle, TextAnchor::MiddleCenter,
              true);
        Label(Top("Text", window, 180, {840, 90}), text, kBodyFont, kMuted);
        engine::Button* cancel =
            MakeButton(Top("CancelButton", window, 330, {360, kButtonHeight}, -200), "Cancel", kSecondary);
        engine::Button* act =
            MakeButton(Top(actionName, window, 330, {360, kButtonHeight}, 200), action, actionTint);
        PanelDefaultButton::Add(*panelObject, {cancel});
        return {cancel, act};
    }
    // A modal fading panel. Only the window fades: the backdrop dims the table at once, so a fade
    // redraws the window's area and not the whole screen (the software renderer redraws what changed).
    template <class Panel>
    std::pair<Panel*, Object*> ModalFading(Object* panelObject, Vec2 size) {
        Object* window = Modal(panelObject, size);
        auto* group = window->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        auto* fade = panelObject->AddComponent<engine::FadeAnimator>();
        fade->group = group;
        fade->fadeInDuration = kFadeSeconds;
        fade->fadeOutDuration = kFadeSeconds;
        auto* panel = panelObject->AddComponent<Panel>();
        panel->animator = fade;
        return {panel, window};
    }

    // Makes `viewport` a vertical scroll view of `content`, with a more-below marker in the lower right
    // corner of `page` while there is more below.
    engine::ScrollRect* VerticalScroll(Object* page, Object* viewport, Object* content) {
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        scroll->vertical = true;
        Object* more = At("MoreBelow", page, {1, 0}, {-40, 146}, {90, 90});
        Icon(more, "arrow_down", kMuted);
        viewport->AddComponent<ScrollIndicatorsHandler>()->downIndicator = more;
        return scroll;
    }

    // A faint band behind a table row.
    void RowShade(Object* row) { Img(row, "", kRowShade); }

private:
    engine::World& world_;
    const MintPanelsInput& input_;
    float k_;
    PanelLook look_;
};

} // namespace hearts::mint
