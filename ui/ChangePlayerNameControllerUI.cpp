/*
 * Runs the rename question: UpdateView fills the panel for one seat, listeners on the field and
 * the buttons follow what the player does, and two events carry the outcome. Change and Enter end
 * in the same check, which either shows a refusal or raises the new name. Nothing here hides the
 * panel or stores the name.
 */
#include "ui/ChangePlayerNameControllerUI.h"

#include <cctype>

namespace hearts {

void ChangePlayerNameControllerUI::Awake() {
    FadeInOutPanel::Awake();
    if (auto* b = changeButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { OnChangeButtonClicked(); }, b);
    }
    if (auto* b = cancelButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { OnCancelButtonClicked(); }, b);
    }
    if (auto* input = inputField.Get()) {
        // The field counts as the rule does, so it never holds more than a name can be.
        input->characterLimit = maxSize;
        input->lengthOf = [](std::string_view text) { return PlayerNameRule::Length(text); };
        fieldListeners_.Add(
            input->onLimitReached,
            [this](const std::string& wanted) { ShowReason(PlayerNameRule::Refusal(wanted).value_or("")); },
            input);
        // An edit withdraws the reason shown, since it spoke of a text that is no longer in the
        // field.
        fieldListeners_.Add(
            input->onValueChanged, [this](const std::string&) { ShowReason(""); }, input);
        // Enter in the name field does what Change does, through the button (its click sound included).
        fieldListeners_.Add(
            input->onSubmit,
            [this](const std::string&) {
                if (auto* b = changeButton.Get()) {
                    b->Press();
                }
            },
            input);
    }
}

void ChangePlayerNameControllerUI::OnDestroy() {
    UnsubscribeFromButtons();
    fieldListeners_.RemoveAll();
    FadeInOutPanel::OnDestroy();
}

std::string ChangePlayerNameControllerUI::TitleText(PlayerPosition position) {
    std::string seat(ToString(position));
    for (char& c : seat) {
        // toupper is defined only for unsigned char values and EOF, so a char that may be negative
        // is converted first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "Change " + seat + " Player Name";
}

void ChangePlayerNameControllerUI::UpdateView(PlayerPosition position, const std::string& name) {
    if (auto* input = inputField.Get()) {
        input->SetText(name);
    }
    if (auto* label = labelText.Get()) {
        label->text = TitleText(position);
    }
    // The panel serves one seat after another, so a reason left from an earlier name must not
    // stand beside the new one.
    ShowReason("");
}

std::string ChangePlayerNameControllerUI::GetText() const {
    const engine::InputField* input = inputField.Get();
    // A panel without a field reads as an empty name, which then goes through the rule like any
    // other.
    return input ? input->GetText() : std::string();
}

void ChangePlayerNameControllerUI::OnChangeButtonClicked() {
    const std::string text = GetText();
    // The field's limit only caps the length, so the full rule is asked here before the name goes
    // out to the listeners.
    if (std::optional<std::string> refusal = PlayerNameRule::Refusal(text)) {
        ShowReason(*refusal); // the panel stays open: the player mends the name or cancels
        return;
    }
    onNameChanged.Invoke(text);
}

void ChangePlayerNameControllerUI::ShowReason(const std::string& reason) {
    if (auto* label = reasonText.Get()) {
        label->text = reason;
    }
}

std::string ChangePlayerNameControllerUI::Reason() const {
    const engine::Text* label = reasonText.Get();
    return label ? label->text : std::string();
}

void ChangePlayerNameControllerUI::OnCancelButtonClicked() {
    onFinishEditing.Invoke();
}

// Drops the button listeners only. The field's stay until OnDestroy, so Enter would still press
// Change, but nothing in this class would answer it.
void ChangePlayerNameControllerUI::UnsubscribeFromButtons() {
    buttonListeners_.RemoveAll();
}

} // namespace hearts
