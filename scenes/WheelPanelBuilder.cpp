/*
 * Builds the prize wheel panel: a modal window with the wheel picture, the prize line and two
 * buttons. The Spin button calls the FortuneWheel, which is given the picture to turn, and
 * TryFortunePanelUI holds that wheel and the text line for the prize. The panel is left inactive,
 * and the caller gets the panel and the wheel.
 */
#include "scenes/WheelPanelBuilder.h"

#include "startup/FortuneWheel.h"
#include "startup/TryFortunePanelUI.h"

#include <memory>

namespace hearts {

using namespace mint;

WheelPanel BuildWheelPanel(MintUiBuilder& b, Object* root, const std::filesystem::path& assetDir) {
    WheelPanel out;
    Object* o = b.Stretch("WheelPanel", root);
    Object* window = b.Modal(o, {1000, 1380});
    b.Label(b.Top("Title", window, 40, {900, 100}), "Prize Wheel", kTitleFont, kTitle,
            TextAnchor::MiddleCenter, true);

    // The wheel turns under a pointer at its top; its picture draws sector i clockwise from the top.
    Object* area = b.Top("WheelArea", window, 170, {800, 800});
    Object* picture = b.Stretch("Wheel", area);
    auto* wheelImage = picture->AddComponent<engine::RawImage>();
    wheelImage->raycastTarget = false;
    // Only the path and size are set here. If the size can't be read from the picture, 640 by 640
    // is used.
    const auto size = engine::SpriteAtlas::PngSize(assetDir / "wheel.png").value_or(std::pair{640, 640});
    auto texture = std::make_shared<engine::Texture>();
    texture->path = (assetDir / "wheel.png").string();
    texture->width = size.first;
    texture->height = size.second;
    texture->name = "wheel";
    wheelImage->texture = texture;
    // The pointer is a child of the area and not of the picture, so it stays still while the
    // picture turns.
    Object* pointer = b.Top("Pointer", area, -34, {96, 110});
    b.Icon(pointer, "wheel_pointer");

    auto* wheel = o->AddComponent<FortuneWheel>();
    wheel->wheel = picture;
    using P = FortuneWheel::PrizeType;
    // Sector numbers must match the picture's order. If the artwork changes, change this table
    // with it, or the prize won't match the sector shown.
    wheel->prizes = {{0, P::Coins_25},  {1, P::Coins_50},  {2, P::Coins_100}, {3, P::Coins_150},
                     {4, P::Coins_250}, {5, P::Coins_300}, {6, P::Undo_1},    {7, P::Undo_3}};
    wheel->animationCurves = FortuneWheel::DefaultCurves();
    wheel->minSpinTime = 3;
    wheel->maxSpinTime = 6;

    auto* panel = o->AddComponent<TryFortunePanelUI>();
    panel->fortuneWheel = wheel;
    panel->prizeText =
        b.Label(b.Top("Prize", window, 1000, {900, 90}), "Spin the wheel and see what you win!",
                kBodyFont + 2, kInk, TextAnchor::MiddleCenter, true);
    b.Label(b.Top("Note", window, 1090, {900, 60}), "Just for fun: prizes are not kept.", kSmallFont - 4,
            kMuted);

    // Close and Spin share a row: centres 420 units apart and widths of 380 leave a gap of 40.
    Object* close = b.Top("CloseButton", window, 1190, {380, kButtonHeight}, -210);
    engine::Button* closeButton = b.MakeButton(close, "Close", kSecondary);
    closeButton->onClick.Add([o] { o->SetActive(false); });
    Object* spin = b.Top("SpinButton", window, 1190, {380, kButtonHeight}, 210);
    engine::Button* spinButton = b.MakeButton(spin, "Spin", kAction);
    spinButton->onClick.Add([wheel] { wheel->Spin(); });
    PanelDefaultButton::Add(*o, {spinButton}); // Enter spins (again)
    o->SetActive(false);
    out.panel = o;
    out.wheel = wheel;
    return out;
}

} // namespace hearts
