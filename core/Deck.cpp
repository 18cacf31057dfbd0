/*
 * Keeps the undealt cards as a list of weak handles whose back is the top, beside a second list
 * that remembers every built card wherever it has gone. Awake picks the card size, Create fills
 * both lists, and Shuffle and the two deals then work on the first list only. Dealing moves
 * handles out of that list into the players' hands before any card starts to fly; PushTo and
 * ReclaimAll bring them back. Design changes go through the second list, so they also reach cards
 * that are in hands or on the table.
 */
#include "core/Deck.h"

#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Uuid.h"

#include <algorithm>
#include <stdexcept>

namespace hearts {

namespace {

constexpr float kDealTime = 1.0f;

// Live cards come before dead handles, and two dead handles compare as equal, which keeps the
// strict ordering std::sort requires.
void SortByValue(std::vector<CardRef>& cards) {
    std::sort(cards.begin(), cards.end(),
              [](const CardRef& a, const CardRef& b) { return a && b ? a->CompareTo(*b) < 0 : (a && !b); });
}

} // namespace

// The size is chosen once from the orientation at this moment, and Create hands it to every card,
// so this has to run before Create.
void Deck::Awake() {
    cardSize = engine::Screen::current().isPortrait() ? verticalOrientationCardsSize
                                                      : horizontallOrientationCardsSize;
}

void Deck::Create() {
    std::vector<Card*> pool = GetObject().GetComponentsInChildren<Card>(true);
    deck.clear();
    std::size_t counter = 0;
    for (int s = 0; s < 4; ++s) {
        for (int r = 2; r <= 14; ++r) {
            // With fewer card objects than values the remaining values are left out and the deck
            // is simply shorter. With a full pool, suit s and rank r land on index s * 13 + r - 2,
            // so suit 1 rank 2 is card 13.
            if (counter >= pool.size()) {
                continue;
            }
            const CardData value(static_cast<Suits>(s), static_cast<Ranks>(r));
            engine::SpritePtr front;
            if (frontImages) {
                front = frontImages(value);
                if (!front) {
                    engine::Log::error("No card front for " + value.ToString());
                }
            }
            Card* card = pool[counter];
            card->Init(value.Rank, value.Suit, front, backTexture, cardSize);
            card->GetObject().SetActive(false);
            ++counter;
            deck.emplace_back(card);
        }
    }
    // Copied before any shuffle, so this list keeps the creation order and still holds a card
    // after it has been dealt.
    defaultCards = deck;
    const engine::Vec3 origin = GetTransform().Position();
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // The stack grows with the index: with the default offset, card 51 lies 25.5 units above
        // card 0. Show later collapses this stack to a single point.
        deck[i]->GetTransform().SetPosition(origin + cardsOffset * static_cast<float>(i));
    }
}

void Deck::ChangeFronts(FrontImages images) {
    frontImages = std::move(images);
    if (!frontImages) {
        return;
    }
    for (const CardRef& c : defaultCards) {
        if (c) {
            // A design without a picture for this card leaves its present face in place.
            if (engine::SpritePtr front = frontImages(c->GetData())) {
                c->SetFront(std::move(front));
            }
        }
    }
}

void Deck::ChangeBacks(engine::TexturePtr texture) {
    // Remembered as well as applied, so that a later Create uses the same back.
    backTexture = texture;
    for (const CardRef& c : defaultCards) {
        if (c) {
            c->SetBack(texture);
        }
    }
}

void Deck::Show() {
    for (const CardRef& c : deck) {
        if (c) {
            c->ShowFace(false);
            c->GetTransform().SetLocalPosition({0, 0, 0});
            c->GetObject().SetActive(true);
        }
    }
}

