#pragma once
// Writes mono 16-bit PCM WAV files (RIFF, "fmt " chunk of 16 bytes, then "data").

#include <string>
#include <vector>

namespace sound {

class WavWriter {
public:
    // Samples are clamped to [-1, 1] and rounded to 16 bits. False when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

} // namespace sound
