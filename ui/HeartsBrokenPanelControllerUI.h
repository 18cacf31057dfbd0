#pragma once

#include "ui/FadeInOutPanel.h"

namespace hearts {

// The notice shown when the first heart of a hand is played: it fades in and is then removed at once.
class HeartsBrokenPanelControllerUI : public FadeInOutPanel {};

} // namespace hearts
