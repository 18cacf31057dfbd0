#pragma once

#include "core/PlayerNameRule.h"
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

// The rename panel: a title naming the seat, the name being edited, Cancel and Change. The name rule
// (PlayerNameRule) is applied as the player types: the field takes no more than the rule allows, and
// a name that Change cannot take keeps the panel open with the reason in reasonText.
class ChangePlayerNameControllerUI : public FadeInOutPanel {
public:
    // Scene-set.
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> changeButton;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> labelText;
    // Why the name typed cannot be taken (empty while there is nothing to say).
    engine::Ref<engine::Text> reasonText;

    // The panel closes with no change.
    engine::Event<> onFinishEditing;
    // The accepted new name, as typed.
    engine::Event<const std::string&> onNameChanged;

    // The accepted length of a name, in UTF-16 code units.
    static constexpr int minSize = PlayerNameRule::kMinLength;
    static constexpr int maxSize = PlayerNameRule::kMaxLength;

    // "Change NORTH Player Name".
    static std::string TitleText(PlayerPosition position);

    // Puts `name` into the input and the seat into the title.
    void UpdateView(PlayerPosition position, const std::string& name);
    std::string GetText() const;

    void OnChangeButtonClicked();
    void OnCancelButtonClicked();
    void UnsubscribeFromButtons();
    // What reasonText says now.
    std::string Reason() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowReason(const std::string& reason);

    engine::ListenerGroup buttonListeners_{this};
    engine::ListenerGroup fieldListeners_{this};
};

} // namespace hearts
