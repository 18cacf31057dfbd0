#pragma once
// The second launch asks for a rating over the game. Tests about something else answer it first, as
// a player who does not want to rate does: a tap on Not now.

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace hearts::scenetest {

inline constexpr const char* kRatePrompt = "Canvas/Panels/RatePanel";
inline constexpr const char* kRateNotNow = "Canvas/Panels/RatePanel/Safe/Window/NotNowButton";

// Runs a few frames until the prompt is up (or was already answered), and taps its Not now. True when
// the prompt is no longer up.
inline bool DeclineRatePrompt(engine::World& world, engine::EventSystem& events,
                              double frameTime = 1.0 / 60) {
    engine::Object* prompt = world.FindObject(kRatePrompt);
    if (!prompt) {
        return false;
    }
    for (int i = 0; i < 10 && !prompt->ActiveInHierarchy() &&
                    !engine::PreferenceStore::active().HasKey("DateNotNowPresed");
         ++i) {
        world.Frame(frameTime);
    }
    if (prompt->ActiveInHierarchy()) {
        engine::Object* notNow = world.FindObject(kRateNotNow);
        if (!notNow || !events.Click(*notNow)) {
            return false;
        }
    }
    return !prompt->ActiveInHierarchy();
}

} // namespace hearts::scenetest
