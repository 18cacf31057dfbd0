#pragma once

#include "ui/FadeInOutPanel.h"

namespace hearts {

// The notice shown when a player took every point of a hand: it fades in, then out.
class ShootTheMoonPanelControllerUI : public FadeInOutPanel {};

} // namespace hearts
