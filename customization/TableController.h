#pragma once
// Puts the current table skin on the table and picks the table's phone or tablet layout, once, on its
// first frame (a later turn of the screen is not followed). It follows the table collection while it
// lives and unbinds itself when destroyed, so a collection that outlives the scene never calls into a
// table that is gone.

#include "customization/TableModificationItem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hearts {

class TableController : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set; either layout may be absent.
    engine::Ref<engine::Object> phoneLayout;
    engine::Ref<engine::Object> tabletLayout;
    engine::Ref<engine::RawImage> phoneImage;
    engine::Ref<engine::RawImage> tabletImage;
    bool isOnlyPhone = false;

    void OnTableChanged(int id);
    void ChangeSkin(TableModificationItem* item);
    engine::RawImage* CurrentImage() const { return currentImage.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetTabletLayout();
    void SetPhoneLayout();
    void Unbind();

    engine::Ref<engine::RawImage> currentImage;
    engine::Event<int>::Id binding = 0;
};

} // namespace hearts
