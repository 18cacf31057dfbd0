// The ui tests link the ui library only, while the panels of the game screen are built by the game
// scene (scenes/MintPanels.cpp). Compiling that builder in here lets the tests click through the very
// objects the game shows.
#include "scenes/MintPanels.cpp" // NOLINT(bugprone-suspicious-include)
