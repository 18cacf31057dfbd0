#pragma once
// One design item: an id, its style record, and its pictures, loaded from the game's resources on
// first demand and kept until Release(). Items are plain values owned by their collection.

#include "engine/ResourceReader.h"
#include "engine/Texture.h"

#include <memory>
#include <string>
#include <utility>

namespace hearts {

// "a/b/c" from the non-empty parts.
std::string JoinResourcePath(const std::string& a, const std::string& b, const std::string& c = {});

template <class Style>
class ModificationItem {
public:
    ModificationItem() = default;
    ModificationItem(int id, Style value) : id(id), value(std::move(value)) {}
    virtual ~ModificationItem() = default;

    int ID() const { return id; }
    const Style& Value() const { return value; }
    const std::string& PreviewFolder() const { return previewFolder; }
    const std::string& ResourcesFolder() const { return resourcesFolder; }

    // Takes the collection's folders.
    template <class Collection>
    void Init(const Collection& collection) {
        previewFolder = collection.PreviewsFolder();
        resourcesFolder = collection.ResourcesFolder();
    }

    engine::TexturePtr GetPreviewTexture() {
        if (!previewTexture) {
            previewTexture = engine::ResourceReader::LoadTexture(
                JoinResourcePath(resourcesFolder, previewFolder, value.previewId), {256, 200});
        }
        return previewTexture;
    }

    // The whole preview picture as a sprite (pivot in the middle).
    engine::SpritePtr GetPreviewSprite() {
        if (!previewSprite) {
            engine::TexturePtr texture = GetPreviewTexture();
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->texture = texture;
            sprite->region = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
            sprite->name = value.previewId;
            previewSprite = std::move(sprite);
        }
        return previewSprite;
    }

    // Drops the cached pictures (they are loaded again on demand).
    virtual void Release() {
        previewTexture.reset();
        previewSprite.reset();
    }

protected:
    int id = 0;
    Style value;
    std::string previewFolder;
    std::string resourcesFolder;
    engine::TexturePtr previewTexture;
    engine::SpritePtr previewSprite;
};

} // namespace hearts
