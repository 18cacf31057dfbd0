#pragma once
// Pure rules that reach into the engine.
#include "engine/Event.h"
