/*
 * Picks the phone or tablet layout, which also fixes the image that skins are painted on, then
 * shows the current table item and subscribes to the collection's changes. Each change arrives as
 * an id, is resolved to an item, and that item's texture goes onto the chosen image. The layout
 * has to be chosen first, because a skin change does nothing while no image is set.
 */
#include "customization/TableController.h"

#include "customization/ModificationsManager.h"
#include "ui/DeviceOrientationHandler.h"

namespace hearts {

void TableController::Start() {
    const bool tablet = DeviceOrientationHandler::CurrentIsTablet();
    // A tablet with no tablet layout, or with isOnlyPhone set, falls through to the phone layout
    // if there is one.
    if (tablet && tabletLayout && !isOnlyPhone) {
        SetTabletLayout();
    } else if (phoneLayout) {
        SetPhoneLayout();
    }
    ModificationsManager* manager = ModificationsManager::Instance();
    if (!manager) {
        return;
    }
    ChangeSkin(manager->TableCollection().GetCurrentItem());
    Unbind();
    binding = manager->TableCollection().onCurrentChanged.Add(this, [this](int id) { OnTableChanged(id); });
}

void TableController::OnDestroy() {
    Unbind();
}

void TableController::Unbind() {
    // Zero stands for "not subscribed", which makes a repeated call harmless.
    if (binding == 0) {
        return;
    }
    if (ModificationsManager* manager = ModificationsManager::Existing()) {
        manager->TableCollection().onCurrentChanged.Remove(binding);
    }
    binding = 0;
}

void TableController::SetTabletLayout() {
    currentImage = tabletImage;
    if (engine::Object* phone = phoneLayout.Get()) {
        phone->SetActive(false);
    }
    tabletLayout->SetActive(true);
}

void TableController::SetPhoneLayout() {
    currentImage = phoneImage;
    phoneLayout->SetActive(true);
    if (engine::Object* tablet = tabletLayout.Get()) {
        tablet->SetActive(false);
    }
}

void TableController::ChangeSkin(TableModificationItem* item) {
    engine::RawImage* image = currentImage.Get();
    if (image && item) {
        image->texture = item->GetTexture();
    }
}

void TableController::OnTableChanged(int id) {
    if (ModificationsManager* manager = ModificationsManager::Existing()) {
        ChangeSkin(manager->TableCollection().ResolveItem(id));
    }
}

} // namespace hearts