// Each handle gets a fresh random id and the list is put in the order of those ids. Only the
// handles change places; the card objects stay where they are until Show or a deal moves them.
void Deck::Shuffle() {
    std::vector<std::pair<engine::Uuid, CardRef>> keyed;
    keyed.reserve(deck.size());
    for (const CardRef& c : deck) {
        keyed.emplace_back(engine::Uuid::NewGuid(), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        deck[i] = keyed[i].second;
    }
}

Card* Deck::CutDeck(int min, int max) const {
    if (min < 0) {
        throw std::invalid_argument("min value must be greater than 0");
    }
    // The limit keeps the index below in range: max is at most Size() - 2, so even k = max gives
    // index 0 or more.
    if (max >= Size() - 1) {
        throw std::invalid_argument("max value must be less than the amount of cards in the deck");
    }
    if (min > max) {
        throw std::invalid_argument("min must be less than or equal to max");
    }
    const int k = max > 0 ? engine::Random::range(0, max) : 0;
    // Counts down from the card just under the top, so the top card itself is never returned. With
    // 52 cards, k = 0 gives index 50 and k = 10 gives index 40. The card stays in the deck.
    return deck[static_cast<std::size_t>(Size() - 2 - k)].Get();
}

CardRef Deck::PopCard() {
    if (deck.empty()) {
        throw std::invalid_argument("No cards left in deck");
    }
    CardRef top = deck.back();
    deck.pop_back();
    return top;
}

// The player list is taken by value because the coroutine is suspended at the end and a reference
// could outlive the caller's list. Four players with 13 cards each need exactly 52 cards.
engine::Task Deck::DealCards(std::vector<Player*> players, int handSize) {
    Show();
    if (static_cast<std::size_t>(Size()) < static_cast<std::size_t>(handSize) * players.size()) {
        throw std::invalid_argument("Not enough cards");
    }
    std::vector<std::vector<CardRef>> lists(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) {
        for (int i = 0; i < handSize; ++i) {
            // Player 0 takes the whole top block before player 1 gets a card: from a full deck,
            // indices 51 down to 39, then 38 down to 26.
            lists[p].push_back(PopCard());
        }
    }
    engine::Sequence s = engine::Sequence::Create();
    for (std::size_t p = 0; p < players.size(); ++p) {
        // Sorted by value, so the list handed to the animation below no longer has the order in
        // which the cards were popped.
        SortByValue(lists[p]);
        for (const CardRef& c : lists[p]) {
            players[p]->AddCard(*c);
        }
        players[p]->UpdateCardsData();
    }
    // Runs only after all hands hold their cards, and every player joins the same sequence, so one
    // wait covers the whole deal.
    for (std::size_t p = 0; p < players.size(); ++p) {
        // The four hands fly in together.
        players[p]->JoinPickUpCards(s, lists[p], kDealTime, !players[p]->IsCardsOpen());
    }
    co_await s;
}

// Unlike the fresh deal this does not call Show, so only the cards that are dealt become active.
// Cards named in no hand stay in the deck list as they were.
engine::Task Deck::DealCards(std::vector<std::pair<Player*, std::vector<CardData>>> hands) {
    std::vector<std::vector<CardRef>> lists(hands.size());
    for (std::size_t p = 0; p < hands.size(); ++p) {
        for (const CardData& value : hands[p].second) {
            auto it = std::find_if(deck.begin(), deck.end(), [&](const CardRef& c) {
                return c && c->GetRank() == value.Rank && c->GetSuit() == value.Suit;
            });
            if (it == deck.end()) {
                continue; // a stored card that is not in the deck is skipped
            }
            // The handle is copied out before erase makes the iterator invalid. Since a found card
            // leaves the list, a value stored twice is dealt once and its second entry is skipped.
            lists[p].push_back(*it);
            deck.erase(it);
        }
        hands[p].first->UpdateHandSibling();
    }
    for (std::size_t p = 0; p < hands.size(); ++p) {
        SortByValue(lists[p]);
        for (const CardRef& c : lists[p]) {
            c->GetObject().SetActive(true);
            c->ShowFace(false);
            hands[p].first->AddCard(*c);
        }
        hands[p].first->UpdateCardsData();
    }
    engine::Sequence s = engine::Sequence::Create();
    for (std::size_t p = 0; p < hands.size(); ++p) {
        hands[p].first->JoinPickUpCards(s, lists[p], kDealTime, !hands[p].first->IsCardsOpen());
    }
    co_await s;
}

// The card becomes the new top. There is no check for a card already in the list, so callers must
// make sure it is not; ReclaimAll does so with its search.
void Deck::PushTo(Card& card) {
    card.GetObject().SetParent(&GetObject(), true);
    card.GetTransform().SetPosition(GetTransform().Position());
    card.GetTransform().SetLocalRotation(engine::Quat::Euler(0, 180, 0));
    card.GetObject().SetActive(false);
    deck.emplace_back(&card);
}

// Cards already in the deck keep their places and the returned ones are stacked on top in creation
// order, so the result is not shuffled.
void Deck::ReclaimAll() {
    for (const CardRef& c : defaultCards) {
        if (c && std::find(deck.begin(), deck.end(), c) == deck.end()) {
            PushTo(*c);
        }
    }
}

} // namespace hearts
