/*
 * Passes playback requests to the current device and keeps the voice number it returns, so later
 * stops, volume changes and queries reach that same sound.
 */
#include "engine/AudioSource.h"

namespace engine {

namespace {
SilentAudioDevice g_silent;
AudioDevice* g_device = &g_silent;
} // namespace

AudioDevice& AudioDevice::Current() {
    return *g_device;
}

void AudioDevice::Install(AudioDevice* device) {
    g_device = device ? device : &g_silent;
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(double seconds) {
    // Ends the previous voice first: its number is about to be overwritten, and nothing could stop
    // it afterwards.
    Stop();
    if (clip && !mute) {
        voice_ = AudioDevice::Current().Play(*clip, volume, loop, seconds);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (oneShot && !mute) {
        // The voice number is dropped, so Stop and SetVolume don't reach this sound.
        AudioDevice::Current().Play(*oneShot, volume * volumeScale, false, 0);
    }
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        AudioDevice::Current().Stop(voice_);
        voice_ = 0;
    }
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_ != 0) {
        AudioDevice::Current().SetVolume(voice_, v);
    }
}

} // namespace engine
