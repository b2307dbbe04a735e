/*
 * Connects an SDL audio device to the mixer: Open starts SDL's audio thread, which calls Pull for
 * each block until Close.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio/mixer.h"
#include "engine/log/log.h"

namespace engine {

bool AudioDevice::Open() {
    if (mDevice != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Pull;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the card takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above, so a failed Open can be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mDevice = device;
    // SDL opens devices paused; no block is pulled before this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close() {
    if (mDevice == 0) return;
    // No callback runs after this returns, so the mixer must live at least until then.
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mDevice = 0;
}

void AudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    static_cast<AudioDevice*>(self)->mMixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
