#pragma once
// The single owner of the three design collections; everything else reaches them through it.
// A scene-local service: it survives a reload of the game scene and is removed when the screen
// design is switched (the new scene brings a fresh one). The scene fills the collections' items and
// folders before the manager is awoken; Init runs once, on the accepted instance.

#include "customization/DesignCollections.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/Singleton.h"

namespace hearts {

class ModificationsManager : public Singleton<ModificationsManager>, public ILocalSingleton {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    TableModificationCollection tableCollection;
    CardFrontsModificationCollection frontsCardCollection;
    CardBackModificationCollection cardBackCollection;

    TableModificationCollection& TableCollection() { return tableCollection; }
    CardFrontsModificationCollection& FrontsCardCollection() { return frontsCardCollection; }
    CardBackModificationCollection& CardBackCollection() { return cardBackCollection; }

    // Drops the pictures of every design not in use (they are read again when next shown).
    void ReleaseUnused();

protected:
    void OnAwake() override { Init(); }

private:
    void Init();
};

} // namespace hearts
