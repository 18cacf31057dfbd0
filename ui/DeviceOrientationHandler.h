#pragma once
// Decides from the screen's size and density whether the game runs on a phone or a tablet, forces
// the matching orientation (phones portrait, tablets landscape left) and keeps checking, once a
// second has passed since the last orientation it applied, that the orientation still matches.
//
// A process-wide service: the app creates it and runs its first set-up before the game scene is
// built, so the components that read the device class once (deck, table, canvas scaler, table
// rotator) read it after the orientation is forced. On a desktop, forcing an orientation turns the
// game's logical screen: a window of the other shape shows the game letterboxed (engine::Screen).

#include "engine/Event.h"
#include "engine/Screen.h"
#include "persistence/Singleton.h"

#include <optional>
#include <vector>

namespace hearts {

class DeviceOrientationHandler : public Singleton<DeviceOrientationHandler> {
public:
    using Orientation = engine::ScreenOrientation;
    static constexpr float DELAY_IN_SECONDS = 1.0f;

    // Editor-set: the orientations each class of device may be put in.
    std::vector<Orientation> allovedOrientationsPhone{Orientation::Portrait};
    std::vector<Orientation> allovedOrientationsTablet{Orientation::LandscapeLeft};
    bool isVertical = false;

    engine::Event<Orientation> OnDeviceOrientationChanged;
    engine::Event<Orientation> OnScreenOrientationChanged;
    engine::Event<bool> OnVerticalOrientationChanged;
    engine::Event<bool> OnVerticalOrientationWin;

    // The device-class test on the current screen, worked out again whenever its size or density
    // changed since the last answer (asked in every frame).
    bool IsTablet() const;
    // The test on a screen of w x h pixels at `dpi`: the long side less than twice the short one
    // (integer division) and a diagonal over 6.5 inches (single precision).
    static bool IsTabletScreen(int width, int height, float dpi);
    // The handler's answer when one exists, else the test on the current screen.
    static bool CurrentIsTablet();

    const std::vector<Orientation>& AllovedOrientations() const;
    Orientation CurrentOrientation() const { return currentOrientation; }
    Orientation PrevOrientation() const { return prevOrientation; }
    bool IsOrientationAllowed(Orientation o) const;

    // The first set-up (runs once; the handler's first frame runs it when nobody did before).
    void FirstTimeSetUp();
    // Frame by frame while the delay after a turn runs; then idle unless the screen calls for a turn.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Start() override { FirstTimeSetUp(); }
    void Update() override;

private:
    Orientation TargetOrientation() const;
    // The orientation the screen calls for when it is allowed and not the current one.
    std::optional<Orientation> DueTurn() const;
    void ApplyOrientation(Orientation o);

    Orientation prevOrientation = Orientation::Unknown;
    float localTimer = 0;
    Orientation currentOrientation = Orientation::Portrait;
    bool setUp = false;
    // The last answer of IsTablet and the screen it was given for.
    struct TabletAnswer {
        int width = 0;
        int height = 0;
        float dpi = 0;
        bool tablet = false;
        bool known = false;
    };
    mutable TabletAnswer tabletAnswer_;
};

} // namespace hearts
