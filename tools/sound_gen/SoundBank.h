#pragma once
// The recipe of every sound the game plays, by sound event name, plus the background music loop.

#include "tools/sound_gen/Track.h"

#include <functional>
#include <string>
#include <vector>

namespace sound {

class SoundBank {
public:
    struct Entry {
        std::string name; // the sound event; the file is <name>.wav
        std::function<Track()> make;
    };

    // Every sound event of the game, then "music".
    static std::vector<Entry> All();

    static Track CardMove();
    static Track CardPlay();
    static Track PassCards();
    static Track ShowPassPanel();
    static Track HeartsBroken();
    static Track QueenOfSpades();
    static Track JackOfDiamonds();
    static Track ShootTheMoon();
    static Track RoundEnd();
    static Track GameWin();
    static Track GameLose();
    static Track ButtonClick();
    // A calm loop of a few seconds whose end runs seamlessly into its start.
    static Track Music();
};

} // namespace sound
