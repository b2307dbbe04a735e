/*
 * Plays many clips at once by splitting the work between a game side, which keeps the books on
 * voices and buses, and a mixing side, which renders them. Game calls become Commands in
 * mCommands; Mix applies them in order, sums the active voices into the block and runs the limiter
 * over the sum. Ended voices return their slots through mReleased, and Collect frees them. The
 * mixing side holds only raw clip pointers, so an entry keeps its clip and stays inUse after live
 * goes false, until its slot comes back. Positions travel the other way through the atomics in
 * mPositions.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/voice_render.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 16.0f;

// A damaged volume must never blast the speakers: only 0..1 passes.
float SafeVolume(float volume) {
    // The finite test comes first, so an infinite volume becomes silence rather than full volume.
    if (!std::isfinite(volume) || volume <= 0.0f) return 0.0f;
    return std::min(volume, 1.0f);
}

// Zero is a valid result and holds the voice in place; negative, NaN and infinite pitches end up
// there too. Voice and bus pitch are limited separately, so together they can reach 16 * 16 = 256.
float SafePitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) return 0.0f;
    return std::min(pitch, kMaxPitch);
}

// Turns seconds into a frame inside the clip: 2 s into a clip of 44100 frames at 44100 Hz asks for
// frame 88200 and gets the last one, 44099. The clip must have at least one frame, or the upper
// bound falls below the lower.
double ClampedFrame(const AudioClip& clip, double seconds) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    return std::clamp(seconds * clip.sampleRate(), 0.0, double(clip.frameCount() - 1));
}

}  // namespace

Mixer::Mixer(GainRamps ramps) : mRamps(ramps) {
    mBusEntries[0].exists = true;  // the master bus
}

// ---- game side ------------------------------------------------------------

void Mixer::Collect() {
    // Flushing here lets waiting commands drain on calls that send nothing themselves.
    Flush();
    std::int16_t slot = 0;
    while (mReleased.TryPop(slot)) {
        VoiceEntry& entry = mVoiceEntries[static_cast<std::size_t>(slot)];
        entry.inUse = false;
        entry.live = false;
        entry.clip.reset();  // the last holder frees the samples here, not in Mix
    }
}

// Moves waiting commands into the queue, oldest first, and stops at the first that does not fit.
// It stays at the front for the next try, so a full queue delays commands but loses none.
void Mixer::Flush() {
    while (!mOverflow.empty() && mCommands.TryPush(mOverflow.front()))
        mOverflow.pop_front();
}

void Mixer::Send(const Command& command) {
    // Keep the order: while older commands wait, newer ones wait behind them.
    Flush();
    if (!mOverflow.empty() || !mCommands.TryPush(command)) mOverflow.push_back(command);
}

// Finds the slot of a voice that is still live, or -1. Collecting first means a voice the mixing
// side has already returned is reported as ended. The id comparison turns away an old handle whose
// slot has since gone to another voice.
int Mixer::VoiceSlot(VoiceId voice) {
    Collect();
    if (!voice) return -1;
    auto slot = static_cast<int>((voice.value - 1) % kMaxVoices);
    const VoiceEntry& entry = mVoiceEntries[static_cast<std::size_t>(slot)];
    return entry.live && entry.id == voice.value ? slot : -1;
}

int Mixer::BusSlot(BusId bus) const {
    auto slot = static_cast<int>(bus.value % kMaxBuses);
    const BusEntry& entry = mBusEntries[static_cast<std::size_t>(slot)];
    return entry.exists && entry.id == bus.value ? slot : -1;
}

VoiceId Mixer::Play(AudioClipPtr clip, const VoiceSettings& settings) {
    Collect();
    int bus = BusSlot(settings.bus);
    if (!clip || bus < 0) return {};
    int slot = -1;
    // The search starts after the slot used last and tests inUse, not live: a stopped voice that
    // is still fading out keeps its slot. With all slots taken, Play returns an empty id.
    for (int i = 0; i < kMaxVoices && slot < 0; ++i) {
        int candidate = (mNextVoiceSlot + i) % kMaxVoices;
        if (!mVoiceEntries[static_cast<std::size_t>(candidate)].inUse) slot = candidate;
    }
    if (slot < 0) return {};
    mNextVoiceSlot = (slot + 1) % kMaxVoices;

    VoiceEntry& entry = mVoiceEntries[static_cast<std::size_t>(slot)];
    // The id carries both serial and slot. If there were 64 slots, serial 2 in slot 5 would give 2
    // * 64 + 5 + 1 = 134, and VoiceSlot gets back (134 - 1) % 64 = 5. The + 1 keeps slot 0 of
    // serial 0 from having the id 0.
    entry.id = mNextSerial++ * kMaxVoices + static_cast<std::uint64_t>(slot) + 1;
    entry.inUse = true;
    entry.live = true;
    entry.loop = settings.loop;
    entry.paused = settings.paused;
    entry.bus = bus;
    entry.clip = std::move(clip);

    Command start;
    start.op = Op::Start;
    start.voice = static_cast<std::int16_t>(slot);
    start.bus = static_cast<std::int16_t>(bus);
    start.flag = settings.loop;
    start.value = SafeVolume(settings.volume);
    start.pitch = SafePitch(settings.pitch);
    start.position = ClampedFrame(*entry.clip, settings.startSeconds);
    // A raw pointer is enough because entry.clip holds the samples until the mixing side returns
    // the slot.
    start.clip = entry.clip.get();
    // The mixing side leaves a free slot alone, so this write does not race.
    mPositions[static_cast<std::size_t>(slot)].store(start.position, std::memory_order_relaxed);
    Send(start);
    if (settings.paused) SendToVoice(VoiceId{entry.id}, Op::Pause, 0.0f, true);
    return VoiceId{entry.id};
}

void Mixer::SendToVoice(VoiceId voice, Op op, float value, bool flag) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return;
    Command command;
    command.op = op;
    command.voice = static_cast<std::int16_t>(slot);
    command.value = value;
    command.flag = flag;
    Send(command);
}

void Mixer::Stop(VoiceId voice) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return;
    // Must be sent before live is cleared, since SendToVoice looks the voice up again and would
    // find it gone.
    SendToVoice(voice, Op::Stop, 0.0f);
    mVoiceEntries[static_cast<std::size_t>(slot)].live = false;
}

void Mixer::FadeOutClip(const AudioClip* clip, int frames) {
    Collect();
    if (!clip) return;
    for (std::size_t slot = 0; slot < mVoiceEntries.size(); ++slot) {
        VoiceEntry& entry = mVoiceEntries[slot];
        if (!entry.live || entry.clip.get() != clip) continue;
        Command command;
        command.op = Op::FadeOut;
        command.voice = static_cast<std::int16_t>(slot);
        // The length of the fade travels in the value field, limited to between nothing and one
        // second.
        command.value = static_cast<float>(std::clamp(frames, 0, kSampleRate));
        Send(command);
        // The handle is dead from here on, though the voice sounds until its fade ends.
        entry.live = false;
    }
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    SendToVoice(voice, Op::Volume, SafeVolume(volume));
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    SendToVoice(voice, Op::Pitch, SafePitch(pitch));
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return;
    mVoiceEntries[static_cast<std::size_t>(slot)].loop = loop;
    SendToVoice(voice, Op::Loop, 0.0f, loop);
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return;
    mVoiceEntries[static_cast<std::size_t>(slot)].paused = paused;
    SendToVoice(voice, Op::Pause, 0.0f, paused);
}

void Mixer::SetPosition(VoiceId voice, double seconds) {
    int slot = VoiceSlot(voice);
    // An invalid time leaves the voice where it is, whereas Play treats one as the start of the
    // clip.
    if (slot < 0 || !std::isfinite(seconds)) return;
    Command command;
    command.op = Op::Seek;
    command.voice = static_cast<std::int16_t>(slot);
    command.position = ClampedFrame(*mVoiceEntries[static_cast<std::size_t>(slot)].clip, seconds);
    Send(command);
}

VoiceState Mixer::State(VoiceId voice) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return VoiceState::Gone;
    const VoiceEntry& entry = mVoiceEntries[static_cast<std::size_t>(slot)];
    bool busPaused = mBusEntries[static_cast<std::size_t>(entry.bus)].paused;
    // Answers from the game side's own books, so a pause shows at once, before the mixing side has
    // applied it. SetAllPaused does not change the answer.
    return entry.paused || busPaused ? VoiceState::Paused : VoiceState::Playing;
}

std::optional<double> Mixer::Position(VoiceId voice) {
    int slot = VoiceSlot(voice);
    if (slot < 0) return std::nullopt;
    // The position at the end of the last block mixed, so a seek shows here only after the next
    // Mix.
    double frames = mPositions[static_cast<std::size_t>(slot)].load(std::memory_order_relaxed);
    return frames / mVoiceEntries[static_cast<std::size_t>(slot)].clip->sampleRate();
}

BusId Mixer::CreateBus() {
    // Slot 0 belongs to the master bus and is never handed out.
    for (int slot = 1; slot < kMaxBuses; ++slot) {
        BusEntry& entry = mBusEntries[static_cast<std::size_t>(slot)];
        if (entry.exists) continue;
        entry.exists = true;
        entry.paused = false;
        entry.id = mNextSerial++ * kMaxBuses + static_cast<std::uint64_t>(slot);
        Command reset;
        reset.op = Op::BusReset;
        reset.bus = static_cast<std::int16_t>(slot);
        // The slot may still carry the volume, pitch or pause of a removed bus. Being queued, the
        // reset comes after that bus's BusStop and before any voice played on the new one.
        Send(reset);
        return BusId{entry.id};
    }
    return kNoBus;
}

void Mixer::EndVoicesOfBus(int bus) {
    for (VoiceEntry& entry : mVoiceEntries)
        if (entry.live && entry.bus == bus) entry.live = false;
}

void Mixer::RemoveBus(BusId bus) {
    if (bus == kMasterBus) return;
    int slot = BusSlot(bus);
    if (slot < 0) return;
    // Stops the voices while the bus still exists; once exists is false, StopBus would no longer
    // find it.
    StopBus(bus);
    mBusEntries[static_cast<std::size_t>(slot)].exists = false;
}

void Mixer::SendToBus(BusId bus, Op op, float value, bool flag) {
    Collect();
    int slot = BusSlot(bus);
    if (slot < 0) return;
    Command command;
    command.op = op;
    command.bus = static_cast<std::int16_t>(slot);
    command.value = value;
    command.flag = flag;
    Send(command);
}

void Mixer::SetBusVolume(BusId bus, float volume) {
    SendToBus(bus, Op::BusVolume, SafeVolume(volume));
}

void Mixer::SetBusPitch(BusId bus, float pitch) {
    SendToBus(bus, Op::BusPitch, SafePitch(pitch));
}

void Mixer::SetBusPaused(BusId bus, bool paused) {
    int slot = BusSlot(bus);
    if (slot < 0) return;
    mBusEntries[static_cast<std::size_t>(slot)].paused = paused;
    SendToBus(bus, Op::BusPause, 0.0f, paused);
}

void Mixer::StopBus(BusId bus) {
    int slot = BusSlot(bus);
    if (slot < 0) return;
    SendToBus(bus, Op::BusStop, 0.0f);
    // Handles die at once, while the mixing side fades the voices out.
    EndVoicesOfBus(slot);
}

bool Mixer::IsBusSounding(BusId bus) {
    Collect();
    int slot = BusSlot(bus);
    if (slot < 0 || mBusEntries[static_cast<std::size_t>(slot)].paused) return false;
    // Counts voices that are live and not paused, whatever their volume: one playing at zero
    // volume still counts.
    return std::any_of(mVoiceEntries.begin(), mVoiceEntries.end(), [slot](const VoiceEntry& v) {
        return v.live && v.bus == slot && !v.paused;
    });
}

int Mixer::VoiceCount(BusId bus) {
    Collect();
    int slot = BusSlot(bus);
    if (slot < 0) return 0;
    return static_cast<int>(
        std::count_if(mVoiceEntries.begin(), mVoiceEntries.end(),
                      [slot](const VoiceEntry& v) { return v.live && v.bus == slot; }));
}

int Mixer::VoiceCount() {
    Collect();
    return static_cast<int>(std::count_if(mVoiceEntries.begin(), mVoiceEntries.end(),
                                          [](const VoiceEntry& v) { return v.live; }));
}

void Mixer::StopAll() {
    Collect();
    Command command;
    command.op = Op::StopAll;
    Send(command);
    for (VoiceEntry& entry : mVoiceEntries)
        entry.live = false;
}

void Mixer::SetMasterVolume(float volume) {
    Collect();
    Command command;
    command.op = Op::Master;
    command.value = SafeVolume(volume);
    Send(command);
}

void Mixer::SetAllPaused(bool paused) {
    Collect();
    mAllPaused = paused;
    Command command;
    command.op = Op::AllPaused;
    command.flag = paused;
    Send(command);
}

void Mixer::SetGainRamps(GainRamps ramps) {
    Collect();
    Command command;
    command.op = Op::Ramps;
    // The three lengths share the fields value, pitch and position; Apply reads them back in the
    // same order.
    command.value = static_cast<float>(std::clamp(ramps.startFrames, 0, kSampleRate));
    command.pitch = static_cast<float>(std::clamp(ramps.changeFrames, 0, kSampleRate));
    command.position = std::clamp(ramps.volumeFrames, 0, kSampleRate);
    Send(command);
}

// ---- mixing side ----------------------------------------------------------

void Mixer::Apply(const Command& c) {
    // Both references are taken for every command, so the index a command does not use must be
    // valid as well. A late command cannot hit a newer voice in the same slot: the slot is reused
    // only after its release is collected, and the queue keeps the new Start behind older
    // commands.
    Voice& voice = mVoices[static_cast<std::size_t>(c.voice)];
    Bus& bus = mBuses[static_cast<std::size_t>(c.bus)];
    // Commands for a voice that has already ended come late: nothing to do.
    bool voiceOn = voice.clip != nullptr;
    switch (c.op) {
        case Op::Start:
            voice = Voice{};
            voice.clip = c.clip;
            voice.position = c.position;
            voice.volume = c.value;
            voice.pitch = c.pitch;
            voice.loop = c.flag;
            voice.bus = c.bus;
            // Needs the volume and bus set above. Calling it here, not first in Mix, is what gives
            // a new voice the start ramp.
            Retarget(voice, true);
            if (mActiveCount < kMaxVoices)
                mActive[static_cast<std::size_t>(mActiveCount++)] = c.voice;
            break;
        case Op::Stop:
            // Only marks the voice; Mix fades it to zero and then releases it.
            if (voiceOn) voice.stopping = true;
            break;
        case Op::FadeOut:
            if (!voiceOn) break;
            voice.stopping = true;
            voice.releaseFrames = static_cast<int>(c.value);
            break;
        case Op::Volume:
            if (voiceOn) voice.volume = c.value;
            break;
        case Op::Pitch:
            if (voiceOn) voice.pitch = c.value;
            break;
        case Op::Loop:
            if (voiceOn) voice.loop = c.flag;
            break;
        case Op::Pause:
            if (voiceOn) voice.paused = c.flag;
            break;
        case Op::Seek:
            if (voiceOn) voice.position = c.position;
            break;
        case Op::BusReset:
            bus = Bus{};
            break;
        case Op::BusVolume:
            bus.volume = c.value;
            break;
        case Op::BusPitch:
            bus.pitch = c.value;
            break;
        case Op::BusPause:
            bus.paused = c.flag;
            break;
        case Op::BusStop:
            for (int i = 0; i < mActiveCount; ++i) {
                Voice& v = mVoices[static_cast<std::size_t>(mActive[static_cast<std::size_t>(i)])];
                // Bus stops reach only voices already started, so a Play queued after the stop is
                // unaffected.
                if (v.bus == c.bus) v.stopping = true;
            }
            break;
        case Op::StopAll:
            for (int i = 0; i < mActiveCount; ++i)
                mVoices[static_cast<std::size_t>(mActive[static_cast<std::size_t>(i)])].stopping =
                    true;
            break;
        case Op::Master:
            mMasterVolume = c.value;
            break;
        case Op::AllPaused:
            mMixPaused = c.flag;
            break;
        case Op::Ramps:
            mRamps = GainRamps{static_cast<int>(c.value), static_cast<int>(c.pitch),
                               static_cast<int>(c.position)};
            break;
    }
}

// Starts a ramp when the gain the voice should have has changed.
void Mixer::Retarget(Voice& voice, bool starting) {
    const Bus& bus = mBuses[static_cast<std::size_t>(voice.bus)];
    bool silent = voice.stopping || voice.paused || bus.paused || mMixPaused;
    bool silenceChanged = silent != voice.silent;
    voice.silent = silent;
    // Bus and master volume are folded into each voice's own target, so changing either one ramps
    // every voice it affects instead of jumping.
    float target = silent ? 0.0f : voice.volume * bus.volume * mMasterVolume;
    if (target == voice.target) return;  // a ramp under way goes on
    voice.target = target;
    // The length given by FadeOut replaces the usual one only for a voice that is stopping; a
    // negative releaseFrames means none was given.
    int changeFrames =
        voice.stopping && voice.releaseFrames >= 0 ? voice.releaseFrames : mRamps.changeFrames;
    // The kind of change picks the length: a new voice, one going silent or coming back, or a
    // plain change of volume.
    int rampFrames = starting         ? mRamps.startFrames
                     : silenceChanged ? changeFrames
                                      : mRamps.volumeFrames;
    if (rampFrames <= 0 || target == voice.gain) {
        voice.gain = target;
        voice.rampLeft = 0;
        return;
    }
    voice.rampLeft = rampFrames;
    // The ramp leaves from the present gain, so a fade reversed halfway does not click. Going from
    // 0.8 to 0 in 480 frames takes a step of -0.8 / 480, about -0.00167 a frame.
    voice.gainStep = (target - voice.gain) / static_cast<float>(rampFrames);
}

void Mixer::Mix(float* out, int frames) {
    Command command;
    // Commands are applied even when there is no output to fill, so the queue still drains.
    while (mCommands.TryPop(command))
        Apply(command);
    if (!out || frames <= 0) return;
    std::fill(out, out + frames * kChannels, 0.0f);
    int kept = 0;
    for (int i = 0; i < mActiveCount; ++i) {
        std::int16_t slot = mActive[static_cast<std::size_t>(i)];
        Voice& voice = mVoices[static_cast<std::size_t>(slot)];
        // Done once a block for each active voice, so a change to a bus, the master volume or a
        // pause needs no list of the voices it touches.
        Retarget(voice, false);
        if (MixVoice(voice, out, frames)) {
            // Packs the surviving voices to the front in place; kept never passes i, so no unread
            // slot is overwritten.
            mActive[static_cast<std::size_t>(kept++)] = slot;
            mPositions[static_cast<std::size_t>(slot)].store(voice.position,
                                                             std::memory_order_relaxed);
        } else {
            // The pointer is dropped before the slot is handed back, because from then on the game
            // side may free the clip.
            voice.clip = nullptr;
            // Never full: it has room for every voice slot.
            mReleased.TryPush(slot);
        }
    }
    mActiveCount = kept;
    // Runs on the finished sum, since voices that are each in range can exceed the ceiling
    // together.
    mLimiter.Process(out, frames);
}

// Adds one voice to the block and returns false once it is over, by reaching the end of its clip
// or finishing its fade after a stop. A block has up to two parts: the rest of a ramp, then a
// stretch at constant gain.
bool Mixer::MixVoice(Voice& voice, float* out, int frames) {
    bool settled = voice.rampLeft == 0;
    if (settled && voice.gain == 0.0f) {
        if (voice.stopping) return false;
        const Bus& bus = mBuses[static_cast<std::size_t>(voice.bus)];
        if (voice.paused || bus.paused || mMixPaused) return true;  // held where it is
    }
    const Bus& bus = mBuses[static_cast<std::size_t>(voice.bus)];
    // Clip frames moved per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix moves
    // 0.91875.
    double step = double(voice.pitch) * bus.pitch * voice.clip->sampleRate() / kSampleRate;
    // At pitch zero the voice makes no sound, so a stop ends it without waiting for a fade.
    if (step <= 0.0) return !voice.stopping;
    int done = 0;
    if (voice.rampLeft > 0) {
        // A ramp can span blocks: 480 frames in blocks of 256 take 256, then 224, and the last 32
        // frames of the second block go to the constant part below.
        int ramp = std::min(voice.rampLeft, frames);
        bool alive = RenderVoice(*voice.clip, voice.position, step, voice.loop, voice.gain,
                                 voice.gainStep, out, ramp);
        voice.rampLeft -= ramp;
        // Exactly the target at the end, whatever the rounding on the way.
        voice.gain = voice.rampLeft == 0 ? voice.target
                                         : voice.gain + voice.gainStep * static_cast<float>(ramp);
        if (!alive) return false;
        done = ramp;
        if (voice.rampLeft == 0 && voice.gain == 0.0f) {
            if (voice.stopping) return false;
            // A pause whose fade ends inside the block leaves here, so the position stays where
            // the sound died away and resuming picks up from there.
            bool held = voice.paused || bus.paused || mMixPaused;
            if (held) return true;
        }
    }
    if (done == frames) return true;
    // Playing at zero volume: it only moves on through its clip.
    if (voice.gain == 0.0f)
        return SkipVoice(*voice.clip, voice.position, step, voice.loop, frames - done);
    return RenderVoice(*voice.clip, voice.position, step, voice.loop, voice.gain, 0.0f,
                       out + done * kChannels, frames - done);
}

}  // namespace engine
