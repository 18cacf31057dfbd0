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
}

void ChangePlayerNameControllerUI::OnDestroy() {
    UnsubscribeFromButtons();
    FadeInOutPanel::OnDestroy();
}

std::string ChangePlayerNameControllerUI::TitleText(PlayerPosition position) {
    std::string seat(ToString(position));
    for (char& c : seat) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "Change " + seat + " Player Name";
}

int ChangePlayerNameControllerUI::Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte belongs to the character before it
        }
        // A four-byte sequence is a character beyond U+FFFF: a surrogate pair in UTF-16.
        units += (byte >= 0xF0) ? 2 : 1;
    }
    return units;
}

void ChangePlayerNameControllerUI::UpdateView(PlayerPosition position, const std::string& name) {
    if (auto* input = inputField.Get()) {
        input->SetText(name);
    }
    if (auto* label = labelText.Get()) {
        label->text = TitleText(position);
    }
}

std::string ChangePlayerNameControllerUI::GetText() const {
    const engine::InputField* input = inputField.Get();
    return input ? input->GetText() : std::string();
}

void ChangePlayerNameControllerUI::OnChangeButtonClicked() {
    const std::string text = GetText();
    const int length = Utf16Length(text);
    if (length < minSize || length > maxSize) {
        onFinishEditing.Invoke();
        return;
    }
    onNameChanged.Invoke(text);
}

void ChangePlayerNameControllerUI::OnCancelButtonClicked() {
    onFinishEditing.Invoke();
}

void ChangePlayerNameControllerUI::UnsubscribeFromButtons() {
    buttonListeners_.RemoveAll();
}

} // namespace hearts
