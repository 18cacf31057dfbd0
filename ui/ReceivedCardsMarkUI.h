#pragma once
// Marks the three cards passed to the player: each card's mark (its child object named `markName`,
// hidden otherwise) is shown from the moment the cards arrive until the player plays their first card
// of the hand. A new deal clears the marks; a resumed hand has none (what was passed is not kept).

#include "core/Card.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"

#include <string>
#include <vector>

namespace hearts {

class ReceivedCardsMarkUI : public engine::Component {
public:
    // Scene-set.
    int seat = 0; // the player's seat
    std::string markName = "Received";

    const std::vector<CardRef>& MarkedCards() const { return marked_; }
    void Mark(const std::vector<CardRef>& cards);
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetMark(Card& c, bool on) const;

    std::vector<CardRef> marked_;
    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
