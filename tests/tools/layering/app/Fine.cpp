// The app may use the SDL backend and every layer below it.
#include "engine/sdl/SdlPlatform.h"
#include "scenes/MintScene.h"
