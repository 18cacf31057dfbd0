#include "scenes/TableControlsBuilder.h"

#include "core/Hearts.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "scenes/MintUiBuilder.h"
#include "ui/RestartConfirmPanelUI.h"

#include <tuple>

namespace hearts {

using namespace mint;

RestartConfirmPanelUI* BuildRestartConfirmPanel(MintUiBuilder& b, Object* root, Hearts* hearts,
                                                engine::Button* restartButton) {
    Object* o = b.Stretch("RestartPanel", root);
    auto* panel = o->AddComponent<RestartConfirmPanelUI>();
    panel->hearts = hearts;
    std::tie(panel->cancelButton, panel->confirmButton) =
        b.Question(o, RestartConfirmPanelUI::kQuestion, RestartConfirmPanelUI::kWarning, "ConfirmButton",
                   "New match", kDanger);
    o->SetActive(false);
    if (restartButton) {
        engine::Ref<RestartConfirmPanelUI> asks(panel);
        restartButton->onClick.Add([asks] {
            if (RestartConfirmPanelUI* p = asks.Get()) {
                p->RequestRestart();
            }
        });
    }
    return panel;
}

} // namespace hearts
