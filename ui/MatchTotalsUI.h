#pragma once
// The match standing on the table: each seat's total of the finished hands beside its label, and the
// total the match is played to ("to 100"). Both follow the match record whenever the match reports a
// change (a new or loaded match, a hand totalled); the target is the running match's own, so a
// match score changed in the settings shows with the next match, when it takes effect.

#include "core/HeartsData.h"
#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <array>
#include <memory>
#include <string>

namespace hearts {

class Hearts;

class MatchTotalsUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<Hearts> match;
    std::array<engine::Ref<engine::Text>, kSeatCount> totals; // by seat index
    engine::Ref<engine::Text> target;
    std::string totalFormat = "Total {}"; // {} is the number

    void Refresh(const std::shared_ptr<HeartsData>& data);

    // A seat's total after the finished hands of `data` (0 before the first hand is totalled).
    static int TotalOf(const HeartsData* data, PlayerPosition seat);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
