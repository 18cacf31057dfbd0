#pragma once
// Three pictures of the current designs (table, card fronts, card backs), kept up to date with the
// player's picks. It shows the current previews on its first frame and again whenever its object is
// opened, and unbinds from the collections when destroyed.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace hearts {

class ModificationsManager;

class CustomizationPanelImagesHandler : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set; any may be absent.
    engine::Ref<engine::Image> tablePreview;
    engine::Ref<engine::Image> frontsPreview;
    engine::Ref<engine::Image> backsPreview;

    // Puts the sprite into the image, keeping its aspect ratio.
    static void ApplyPreview(engine::Image* image, engine::SpritePtr sprite);
    // All three previews from the current items.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override {
        started = true;
        Refresh();
    }
    void OnDestroy() override;

private:
    void OnTableChanged();
    void OnFrontsChanged();
    void OnBacksChanged();

    ModificationsManager* Manager() const;
    bool started = false;
    engine::Event<int>::Id tableBinding = 0, frontsBinding = 0, backsBinding = 0;
};

} // namespace hearts
