#pragma once
// The prize wheel. Spin() picks a prize at random and turns the wheel picture for a random whole
// number of seconds (minSpinTime to maxSpinTime - 1) along one of the easing curves, so that it stops
// in the middle of the prize's sector after that many full turns, whatever angle it started from;
// then it raises onPrize. A spin requested while one runs is ignored. No part of the game grants the
// prize.
//
// Sector i (numbered by the prize map's order from 0) spans 360 / n degrees (whole degrees), and the
// wheel stops at anglePerItem * (i + 0.5) plus whole turns, counter-clockwise: the wheel's art draws
// sector i clockwise from the top, so the pointer at the top shows the prize.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hearts {

class FortuneWheel : public engine::Component {
public:
    enum class PrizeType {
        Coins_25 = 0,
        Coins_50,
        Coins_100,
        Coins_150,
        Coins_250,
        Coins_300,
        Undo_1,
        Undo_3
    };
    // Key -> prize, in the scene's order (the order numbers the sectors).
    using FortunePrizesDictionary = std::vector<std::pair<int, PrizeType>>;
    // Elapsed fraction 0..1 -> turned fraction, 0 at 0 and 1 at 1.
    using Curve = std::function<float(float)>;

    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Object> wheel;
    FortunePrizesDictionary prizes;
    std::vector<Curve> animationCurves;
    int minSpinTime = 3;
    int maxSpinTime = 6;

    engine::Event<PrizeType> onPrize;

    void Spin();
    bool Spinning() const { return spinning; }
    float AnglePerItem() const { return anglePerItem; }
    int RandomTime() const { return randomTime; }
    int CurrentPrizeKey() const { return currentPrizeKey; }

    static std::string ToString(PrizeType prize);
    // Curves a scene can use: ease out (cubic, quartic) and ease in-out (sine).
    static std::vector<Curve> DefaultCurves();

    // Its own draws: a spin never changes a seeded game's deals (seeded from the game's seed).
    engine::Random::Generator random{engine::Random::currentSeed() ^ 0x77686565ULL};

protected:
    void Start() override;
    // A spin cut short by hiding the wheel ends there: the next spin starts from where it stopped.
    void OnDisable() override { spinning = false; }

private:
    engine::Task SpinTheWheel(double duration, float angle);

    bool spinning = false;
    float anglePerItem = 0;
    int randomTime = 0;
    int currentPrizeKey = 0;
};

} // namespace hearts
