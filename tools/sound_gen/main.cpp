// sound_gen: synthesises every sound of the game into 16-bit mono 44.1 kHz WAV files.
//   sound_gen --out DIR
// Writes DIR/<sound event>.wav for each sound event, and DIR/music.wav, a seamless loop.
// All noise comes from fixed seeds, so every run writes the same bytes.

#include "tools/sound_gen/SoundBank.h"
#include "tools/sound_gen/WavWriter.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: sound_gen --out DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    const auto entries = sound::SoundBank::All();
    std::vector<char> ok(entries.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        threads.emplace_back([&, i] {
            const sound::Track t = entries[i].make();
            ok[i] = sound::WavWriter::Write(dir + "/" + entries[i].name + ".wav", t.Samples(),
                                            sound::kSampleRate);
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (char v : ok) {
        if (!v) {
            return 1;
        }
    }
    return 0;
}
