/*
 * Builds the two pieces of the screen-design switch. The settings row pairs a caption with one
 * pill toggle per design and hands the toggles, in screen order, to a selector that shares its
 * object with the toggle group. The confirmation window routes its two buttons to the window
 * component's own handlers. Handlers hold engine::Ref handles and test them before use, so a click
 * or change that arrives after an object is gone does nothing.
 */
#include "scenes/DesignSwitchBuilder.h"

#include "customization/ChangeDesignWindow.h"
#include "customization/DesignItemToggle.h"
#include "customization/DesignSelectorView.h"
#include "customization/DesignToggleGroup.h"

#include <array>
#include <utility>

namespace hearts {

using namespace mint;

namespace {

// One pill of the pair: ink on grey while off, white on green while on.
DesignItemToggle* DesignSwitch(MintUiBuilder& b, Object* row, const char* name, float x, Vec2 size,
                               GameDesign design) {
    // Static, so the handler below can use it without capturing it.
    static constexpr Color kOffFace = Color::Rgb(214, 218, 224);
    Object* o = b.At(name, row, {1, 0.5f}, {x, 0}, size);
    engine::Image* face = b.Img(o, "button", kOffFace, true);
    engine::Text* label =
        b.Label(b.Stretch("Label", o, 10), name, kSmallFont + 2, kInk, TextAnchor::MiddleCenter, true);
    auto* toggle = o->AddComponent<DesignItemToggle>();
    toggle->targetGraphic = face;
    toggle->gameDesign = design;
    o->AddComponent<ButtonSound>();
    engine::Ref<engine::Image> faceRef(face);
    engine::Ref<engine::Text> text(label);
    // The colours are read now and copied into the handler. The builder is only borrowed for the
    // build, so the handler must not capture b.
    const Color on = b.Look().Key(kPrimary), onText = b.Paint(kOnButton), offText = b.Paint(kInk);
    // The pill is made in its off colours and repainted only from this event, so a toggle that is
    // switched on without raising it would keep the grey face.
    toggle->onValueChanged.Add(toggle, [faceRef, text, on, onText, offText](bool isOn) {
        if (engine::Image* f = faceRef.Get()) {
            f->color = isOn ? on : kOffFace;
        }
        if (engine::Text* t = text.Get()) {
            t->color = isOn ? onText : offText;
        }
    });
    return toggle;
}

} // namespace

DesignSelectorView* BuildDesignSelectorRow(MintUiBuilder& b, Object* window, float top, float height) {
    Object* row = b.Top("DesignSelector", window, top, {900, height});
    Object* caption = b.At("Caption", row, {0, 0.5f}, {24, 0}, {420, height});
    caption->GetTransform().SetPivot({0, 0.5f});
    b.Label(caption, "Screen design", kBodyFont, kInk, TextAnchor::MiddleLeft);
    auto* group = row->AddComponent<DesignToggleGroup>();
    auto* selector = row->AddComponent<DesignSelectorView>();
    selector->toggleGroup = group;
    const Vec2 size{200, height - 14};
    const std::array<std::pair<const char*, GameDesign>, 2> designs{
        {{"Mint", GameDesign::Mint}, {"Old", GameDesign::Old}}};
    // With 200-wide pills x starts at -226, and the step of 216 puts the second at -10, next to
    // the row's right edge. The start leaves room for exactly two pills, so a third design needs a
    // new start value.
    float x = -10 - size.x - 16;
    for (const auto& [name, design] : designs) {
        selector->designToggles.emplace_back(DesignSwitch(b, row, name, x, size, design));
        x += size.x + 16;
    }
    return selector;
}

ChangeDesignWindow* BuildChangeDesignWindow(MintUiBuilder& b, Object* root) {
    Object* o = b.Stretch("ChangeDesignWindow", root);
    auto [window, frame] = b.ModalFading<ChangeDesignWindow>(o, {960, 640});
    b.Label(b.Top("Title", frame, 50, {880, 100}), "Switch the screen design?", kTitleFont - 6, kTitle,
            TextAnchor::MiddleCenter, true);
    b.Label(b.Top("Text", frame, 170, {860, 220}),
            "The game screen opens again in the other design. Your match goes on from the start of "
            "this trick.",
            kBodyFont, kMuted, TextAnchor::MiddleCenter);
    // Two 380-wide buttons at -210 and 210 leave 40 between them.
    Object* cancel = b.Top("CancelButton", frame, 450, {380, kButtonHeight}, -210);
    engine::Ref<ChangeDesignWindow> ref(window);
    b.MakeButton(cancel, "Cancel", kSecondary)->onClick.Add([ref] {
        if (ChangeDesignWindow* w = ref.Get()) {
            w->OnCancelButtonClicked();
        }
    });
    Object* change = b.Top("ChangeButton", frame, 450, {380, kButtonHeight}, 210);
    engine::Button* changeButton = b.MakeButton(change, "Change", kPrimary);
    changeButton->onClick.Add([ref] {
        if (ChangeDesignWindow* w = ref.Get()) {
            w->OnChangeButtonClicked();
        }
    });
    // The player has just picked the design, and the match goes on in it: Enter is Change.
    PanelDefaultButton::Add(*o, {changeButton});
    // Switched off last, once the children and the default button are in place.
    o->SetActive(false);
    return window;
}

} // namespace hearts
