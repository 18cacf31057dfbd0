/*
 * Builds the whole file in memory, header first and samples after it, then writes it out in one
 * call. The helpers append numbers and four-letter tags to one byte buffer, so the order of the
 * calls in Write is the layout of the file.
 */
#include "tools/sound_gen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace sound {

namespace {

// Low byte first, as RIFF wants, whatever the byte order of the host: 44100 (0xAC44) goes out as
// 44 AC 00 00.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    }
}

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// Copies four characters and no terminator, so `tag` must hold at least four.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WavWriter::Write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and this field: 44 header bytes less 8 make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);                                         // chunk size
    Put16(out, 1);                                          // PCM
    Put16(out, 1);                                          // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));     // frames per second
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2); // bytes per second
    Put16(out, 2);                                          // bytes per frame
    Put16(out, 16);                                         // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps a sample beyond full scale from wrapping when narrowed to 16 bits.
        // 0.5 gives 16383.5, which lround takes away from zero to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace sound
