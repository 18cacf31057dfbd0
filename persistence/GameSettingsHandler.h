#pragma once

#include "persistence/Singleton.h"

namespace hearts {

// A single-instance component with no behaviour of its own.
class GameSettingsHandler : public Singleton<GameSettingsHandler> {};

} // namespace hearts
