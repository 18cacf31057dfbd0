#include "engine/InputField.h"

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace engine {

namespace {
Ref<InputField> g_editing;
} // namespace

InputField* InputField::Editing() {
    InputField* f = g_editing.Get();
    return f && f->focused_ ? f : nullptr;
}

std::string InputField::Limited(std::string_view text, std::size_t room) const {
    std::string clean = utf8::SanitizeLine(text);
    if (characterLimit > 0) {
        clean.resize(utf8::Offset(clean, room));
    }
    return clean;
}

int InputField::Length() const {
    return static_cast<int>(utf8::Length(text_));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Limited(text, static_cast<std::size_t>(std::max(0, characterLimit)));
    caret_ = Length();
    Refresh();
}

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) {
        Changed();
    }
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Length());
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) {
        return;
    }
    if (InputField* other = Editing(); other && other != this) {
        other->DeactivateInputField();
    }
    focused_ = true;
    g_editing = this;
    caret_ = Length();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (g_editing == this) {
        g_editing = nullptr;
    }
    Refresh();
    const std::string text = text_; // a listener may change the text
    onEndEdit.Invoke(text);
}

void InputField::Insert(std::string_view typed) {
    const int length = Length();
    const std::size_t room = characterLimit > 0
                                 ? static_cast<std::size_t>(std::max(0, characterLimit - length))
                                 : std::string::npos;
    std::string add = Limited(typed, room);
    if (add.empty()) {
        return;
    }
    text_.insert(utf8::Offset(text_, static_cast<std::size_t>(caret_)), add);
    caret_ += static_cast<int>(utf8::Length(add));
    Changed();
}

void InputField::Backspace() {
    if (caret_ <= 0) {
        return;
    }
    const std::size_t from = utf8::Offset(text_, static_cast<std::size_t>(caret_ - 1));
    const std::size_t to = utf8::Offset(text_, static_cast<std::size_t>(caret_));
    text_.erase(from, to - from);
    --caret_;
    Changed();
}

void InputField::DeleteForward() {
    if (caret_ >= Length()) {
        return;
    }
    const std::size_t from = utf8::Offset(text_, static_cast<std::size_t>(caret_));
    const std::size_t to = utf8::Offset(text_, static_cast<std::size_t>(caret_ + 1));
    text_.erase(from, to - from);
    Changed();
}

void InputField::MoveCaret(int codePoints) {
    SetCaretPosition(caret_ + codePoints);
}

void InputField::Submit() {
    const std::string text = text_;
    onSubmit.Invoke(text);
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0) {
        ActivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::Changed() {
    Refresh();
    const std::string text = text_;
    onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        if (focused_) {
            std::string shown = text_;
            shown.insert(utf8::Offset(shown, static_cast<std::size_t>(caret_)), caret);
            if (t->text != shown) {
                t->text = std::move(shown);
            }
        } else if (t->text != text_) {
            t->text = text_;
        }
    }
    if (Graphic* p = placeholder.Get()) {
        const bool show = text_.empty() && !focused_;
        if (p->GetObject().ActiveSelf() != show) {
            p->GetObject().SetActive(show);
        }
    }
}

} // namespace engine
