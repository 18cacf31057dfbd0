#pragma once
// A computer seat, without motion of its own. Easy and Normal answer at once by the fixed rules of
// their level; Hard searches (HardPlayer) on a worker thread while the match waits for it.

#include "core/Player.h"
#include "core/rules/CardTypes.h"

namespace hearts {

class Bot : public Player {
public:
    DifficultyLevel difficultLevel = DifficultyLevel::Normal;

    void Init(DifficultyLevel level, std::shared_ptr<Data> record, Deck& deck);
    using Player::Init;
    void SetDifficultLevel(DifficultyLevel level) { difficultLevel = level; }

    // Picks with FindBestPlayingCard, calls back, then waits one frame.
    engine::TaskOf<Card*> ChoosePlayCard(std::vector<CardRef> trickCards) override;
    // Picks with FindBestPassingCards, calls back, then waits one frame.
    engine::TaskOf<std::vector<CardRef>> ChoosePassingCards(PassingCardsDirection direction) override;
    // Computer cards are never greyed: waits one frame.
    engine::Task DisableNotLegalCards() override;
    // Waits one frame.
    engine::Task ShowCards(float duration) override;

    Card* FindBestPlayingCard(const std::vector<CardRef>& legal,
                              const std::vector<CardRef>& trickCards) const;
    std::vector<CardRef> FindBestPassingCards() const;
};

} // namespace hearts
