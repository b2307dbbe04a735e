#pragma once

#include <cstdint>

namespace engine {

class Mixer;

// The sound card: an SDL audio device whose thread pulls 48 kHz stereo float
// from a Mixer. Under SDL's dummy driver the thread runs without a card.
class AudioDevice {
  public:
    explicit AudioDevice(Mixer& mixer) : mMixer(mixer) {}
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device and starts it. Logs a warning and returns false
    // when there is none; the game then runs silent.
    bool Open();
    void Close();
    bool isOpen() const { return mDevice != 0; }

  private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    Mixer& mMixer;
    std::uint32_t mDevice = 0;
};

}  // namespace engine
