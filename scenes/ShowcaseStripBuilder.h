#pragma once
// The other-games strip of the Mint game screen: a caption, a row of games (picture and name) that
// scrolls sideways, a busy line while the list loads and arrows at the ends while more lies beyond.
// Built into `area`, a rectangle the caller places and sizes (design units `size`).

#include "scenes/MintUiBuilder.h"

namespace hearts {

namespace other_games {
class OtherGamesLoaderView;
}

other_games::OtherGamesLoaderView* BuildShowcaseStrip(mint::MintUiBuilder& b, engine::Object* area,
                                                      engine::Vec2 size,
                                                      PanelTint captionColor = mint::kMuted);

} // namespace hearts
