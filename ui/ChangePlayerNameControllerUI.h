#pragma once

#include "core/rules/CardTypes.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/InputField.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/FadeInOutPanel.h"

#include <string>
#include <string_view>

namespace hearts {

// The rename panel: a title naming the seat, the name being edited, Cancel and Change. A name that is
// empty or longer than the limit closes the panel exactly as Cancel does.
class ChangePlayerNameControllerUI : public FadeInOutPanel {
public:
    // Scene-set.
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> changeButton;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> labelText;

    // The panel closes with no change.
    engine::Event<> onFinishEditing;
    // The accepted new name, as typed.
    engine::Event<const std::string&> onNameChanged;

    // The accepted length of a name, in UTF-16 code units.
    int minSize = 1;
    int maxSize = 9;

    // "Change NORTH Player Name".
    static std::string TitleText(PlayerPosition position);
    // Length of UTF-8 `text` in UTF-16 code units (a character beyond U+FFFF counts two).
    static int Utf16Length(std::string_view text);

    // Puts `name` into the input and the seat into the title.
    void UpdateView(PlayerPosition position, const std::string& name);
    std::string GetText() const;

    void OnChangeButtonClicked();
    void OnCancelButtonClicked();
    void UnsubscribeFromButtons();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerGroup buttonListeners_{this};
};

} // namespace hearts
