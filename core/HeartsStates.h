#pragma once
// The states of the match controller; the numbers are stored in the save file.

namespace hearts {

enum class HeartsStates : int {
    Init = 0,
    Prepare = 1,
    DealCards = 2,
    PassCards = 3,
    PlayRound = 4,
    GetWinner = 5,
    Reset = 6
};

} // namespace hearts
