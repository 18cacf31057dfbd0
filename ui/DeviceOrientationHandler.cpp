/*
 * Classes the screen as phone or tablet and derives one wanted orientation from that.
 * FirstTimeSetUp applies the first orientation; later Update waits out a delay and asks DueTurn
 * whether to turn. Both go through ApplyOrientation, which sets the screen and tells the
 * listeners. NextFrameWake asks the same DueTurn, so the two agree on when there is work.
 */
#include "ui/DeviceOrientationHandler.h"

#include "engine/World.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace hearts {

bool DeviceOrientationHandler::IsTabletScreen(int width, int height, float dpi) {
    const int longSide = std::max(width, height);
    // At least 1, so a screen that reports no size does not divide by zero.
    const int shortSide = std::max(1, std::min(width, height));
    // The fraction is dropped: 2000 by 1200 gives 1 and passes, 2400 by 1200 gives 2 and fails.
    const bool aspect = longSide / shortSide < 2;
    // An unreported density (0) makes the diagonal infinite, so the size test passes.
    if (!(dpi > 0)) {
        return aspect;
    }
    // 2048 x 1536 at 264 dpi is about 7.8 x 5.8 inches, a diagonal of 9.7, so a tablet. 1920 x
    // 1080 at 400 dpi is 4.8 x 2.7 inches, a diagonal of 5.5, so a phone.
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    const float diagonal = std::sqrt(w * w + h * h);
    return aspect && diagonal > 6.5f;
}

bool DeviceOrientationHandler::IsTablet() const {
    const engine::Screen& screen = engine::Screen::current();
    TabletAnswer& last = tabletAnswer_;
    // Compared bit for bit: a density that is not a number is never equal to itself.
    if (!last.known || last.width != screen.width() || last.height != screen.height() ||
        std::bit_cast<std::uint32_t>(last.dpi) != std::bit_cast<std::uint32_t>(screen.dpi())) {
        // The values follow the field order of TabletAnswer. The closing true sets `known`,
        // without which the initial zeros could pass for an answer about a screen of no size.
        last = {screen.width(), screen.height(), screen.dpi(),
                IsTabletScreen(screen.width(), screen.height(), screen.dpi()), true};
    }
    return last.tablet;
}

bool DeviceOrientationHandler::CurrentIsTablet() {
    if (const DeviceOrientationHandler* handler = Existing()) {
        return handler->IsTablet();
    }
    const engine::Screen& screen = engine::Screen::current();
    return IsTabletScreen(screen.width(), screen.height(), screen.dpi());
}

const std::vector<DeviceOrientationHandler::Orientation>&
DeviceOrientationHandler::AllovedOrientations() const {
    return IsTablet() ? allovedOrientationsTablet : allovedOrientationsPhone;
}

bool DeviceOrientationHandler::IsOrientationAllowed(Orientation o) const {
    const auto& allowed = AllovedOrientations();
    return std::find(allowed.begin(), allowed.end(), o) != allowed.end();
}

DeviceOrientationHandler::Orientation DeviceOrientationHandler::TargetOrientation() const {
    return IsTablet() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

void DeviceOrientationHandler::FirstTimeSetUp() {
    if (setUp) {
        return;
    }
    setUp = true;
    const Orientation target = TargetOrientation();
    // Portrait is the fallback even when the list of allowed orientations does not hold it.
    ApplyOrientation(IsOrientationAllowed(target) ? target : Orientation::Portrait);
    prevOrientation = currentOrientation;
}

void DeviceOrientationHandler::Update() {
    // The frame that reaches the delay only adds its time; the check starts with the next call.
    // The timer then stays put, so each later call checks until ApplyOrientation sets it back to
    // zero.
    if (localTimer < DELAY_IN_SECONDS) {
        localTimer += static_cast<float>(GetWorld().GetClock().UnscaledDeltaTime());
        return;
    }
    if (const std::optional<Orientation> turn = DueTurn()) {
        ApplyOrientation(*turn);
    }
}

std::optional<DeviceOrientationHandler::Orientation> DeviceOrientationHandler::DueTurn() const {
    // Asked once, so that the target and the list below belong to the same device class.
    const bool tablet = IsTablet();
    const Orientation target = tablet ? Orientation::LandscapeLeft : Orientation::Portrait;
    const std::vector<Orientation>& allowed = tablet ? allovedOrientationsTablet : allovedOrientationsPhone;
    // A target that is not allowed counts as no turn. If the tablet list lacks LandscapeLeft, the
    // set-up falls back to Portrait and this keeps it there, instead of asking for a turn in every
    // frame.
    if (target == currentOrientation || std::find(allowed.begin(), allowed.end(), target) == allowed.end()) {
        return std::nullopt;
    }
    return target;
}

engine::FrameWake DeviceOrientationHandler::NextFrameWake() const {
    if (localTimer < DELAY_IN_SECONDS) {
        return engine::FrameWake::EveryFrame(); // the delay is summed frame by frame
    }
    // A due turn needs a frame, because only Update carries it out.
    return DueTurn() ? engine::FrameWake::EveryFrame() : engine::FrameWake::Idle();
}

void DeviceOrientationHandler::ApplyOrientation(Orientation o) {
    currentOrientation = o;
    // Starts the delay again, so turns cannot follow each other from frame to frame.
    localTimer = 0;
    engine::Screen::current().setOrientation(o);
    prevOrientation = currentOrientation;
    if (OnDeviceOrientationChanged.HasListeners()) {
        OnDeviceOrientationChanged.Invoke(o);
    }
    if (OnScreenOrientationChanged.HasListeners()) {
        OnScreenOrientationChanged.Invoke(o);
    }
    isVertical = o == Orientation::Portrait || o == Orientation::PortraitUpsideDown;
    if (OnVerticalOrientationChanged.HasListeners()) {
        OnVerticalOrientationChanged.Invoke(isVertical);
    }
    if (OnVerticalOrientationWin.HasListeners()) {
        OnVerticalOrientationWin.Invoke(isVertical);
    }
}

} // namespace hearts
