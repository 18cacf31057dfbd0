/*
 * Checks the end of the sound generator's path: mixing voices into a track, and writing float
 * samples as a 16-bit WAV file.
 */
#include "tools/sound_gen/Track.h"
#include "tools/sound_gen/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

TEST(WavWriter, ClampsAndRoundsSamplesTo16Bits) {
    const std::string path = (std::filesystem::temp_directory_path() / "hearts_wav_test.wav").string();
    ASSERT_TRUE(sound::WavWriter::Write(path, {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 3.0f}, 22050));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 44u + 12u);
    // The sample rate is stored lowest byte first at offset 24.
    EXPECT_EQ(b[24] | (b[25] << 8) | (b[26] << 16), 22050);
    std::vector<int> samples;
    for (std::size_t i = 44; i < b.size(); i += 2) {
        samples.push_back(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)));
    }
    // Samples are limited to -1..1, then multiplied by 32767: 0.5 gives 16383.5, which rounds to
    // 16384. The lowest value is therefore -32767, not -32768.
    EXPECT_EQ(samples, (std::vector<int>{-32767, -32767, 0, 16384, 32767, 32767}));
    std::remove(path.c_str());
}

TEST(Track, WrappedVoicesRingOnIntoTheStart) {
    sound::Track t(10.0f / sound::kSampleRate); // ten frames
    const std::vector<float> voice{1, 2, 3, 4};
    t.AddWrapped(voice, 8.0f / sound::kSampleRate);
    t.Add(voice, 8.0f / sound::kSampleRate, 10.0f); // the plain mix drops what runs past the end
    // From frame 8 the voice puts 1 and 2 at the end and wraps 3 and 4 to the start. The plain mix
    // at gain 10 adds 10 and 20 at the end only, giving 11 and 22.
    EXPECT_EQ(t.Samples(), (std::vector<float>{3, 4, 0, 0, 0, 0, 0, 0, 11, 22}));
}

} // namespace
