/*
 * Holds the text as UTF-8 and the caret as a code point index, converting to byte offsets only at
 * the moment of an edit. New text passes through Limited, which cleans and cuts it; edits then go
 * through Changed, which redraws the label before raising onValueChanged. Focus is recorded twice,
 * in the field's focused_ and in the shared g_editing, and ActivateInputField and
 * DeactivateInputField keep the two in step.
 */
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

// A field counts as edited only while g_editing still resolves to it and its own focused_ is set.
InputField* InputField::Editing() {
    InputField* f = g_editing.Get();
    return f && f->focused_ ? f : nullptr;
}

std::size_t InputField::Measure(std::string_view text) const {
    return lengthOf ? lengthOf(text) : utf8::Length(text);
}

std::string InputField::Limited(std::string_view text, std::size_t room, bool& cut) const {
    std::string clean = utf8::SanitizeLine(text);
    cut = false;
    // Without a limit `room` is ignored and only the cleaning applies. Otherwise code points are
    // measured one by one and the loop stops at the first that does not fit, even if a later one
    // would: sizes 1, 3, 1 in a room of 3 keep just the first.
    if (characterLimit > 0 && Measure(clean) > room) {
        // Whole code points, as many as fit.
        std::size_t end = 0;
        std::size_t used = 0;
        while (end < clean.size()) {
            const std::size_t next = utf8::Offset(clean.substr(end), 1) + end;
            const std::size_t size = Measure(std::string_view(clean).substr(end, next - end));
            if (used + size > room) {
                break;
            }
            used += size;
            end = next;
        }
        clean.resize(end);
        cut = true;
    }
    return clean;
}

int InputField::Length() const {
    return static_cast<int>(utf8::Length(text_));
}

bool InputField::Assign(std::string_view text) {
    bool cut = false;
    // The old text is replaced, so the whole limit is available as room, unlike in Insert.
    text_ = Limited(text, static_cast<std::size_t>(std::max(0, characterLimit)), cut);
    caret_ = Length();
    Refresh();
    return cut;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text);
}

void InputField::SetText(std::string_view text) {
    // Assign reports only whether it cut, so the old text is kept to tell whether anything
    // changed. A cut that ends in the same text raises onLimitReached without onValueChanged.
    const std::string before = text_;
    const bool cut = Assign(text);
    if (text_ != before) {
        Changed();
    }
    if (cut) {
        onLimitReached.Invoke(utf8::SanitizeLine(text));
    }
}

void InputField::SetCaretPosition(int position) {
    // The clamp lets MoveCaret pass a sum that lies before the start or past the end.
    caret_ = std::clamp(position, 0, Length());
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) {
        return;
    }
    // The other field is ended first, so its onEndEdit listeners run before this field is marked
    // as edited, and its clearing of g_editing cannot undo the assignment below.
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
    // Cleared before the event is raised, so a listener that ends editing again returns at the
    // check above and onEndEdit is not raised twice.
    focused_ = false;
    if (g_editing == this) {
        g_editing = nullptr;
    }
    Refresh();
    const std::string text = text_; // a listener may change the text
    onEndEdit.Invoke(text);
}

void InputField::Insert(std::string_view typed) {
    const std::size_t used = Measure(text_);
    const std::size_t limit = static_cast<std::size_t>(std::max(0, characterLimit));
    // With limit 10 and 7 used the room is 3. Text already over the limit, possible when
    // characterLimit was lowered later, gives 0 instead of an unsigned wrap.
    const std::size_t room = characterLimit > 0 ? (used < limit ? limit - used : 0) : std::string::npos;
    bool cut = false;
    const std::string add = Limited(typed, room, cut);
    const std::size_t at = utf8::Offset(text_, static_cast<std::size_t>(caret_));
    std::string wanted;
    // Built before text_ is changed, since `at` is an offset into the old text.
    if (cut) {
        wanted = text_;
        wanted.insert(at, utf8::SanitizeLine(typed));
    }
    if (!add.empty()) {
        text_.insert(at, add);
        caret_ += static_cast<int>(utf8::Length(add));
        Changed();
    }
    if (cut) {
        onLimitReached.Invoke(wanted); // after the change, so it has the last word
    }
}

void InputField::Backspace() {
    if (caret_ <= 0) {
        return;
    }
    // The two offsets enclose the code point before the caret: in "aé" with the caret at 2 they
    // are 1 and 3, so both bytes of the last letter go.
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

// An onSubmit listener may change the text or end editing itself. The first makes onEndEdit carry
// the newer text; the second turns the call below into a no-op.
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
    // Picks up changes made directly to public members such as caret, textComponent or
    // placeholder, which raise no refresh of their own.
    Refresh();
}

void InputField::Changed() {
    Refresh();
    const std::string text = text_;
    onValueChanged.Invoke(text);
}

// The caret string goes into a copy, never into text_. Label and placeholder are written only when
// they differ, so the call on each LateUpdate leaves an up-to-date field alone.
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
