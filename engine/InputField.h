#pragma once
// A single-line text input.
//
// The text is UTF-8 and edited by code points: the caret sits between code points, Backspace and
// Delete remove one whole code point, and characterLimit (0: none) counts code points, so a name
// of multi-byte letters is limited exactly like one of plain letters; lengthOf may count otherwise
// (the rule of what the field is for). Typed text is cleaned of ill-formed bytes and control
// characters, and cut at the limit (whole code points only); onLimitReached tells that some of it
// did not fit.
//
// At most one field is edited at a time (Editing()). A press on the field starts editing (the event
// system ends it on a press anywhere else); Enter submits (onSubmit, then editing ends); editing ends
// also on Escape, Tab, or when the field is disabled, raising onEndEdit with the text. Every change of
// the text raises onValueChanged, except through SetTextWithoutNotify.
//
// The field shows its text in textComponent, with a caret while it is edited, and shows the
// placeholder's object only while the text is empty and not being edited.

#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    // How characterLimit measures a text (null: in code points). Must add up over code points.
    std::function<std::size_t(std::string_view)> lengthOf;
    std::string caret = "|"; // drawn at the caret while editing
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;
    // Typed or set text was cut at characterLimit; the argument is the text as it would have been.
    Event<const std::string&> onLimitReached;

    const std::string& GetText() const { return text_; }
    // Cleaned and cut at the limit; the caret moves to the end.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // In code points from the start.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int Length() const;

    bool IsFocused() const { return focused_; }
    static InputField* Editing();
    void ActivateInputField();
    void DeactivateInputField();

    // Editing at the caret (what typing and the editing keys do).
    void Insert(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int codePoints);
    void MoveCaretToStart() { SetCaretPosition(0); }
    void MoveCaretToEnd() { SetCaretPosition(Length()); }
    // Enter: raises onSubmit, then ends editing.
    void Submit();

    void Press() override { ActivateInputField(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent&) override {}
    // Its label and caret are refreshed frame by frame.
    FrameWake NextFrameWake() const override { return FrameWake::EveryFrame(); }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // `text` cleaned and cut to at most `room` (as lengthOf counts); `cut` says whether it was.
    std::string Limited(std::string_view text, std::size_t room, bool& cut) const;
    std::size_t Measure(std::string_view text) const;
    // Sets the text (cleaned and cut) and puts the caret at the end; true when it was cut.
    bool Assign(std::string_view text);
    void Changed();
    void Refresh();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace engine
