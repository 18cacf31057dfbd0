/*
 * Turns a wheel picture to a randomly drawn sector and announces that sector's prize once the turn
 * has ended. Start must run before Spin, as it sets the sector width from which Spin works out the
 * target angle. SpinTheWheel then moves the picture frame by frame, while the spinning flag keeps
 * a second spin out, and finds the prize again through the drawn key.
 */
#include "startup/FortuneWheel.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <cmath>

namespace hearts {

void FortuneWheel::Start() {
    spinning = false;
    // Whole-degree division: 8 prizes give 45. An empty list gives 0 instead of dividing by zero.
    // The width is not updated if prizes changes later.
    anglePerItem = prizes.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prizes.size()));
}

void FortuneWheel::Spin() {
    if (spinning || prizes.empty()) {
        return;
    }
    randomTime = random.range(minSpinTime, maxSpinTime);
    // The upper bound is exclusive, so the index stays inside the list.
    const int index = random.range(0, static_cast<int>(prizes.size()));
    currentPrizeKey = prizes[static_cast<std::size_t>(index)].first;
    // With 8 prizes, index 2 and 4 seconds: 22.5 + 90 + 1440 = 1552.5, which rests at 112.5.
    const float target = anglePerItem * 0.5f + anglePerItem * static_cast<float>(index) +
                         static_cast<float>(randomTime) * 360.0f;
    StartTask(SpinTheWheel(randomTime, target));
}

engine::Task FortuneWheel::SpinTheWheel(double duration, float angle) {
    spinning = true;
    engine::Object* w = wheel.Get();
    const float start = w ? w->GetTransform().LocalEulerAngles().z : 0.0f;
    const float turn = angle - start;
    Curve curve = animationCurves.empty() ? Curve([](float t) { return t; })
                                          : animationCurves[static_cast<std::size_t>(
                                                random.range(0, static_cast<int>(animationCurves.size())))];
    double elapsed = 0;
    while (elapsed < duration) {
        // The reference is resolved again each frame, since the object may go away between frames.
        if (engine::Object* o = wheel.Get()) {
            o->GetTransform().SetLocalEulerAngles(
                {0, 0, start + turn * curve(static_cast<float>(elapsed / duration))});
        }
        // Real time: the wheel is offered while the start panel holds the game clock still.
        elapsed += GetWorld().GetClock().UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    // The last step in the loop falls short of the full duration, so the exact target is set here.
    if (engine::Object* o = wheel.Get()) {
        o->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
    // Cleared before the event, so a listener may call Spin again.
    spinning = false;
    for (const auto& [key, prize] : prizes) {
        if (key == currentPrizeKey) {
            onPrize.Invoke(prize);
            break;
        }
    }
}

std::string FortuneWheel::ToString(PrizeType prize) {
    switch (prize) {
    case PrizeType::Coins_25:
        return "25 coins";
    case PrizeType::Coins_50:
        return "50 coins";
    case PrizeType::Coins_100:
        return "100 coins";
    case PrizeType::Coins_150:
        return "150 coins";
    case PrizeType::Coins_250:
        return "250 coins";
    case PrizeType::Coins_300:
        return "300 coins";
    case PrizeType::Undo_1:
        return "1 undo";
    case PrizeType::Undo_3:
        return "3 undos";
    }
    return "a prize";
}

std::vector<FortuneWheel::Curve> FortuneWheel::DefaultCurves() {
    return {
        [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); },
        [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t) * (1 - t); },
        [](float t) { return 0.5f - 0.5f * std::cos(t * 3.14159265f); },
    };
}

} // namespace hearts
