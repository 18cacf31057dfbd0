#pragma once
// A message the player has to see before the game stops (it cannot start): a plain system dialog
// with one button. Without a display nothing is shown and the result is false.

#include <string>

namespace engine {

bool ShowErrorMessageBox(const std::string& title, const std::string& text);

} // namespace engine
