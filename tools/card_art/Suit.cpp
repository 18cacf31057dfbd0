/*
 * Turns ranks and suits into sprite names, index labels, inks and pip masks. Suit characters and
 * ink arrays are laid out in the enum order of Suit, so reordering it means reordering them.
 * PipMask gets its shape from PipSdf.
 */
#include "tools/card_art/Suit.h"

#include "tools/art/SdfShapes.h"

namespace cardart {

std::string SpriteName(int rank, Suit suit) {
    static constexpr char kRanks[] = "23456789TJQKA";
    static constexpr char kSuitChars[] = {'C', 'D', 'S', 'H'};
    // Rank must be 2 to 14: 10 reads index 8, so the ten of hearts is TH.
    return {kRanks[rank - 2], kSuitChars[static_cast<int>(suit)]};
}

std::string RankLabel(int rank) {
    switch (rank) {
    case kJack:
        return "J";
    case kQueen:
        return "Q";
    case kKing:
        return "K";
    case kAce:
        return "A";
    default:
        return std::to_string(rank);
    }
}

SuitInks SuitInks::Classic() {
    const art::Color red = art::Color::Hex(0xC62828), black = art::Color::Hex(0x1C1C22);
    return {{black, red, black, red}};
}

SuitInks SuitInks::Ivory() {
    const art::Color crimson = art::Color::Hex(0xA8142E), navy = art::Color::Hex(0x17264A);
    return {{navy, crimson, navy, crimson}};
}

SuitInks SuitInks::FourColour() {
    return {{art::Color::Hex(0x2E7D32), art::Color::Hex(0x1565C0), art::Color::Hex(0x1C1C22),
             art::Color::Hex(0xC62828)}};
}

art::Sdf PipSdf(Suit suit) {
    switch (suit) {
    case Suit::Clubs:
        return art::sdf::Club;
    case Suit::Diamonds:
        return art::sdf::Diamond;
    case Suit::Spades:
        return art::sdf::Spade;
    case Suit::Hearts:
        return art::sdf::Heart;
    }
    return art::sdf::Heart;
}

art::Mask PipMask(Suit suit, art::Vec2 centre, float height, bool upsideDown) {
    // Applied right to left: turn about the pip's own origin, scale to pixels, then move. Turning
    // after the move would swing the pip round the canvas origin.
    const art::Affine m = art::Affine::Translate(centre.x, centre.y) * art::Affine::Scale(height) *
                          art::Affine::Rotate(upsideDown ? art::kPi : 0.0f);
    return art::Rasterizer::FillSdf(PipSdf(suit), m, art::sdf::PipBounds());
}

} // namespace cardart
