#pragma once

#include "core/rules/CardTypes.h"
#include "customization/ModificationItem.h"
#include "customization/ModificationStyle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace hearts {

// A set of card fronts: a sprite sheet whose sprites are named by rank then suit ("QS", "TH", "2c").
class CardFrontsModificationItem : public ModificationItem<FrontsStyle> {
public:
    struct CardData {
        CardData(Suits suit, Ranks rank, engine::SpritePtr sprite)
            : Suit(suit), Rank(rank), Sprite(std::move(sprite)) {}
        Suits Suit;
        Ranks Rank;
        engine::SpritePtr Sprite;
    };
    using CardsData = std::vector<CardData>;

    using ModificationItem::ModificationItem;

    // The faces of the sheet "<resources folder>/<atlasId>", in the sheet's order; sprites whose name
    // is not exactly two characters are skipped. Loaded once; the same list on every call. A sheet
    // that cannot be read gives an empty list (one line in the debug log).
    std::shared_ptr<const CardsData> GetTextures();
    // The face of that card in this set (the first entry with its suit and rank), or null.
    engine::SpritePtr FaceOf(Suits suit, Ranks rank);
    void Release() override;

    // The suit of a sheet letter: C clubs, S spades, D diamonds, anything else hearts (any case).
    static Suits MapCardsSuit(std::string_view s);
    // The rank of a sheet character: 2-9, T, J, Q, K, A (any case); anything else two.
    static Ranks MapCardsRank(std::string_view r);

private:
    std::shared_ptr<const CardsData> cardsData;
};

} // namespace hearts
