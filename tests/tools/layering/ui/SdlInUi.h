#pragma once
// A ui header that uses the SDL backend.
#include "engine/sdl/SdlPlatform.h"
