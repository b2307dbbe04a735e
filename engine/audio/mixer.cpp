#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/voice_render.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 16.0f;

// A damaged volume must never blast the speakers: only 0..1 passes.
float SafeVolume(float volume) {
    if (!std::isfinite(volume) || volume <= 0.0f) return 0.0f;
    return std::min(volume, 1.0f);
}

float SafePitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) return 0.0f;
    return std::min(pitch, kMaxPitch);
}

void LimitToFullScale(float* out, int samples) {
    for (int i = 0; i < samples; ++i) {
        float s = out[i];
        if (s > 1.0f)
            s = 1.0f;
        else if (s < -1.0f)
            s = -1.0f;
        out[i] = s;
    }
}

}  // namespace

VoiceId Mixer::Play(AudioClipPtr clip, const VoiceSettings& settings) {
    if (!clip) return {};
    std::lock_guard lock(mMutex);
    if (!FindBus(settings.bus)) return {};
    Voice voice;
    voice.id = VoiceId{mNextVoice++};
    double start = std::isfinite(settings.startSeconds) ? settings.startSeconds : 0.0;
    voice.position = std::clamp(start * clip->sampleRate(), 0.0, double(clip->frameCount() - 1));
    voice.clip = std::move(clip);
    voice.volume = SafeVolume(settings.volume);
    voice.pitch = SafePitch(settings.pitch);
    voice.loop = settings.loop;
    voice.paused = settings.paused;
    voice.bus = settings.bus;
    mVoices.push_back(std::move(voice));
    return mVoices.back().id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mMutex);
    if (Voice* v = FindVoice(voice)) v->volume = SafeVolume(volume);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mMutex);
    if (Voice* v = FindVoice(voice)) v->pitch = SafePitch(pitch);
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mMutex);
    if (Voice* v = FindVoice(voice)) v->loop = loop;
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mMutex);
    if (Voice* v = FindVoice(voice)) v->paused = paused;
}

void Mixer::SetPosition(VoiceId voice, double seconds) {
    std::lock_guard lock(mMutex);
    Voice* v = FindVoice(voice);
    if (!v || !std::isfinite(seconds)) return;
    double last = double(v->clip->frameCount() - 1);
    v->position = std::clamp(seconds * v->clip->sampleRate(), 0.0, last);
}

VoiceState Mixer::State(VoiceId voice) const {
    std::lock_guard lock(mMutex);
    const Voice* v = FindVoice(voice);
    if (!v) return VoiceState::Gone;
    const Bus* bus = FindBus(v->bus);
    return v->paused || (bus && bus->paused) ? VoiceState::Paused : VoiceState::Playing;
}

std::optional<double> Mixer::Position(VoiceId voice) const {
    std::lock_guard lock(mMutex);
    const Voice* v = FindVoice(voice);
    if (!v) return std::nullopt;
    return v->position / v->clip->sampleRate();
}

BusId Mixer::CreateBus() {
    std::lock_guard lock(mMutex);
    mBuses.push_back(Bus{BusId{mNextBus++}});
    return mBuses.back().id;
}

void Mixer::RemoveBus(BusId bus) {
    if (bus == kMasterBus) return;
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [bus](const Voice& v) { return v.bus == bus; });
    std::erase_if(mBuses, [bus](const Bus& b) { return b.id == bus; });
}

void Mixer::SetBusVolume(BusId bus, float volume) {
    std::lock_guard lock(mMutex);
    if (Bus* b = FindBus(bus)) b->volume = SafeVolume(volume);
}

void Mixer::SetBusPitch(BusId bus, float pitch) {
    std::lock_guard lock(mMutex);
    if (Bus* b = FindBus(bus)) b->pitch = SafePitch(pitch);
}

void Mixer::SetBusPaused(BusId bus, bool paused) {
    std::lock_guard lock(mMutex);
    if (Bus* b = FindBus(bus)) b->paused = paused;
}

void Mixer::StopBus(BusId bus) {
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [bus](const Voice& v) { return v.bus == bus; });
}

bool Mixer::IsBusSounding(BusId bus) const {
    std::lock_guard lock(mMutex);
    const Bus* b = FindBus(bus);
    if (!b || b->paused) return false;
    return std::any_of(mVoices.begin(), mVoices.end(),
                       [bus](const Voice& v) { return v.bus == bus && !v.paused; });
}

int Mixer::VoiceCount(BusId bus) const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(),
                                          [bus](const Voice& v) { return v.bus == bus; }));
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(mVoices.size());
}

void Mixer::StopAll() {
    std::lock_guard lock(mMutex);
    mVoices.clear();
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mMutex);
    mMasterVolume = SafeVolume(volume);
}

void Mixer::SetAllPaused(bool paused) {
    std::lock_guard lock(mMutex);
    mAllPaused = paused;
}

bool Mixer::allPaused() const {
    std::lock_guard lock(mMutex);
    return mAllPaused;
}

void Mixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames * kChannels, 0.0f);
    std::lock_guard lock(mMutex);
    if (mAllPaused) return;  // every voice holds its place
    std::erase_if(mVoices, [&](Voice& voice) {
        const Bus* bus = FindBus(voice.bus);
        return !bus || !MixVoice(voice, *bus, out, frames);
    });
    LimitToFullScale(out, frames * kChannels);
}

bool Mixer::MixVoice(Voice& voice, const Bus& bus, float* out, int frames) const {
    if (voice.paused || bus.paused) return true;
    double step = double(voice.pitch) * bus.pitch * voice.clip->sampleRate() / kSampleRate;
    if (step <= 0.0) return true;
    float gain = voice.volume * bus.volume * mMasterVolume;
    return RenderVoice(*voice.clip, voice.position, step, voice.loop, gain, out, frames);
}

Mixer::Voice* Mixer::FindVoice(VoiceId voice) {
    auto it = std::find_if(mVoices.begin(), mVoices.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == mVoices.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId voice) const {
    return const_cast<Mixer*>(this)->FindVoice(voice);
}

Mixer::Bus* Mixer::FindBus(BusId bus) {
    auto it =
        std::find_if(mBuses.begin(), mBuses.end(), [bus](const Bus& b) { return b.id == bus; });
    return it == mBuses.end() ? nullptr : &*it;
}

const Mixer::Bus* Mixer::FindBus(BusId bus) const {
    return const_cast<Mixer*>(this)->FindBus(bus);
}

}  // namespace engine
