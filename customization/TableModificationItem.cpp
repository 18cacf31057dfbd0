/*
 * Loads the table picture on first request, keeps it for later ones, and forgets it on release so
 * the next request loads again.
 */
#include "customization/TableModificationItem.h"

namespace hearts {

engine::TexturePtr TableModificationItem::GetTexture() {
    if (!_texture) {
        _texture = engine::ResourceReader::LoadTexture(JoinResourcePath(resourcesFolder, value.textureId));
    }
    return _texture;
}

void TableModificationItem::Release() {
    ModificationItem::Release();
    _texture.reset();
}

} // namespace hearts
