/*
 * Copies the current item's preview from each collection into its picture. Awake binds one
 * listener per collection and OnDestroy removes them, so picks are followed between those two
 * calls rather than only while the object is enabled. Both the listeners and Refresh go through
 * the same three On...Changed methods.
 */
#include "customization/CustomizationPanelImagesHandler.h"

#include "customization/ModificationsManager.h"

namespace hearts {

// A missing image or sprite changes nothing, so the picture already shown stays.
void CustomizationPanelImagesHandler::ApplyPreview(engine::Image* image, engine::SpritePtr sprite) {
    if (image && sprite) {
        image->sprite = std::move(sprite);
        image->preserveAspect = true;
    }
}

// May be null; the callers test for it, so without a manager they do nothing.
ModificationsManager* CustomizationPanelImagesHandler::Manager() const {
    return ModificationsManager::Existing();
}

void CustomizationPanelImagesHandler::Awake() {
    ModificationsManager* manager = ModificationsManager::Instance();
    if (!manager) {
        return;
    }
    // The id in the event is ignored: SetCurrent stores the pick before raising the event, so
    // reading the current item already gives the new one.
    tableBinding = manager->TableCollection().onCurrentChanged.Add(this, [this](int) { OnTableChanged(); });
    backsBinding =
        manager->CardBackCollection().onCurrentChanged.Add(this, [this](int) { OnBacksChanged(); });
    frontsBinding =
        manager->FrontsCardCollection().onCurrentChanged.Add(this, [this](int) { OnFrontsChanged(); });
}

void CustomizationPanelImagesHandler::OnEnable() {
    // The first enabling comes before Start, which does the first refresh itself; from then on
    // each enabling refreshes.
    if (started) {
        Refresh();
    }
}

void CustomizationPanelImagesHandler::OnDestroy() {
    if (ModificationsManager* manager = Manager()) {
        manager->TableCollection().onCurrentChanged.Remove(tableBinding);
        manager->CardBackCollection().onCurrentChanged.Remove(backsBinding);
        manager->FrontsCardCollection().onCurrentChanged.Remove(frontsBinding);
    }
}

// Asking for a current item can also write: with no stored pick, the collection saves its first
// item's id.
void CustomizationPanelImagesHandler::Refresh() {
    OnTableChanged();
    OnFrontsChanged();
    OnBacksChanged();
}

void CustomizationPanelImagesHandler::OnTableChanged() {
    if (ModificationsManager* manager = Manager()) {
        if (auto* item = manager->TableCollection().GetCurrentItem()) {
            ApplyPreview(tablePreview.Get(), item->GetPreviewSprite());
        }
    }
}

void CustomizationPanelImagesHandler::OnFrontsChanged() {
    if (ModificationsManager* manager = Manager()) {
        if (auto* item = manager->FrontsCardCollection().GetCurrentItem()) {
            ApplyPreview(frontsPreview.Get(), item->GetPreviewSprite());
        }
    }
}

void CustomizationPanelImagesHandler::OnBacksChanged() {
    if (ModificationsManager* manager = Manager()) {
        if (auto* item = manager->CardBackCollection().GetCurrentItem()) {
            ApplyPreview(backsPreview.Get(), item->GetPreviewSprite());
        }
    }
}

} // namespace hearts
