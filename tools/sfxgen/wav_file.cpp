/*
 * Saves a rendered sound through libsndfile and treats a short write as a failure.
 */
#include "tools/sfxgen/wav_file.h"

#include <sndfile.h>

namespace sfxgen {

bool WriteWav(const std::filesystem::path& file, const Rendered& sound, std::string& error) {
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) {
        error = sf_strerror(nullptr);
        return false;
    }
    // Counts frames, not samples: a stereo frame holds two floats.
    sf_count_t written = sf_writef_float(handle, sound.samples.data(), sound.frames());
    // Fetched before sf_close, which ends the handle's life.
    if (written != sound.frames()) error = sf_strerror(handle);
    sf_close(handle);
    return written == sound.frames();
}

}  // namespace sfxgen
