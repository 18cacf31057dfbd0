/*
 * Tests the SDL audio device with a short tone: voices are started directly and followed by the
 * integer handles Play returns, then the same device is reached through an AudioSource once it is
 * installed as the global one. Every test gets its own folder, a newly written WAV and a newly
 * opened device. The last test covers the calls that yield handle 0.
 */
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/sdl/SdlAudioDevice.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// One second of a quiet 440 Hz-ish square wave, 16-bit mono PCM at 22050 Hz.
std::filesystem::path WriteWav(const std::filesystem::path& file) {
    // 22050 samples of 2 bytes make 44100 data bytes; the RIFF size field counts all that follows
    // its first 8 bytes, so it becomes 36 + 44100 = 44136.
    const std::uint32_t rate = 22050, samples = rate;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 25 samples, so one period is 50 samples and the pitch is 22050 / 50
        // = 441 Hz.
        u16(static_cast<std::uint16_t>((i / 25) % 2 ? 2000 : -2000));
    }
    return file;
}

struct AudioFixture : ::testing::Test {
    // A folder of this test's own: the audio tests run side by side in separate processes.
    test_support::TempFolder folder;
    // Members are initialised in declaration order, so folder must stay above this line.
    std::filesystem::path dir = folder.path();
    std::unique_ptr<SdlAudioDevice> device;
    AudioClip clip;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        clip.name = "tone";
        clip.path = WriteWav(dir / "tone.wav").string();
        device = SdlAudioDevice::Open();
    }
    void TearDown() override {
        // Install was given a raw pointer, so it is cleared before the device it points to is
        // destroyed.
        AudioDevice::Install(nullptr);
        device.reset();
    }
};

} // namespace

TEST_F(AudioFixture, VoicesPlayStopAndWaitForTheirDelay) {
    if (!device->IsOpen()) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    const int once = device->Play(clip, 0.5f, false, 0);
    const int looped = device->Play(clip, 1.0f, true, 0);
    const int later = device->Play(clip, 1.0f, false, 30); // half a minute away
    ASSERT_GT(once, 0);
    ASSERT_GT(looped, 0);
    ASSERT_GT(later, 0);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(looped));
    EXPECT_TRUE(device->IsPlaying(later)); // waiting counts as playing
    device->SetVolume(looped, 0.2f);
    device->Stop(looped);
    device->Stop(later);
    device->Update();
    EXPECT_FALSE(device->IsPlaying(looped));
    EXPECT_FALSE(device->IsPlaying(later));
    // The tone lasts one second, so this holds only while the steps since its Play take less than
    // that.
    EXPECT_TRUE(device->IsPlaying(once));
    EXPECT_FALSE(device->IsPlaying(12345)); // never handed out

    // Through a component, as the game plays sounds.
    AudioDevice::Install(device.get());
    // Local to the test, so the world and its source are gone before TearDown uninstalls the
    // device.
    World world;
    auto* source = world.CreateObject("Music")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>(clip);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, AMissingFileOrNoDevicePlaysNothing) {
    AudioClip missing{"gone", (dir / "missing.wav").string()};
    EXPECT_EQ(device->Play(missing, 1, false, 0), 0);
    EXPECT_EQ(device->Play(AudioClip{"empty", ""}, 1, false, 0), 0);
    // 0 is what a failed Play returns, so passing it on must do no harm.
    device->Stop(0);
    EXPECT_FALSE(device->IsPlaying(0));
}
