/*
 * Wraps a libsndfile handle that is null whenever the file failed to open or has been closed,
 * which turns later calls into no-ops.
 */
#include "engine/audio/wav_writer.h"

#include <sndfile.h>

#include "engine/log/log.h"

namespace engine {

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : mChannels(channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) {
        // With no handle to ask, a null argument fetches the error of the failed open.
        Log::Warning("Cannot write audio to " + file.string() + ": " + sf_strerror(nullptr));
        return;
    }
    // Out-of-range floats are clipped rather than wrapped round.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    mFile = handle;
}

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::Append(const float* interleaved, int frames) {
    if (!mFile || !interleaved || frames <= 0) return;
    // Counts the frames libsndfile reports as written, not those requested.
    mFramesWritten += sf_writef_float(mFile, interleaved, frames);
}

void WavWriter::Close() {
    if (!mFile) return;
    sf_close(mFile);
    // Lets the destructor call Close again after an explicit one.
    mFile = nullptr;
}

}  // namespace engine
