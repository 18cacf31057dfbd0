#pragma once

#include "customization/ModificationItem.h"
#include "customization/ModificationStyle.h"

namespace hearts {

// A card back: one picture on the back of every card.
class CardBackModificationItem : public ModificationItem<BackStyle> {
public:
    using ModificationItem::ModificationItem;

    // The back picture "<resources folder>/<textureId>", loaded once.
    engine::TexturePtr GetMainTexture();
    void Release() override;

private:
    engine::TexturePtr mainTexture;
};

} // namespace hearts
