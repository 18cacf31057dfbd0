#include "customization/CardBackModificationItem.h"

namespace hearts {

engine::TexturePtr CardBackModificationItem::GetMainTexture() {
    if (!mainTexture) {
        // The stand-in of a missing back keeps a card's shape.
        mainTexture = engine::ResourceReader::LoadTexture(JoinResourcePath(resourcesFolder, value.textureId),
                                                          {180, 252});
    }
    return mainTexture;
}

void CardBackModificationItem::Release() {
    ModificationItem::Release();
    mainTexture.reset();
}

} // namespace hearts
