#pragma once

// CardSet: a set of cards as a 64-bit mask, one bit per card. Bit (suit * 16 + rank) stands for the
// card, so each suit owns a 16-bit lane whose bits 2 … 14 are its ranks. Increasing bit order is the
// natural hand order (clubs, diamonds, spades, hearts, each ascending), so iteration, Lowest() and
// Highest() follow it. A plain value: copying is free, nothing allocates.

#include "core/rules/CardTypes.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace hearts {

class CardSet {
public:
    static constexpr std::uint64_t kLaneMask = 0x7FFCull; // ranks 2 … 14 of one suit
    static constexpr std::uint64_t kAllBits =
        kLaneMask | (kLaneMask << 16) | (kLaneMask << 32) | (kLaneMask << 48);

    constexpr CardSet() = default;
    constexpr CardSet(std::initializer_list<CardData> cards) {
        for (const CardData& c : cards) {
            Add(c);
        }
    }
    static constexpr CardSet FromBits(std::uint64_t bits) {
        CardSet s;
        s.bits_ = bits & kAllBits;
        return s;
    }
    static constexpr CardSet FullDeck() { return FromBits(kAllBits); }
    static constexpr CardSet OfCards(std::span<const CardData> cards) {
        CardSet s;
        for (const CardData& c : cards) {
            s.Add(c);
        }
        return s;
    }
    static constexpr CardSet Suit(Suits suit) { return FromBits(kLaneMask << Shift(suit)); }

    // Cards must be valid (suit 0 … 3, rank 2 … 14); the mask only keeps the shift defined.
    static constexpr int BitOf(const CardData& c) { return (Shift(c.Suit) + static_cast<int>(c.Rank)) & 63; }
    static constexpr CardData CardAtBit(int bit) {
        return CardData(static_cast<Suits>(bit >> 4), static_cast<Ranks>(bit & 15));
    }

    constexpr std::uint64_t Bits() const { return bits_; }
    constexpr int Size() const { return PopCount(bits_); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool Contains(const CardData& c) const { return (bits_ >> BitOf(c)) & 1u; }
    constexpr bool ContainsAll(CardSet other) const { return (other.bits_ & ~bits_) == 0; }
    constexpr bool Intersects(CardSet other) const { return (bits_ & other.bits_) != 0; }

    constexpr void Add(const CardData& c) { bits_ |= Bit(c); }
    constexpr void Remove(const CardData& c) { bits_ &= ~Bit(c); }
    constexpr CardSet With(const CardData& c) const { return FromBits(bits_ | Bit(c)); }
    constexpr CardSet Without(const CardData& c) const { return FromBits(bits_ & ~Bit(c)); }

    constexpr CardSet OfSuit(Suits suit) const { return FromBits(bits_ & (kLaneMask << Shift(suit))); }
    constexpr CardSet WithoutSuit(Suits suit) const { return FromBits(bits_ & ~(kLaneMask << Shift(suit))); }
    constexpr bool HasSuit(Suits suit) const { return !OfSuit(suit).Empty(); }
    // The ranks held in one suit as a 16-bit lane (bit r = rank r).
    constexpr std::uint32_t RankBits(Suits suit) const {
        return static_cast<std::uint32_t>((bits_ >> Shift(suit)) & kLaneMask);
    }
    // Every card is of `suit` (true for the empty set).
    constexpr bool ContainsOnly(Suits suit) const { return WithoutSuit(suit).Empty(); }

    // Natural-order extremes; the set must not be empty.
    constexpr CardData Lowest() const { return CardAtBit(std::countr_zero(bits_)); }
    constexpr CardData Highest() const { return CardAtBit(63 - std::countl_zero(bits_)); }

    friend constexpr bool operator==(CardSet a, CardSet b) = default;
    friend constexpr CardSet operator|(CardSet a, CardSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr CardSet operator&(CardSet a, CardSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr CardSet operator-(CardSet a, CardSet b) { return FromBits(a.bits_ & ~b.bits_); }
    constexpr CardSet& operator|=(CardSet o) {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr CardSet& operator&=(CardSet o) {
        bits_ &= o.bits_;
        return *this;
    }
    constexpr CardSet& operator-=(CardSet o) {
        bits_ &= ~o.bits_;
        return *this;
    }

    // Forward iteration in natural order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CardData;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CardData;

        constexpr Iterator() = default;
        constexpr explicit Iterator(std::uint64_t rest) : rest_(rest) {}
        constexpr CardData operator*() const { return CardAtBit(std::countr_zero(rest_)); }
        constexpr Iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        friend constexpr bool operator==(Iterator a, Iterator b) = default;

    private:
        std::uint64_t rest_ = 0;
    };
    constexpr Iterator begin() const { return Iterator(bits_); }
    constexpr Iterator end() const { return Iterator(0); }

    // Copies the cards in natural order into `out` (which must hold Size() cards); returns the count.
    constexpr int CopyTo(std::span<CardData> out) const {
        int n = 0;
        for (CardData c : *this) {
            out[static_cast<std::size_t>(n++)] = c;
        }
        return n;
    }
    std::vector<CardData> ToVector() const;
    // Cards in natural order, each followed by a comma: "C2,HQ," (empty set: "").
    std::string ToString() const;

    // Without a hardware instruction std::popcount becomes a library call; the inline bit count is
    // several times faster on the rules' hot paths.
    static constexpr int PopCount(std::uint64_t x) {
#if defined(__POPCNT__)
        return std::popcount(x);
#else
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
    }

private:
    static constexpr int Shift(Suits suit) {
        return static_cast<int>(suit) * 16;
    }
    static constexpr std::uint64_t Bit(const CardData& c) {
        return std::uint64_t{1} << BitOf(c);
    }

    std::uint64_t bits_ = 0;
};

} // namespace hearts
