/*
 * Turns a sprite sheet into a list of card faces and looks faces up in it. GetTextures builds the
 * list on first use, decoding each sprite's name through the two Map functions, and keeps it in
 * cardsData; FaceOf searches that same list, and Release drops it.
 */
#include "customization/CardFrontsModificationItem.h"

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"

#include <cctype>

namespace hearts {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values. Empty
// input gives '\0', which falls through to the defaults of the callers.
char Upper(std::string_view s) {
    return s.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
}

} // namespace

Suits CardFrontsModificationItem::MapCardsSuit(std::string_view s) {
    switch (Upper(s)) {
    case 'C':
        return Suits::CLUBS;
    case 'S':
        return Suits::SPADES;
    case 'D':
        return Suits::DIAMONDS;
    default:
        return Suits::HEARTS;
    }
}

Ranks CardFrontsModificationItem::MapCardsRank(std::string_view r) {
    const char c = Upper(r);
    if (c >= '2' && c <= '9') {
        // Relies on Ranks numbering two to nine by face value: '7' - '0' is 7, so "7" becomes the
        // seven.
        return static_cast<Ranks>(c - '0');
    }
    switch (c) {
    case 'T':
        return Ranks::TEN;
    case 'J':
        return Ranks::JACK;
    case 'Q':
        return Ranks::QUEEN;
    case 'K':
        return Ranks::KING;
    case 'A':
        return Ranks::ACE;
    default:
        return Ranks::TWO;
    }
}

std::shared_ptr<const CardFrontsModificationItem::CardsData> CardFrontsModificationItem::GetTextures() {
    if (cardsData) {
        return cardsData;
    }
    auto list = std::make_shared<CardsData>();
    const std::string sheet = JoinResourcePath(resourcesFolder, value.atlasId);
    auto atlas = engine::SpriteAtlas::Load(engine::ResourceReader::PathOf(sheet, ".json"),
                                   engine::ResourceReader::PathOf(sheet, ".png"));
    if (!atlas) {
        engine::Log::warning("card fronts: the sheet " + sheet +
                             " cannot be read; the cards keep their faces");
    } else {
        atlas->ForEach([&](const engine::SpritePtr& sprite) {
            const std::string& name = sprite->name;
            if (name.size() != 2) {
                return; // not a card face
            }
            const std::string_view n(name);
            // Suit is the second character, rank the first: "2c" gives CLUBS and TWO. Unknown
            // letters are not rejected, so a two-character name such as "xx" is listed as the two
            // of hearts.
            list->emplace_back(MapCardsSuit(n.substr(1, 1)), MapCardsRank(n.substr(0, 1)), sprite);
        });
    }
    // Stored even when empty, so an unreadable sheet is not tried again until Release().
    cardsData = std::move(list);
    return cardsData;
}

engine::SpritePtr CardFrontsModificationItem::FaceOf(Suits suit, Ranks rank) {
    // The temporary pointer may go at once, since cardsData keeps the list alive during the loop.
    for (const CardData& entry : *GetTextures()) {
        if (entry.Suit == suit && entry.Rank == rank) {
            return entry.Sprite;
        }
    }
    return nullptr;
}

void CardFrontsModificationItem::Release() {
    ModificationItem::Release();
    // Callers still holding the list keep it; only the next GetTextures() reads the sheet again.
    cardsData.reset();
}

} // namespace hearts
