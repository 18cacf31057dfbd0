#pragma once

#include "customization/ModificationItem.h"
#include "customization/ModificationStyle.h"

namespace hearts {

// A table skin: one picture stretched over the table.
class TableModificationItem : public ModificationItem<TableStyle> {
public:
    using ModificationItem::ModificationItem;

    // The table picture "<resources folder>/<textureId>", loaded once.
    engine::TexturePtr GetTexture();
    void Release() override;

private:
    engine::TexturePtr _texture;
};

} // namespace hearts
