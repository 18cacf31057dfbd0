#pragma once
// The rule options of one hand and whether it resumes a stored hand (Round::Settings; not stored).

namespace hearts {

struct RoundSettings {
    bool JackOfDiamonds = false;
    bool ShootTheMoon = false;
    bool IsLoaded = false; // deal the stored hands instead of shuffling
};

} // namespace hearts
