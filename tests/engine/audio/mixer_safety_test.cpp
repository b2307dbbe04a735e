// What a listener hears at the edges: no click when a voice starts, stops,
// pauses or changes volume, no clip however loud the sum, and no clip freed
// on the thread that mixes.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "audio_test_files.h"
#include "engine/audio/mixer.h"

namespace {

using audio_testing::MakeClip;
using audio_testing::Sine;
using engine::Mixer;
using engine::VoiceSettings;

constexpr int kBlock = 800;  // one frame of a 60 Hz game

// Mixed output, left side, and its largest step from one sample to the next.
struct Recording {
    std::vector<float> left;
    float peak = 0.0f;
    float MaxStep() const {
        float step = 0.0f;
        for (std::size_t i = 1; i < left.size(); ++i)
            step = std::max(step, std::fabs(left[i] - left[i - 1]));
        return step;
    }
};

void MixInto(Mixer& mixer, Recording& recording, int blocks) {
    std::vector<float> out(2 * kBlock);
    for (int b = 0; b < blocks; ++b) {
        mixer.Mix(out.data(), kBlock);
        for (int i = 0; i < kBlock; ++i) {
            recording.left.push_back(out[2 * i]);
            recording.peak =
                std::max({recording.peak, std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])});
        }
    }
}

// A 200 Hz tone at half scale: its own steps are small, a cut from its crest is not.
engine::AudioClipPtr Tone() {
    return MakeClip(Sine(48000, 1, 48000, 200.0, 0.5f), 1, 48000, "tone");
}

float OwnMaxStep(const engine::AudioClipPtr& clip) {
    float step = 0.0f;
    const std::vector<float>& s = clip->samples();
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

struct EdgeCase {
    const char* what;
    std::function<void(Mixer&, engine::VoiceId, engine::BusId)> change;
};

TEST(MixerSafety, NoEdgeJumpsFurtherThanTheClipItself) {
    const std::vector<EdgeCase> cases = {
        {"stop", [](Mixer& m, engine::VoiceId v, engine::BusId) { m.Stop(v); }},
        {"stop of the bus", [](Mixer& m, engine::VoiceId, engine::BusId b) { m.StopBus(b); }},
        {"pause", [](Mixer& m, engine::VoiceId v, engine::BusId) { m.SetPaused(v, true); }},
        {"pause of the bus",
         [](Mixer& m, engine::VoiceId, engine::BusId b) { m.SetBusPaused(b, true); }},
        {"pause of everything",
         [](Mixer& m, engine::VoiceId, engine::BusId) { m.SetAllPaused(true); }},
        {"volume step", [](Mixer& m, engine::VoiceId v, engine::BusId) { m.SetVolume(v, 0.1f); }},
        {"bus volume step",
         [](Mixer& m, engine::VoiceId, engine::BusId b) { m.SetBusVolume(b, 0.1f); }},
        {"master volume step",
         [](Mixer& m, engine::VoiceId, engine::BusId) { m.SetMasterVolume(0.1f); }},
        {"removal of the bus", [](Mixer& m, engine::VoiceId, engine::BusId b) { m.RemoveBus(b); }},
    };
    engine::AudioClipPtr tone = Tone();
    const float allowed = OwnMaxStep(tone) * 1.05f;  // a ramp adds a hair
    for (const EdgeCase& c : cases) {
        Mixer mixer;
        engine::BusId bus = mixer.CreateBus();
        VoiceSettings settings;
        settings.bus = bus;
        // Starts at the crest, where a cut would jump by half of full scale.
        settings.startSeconds = 1.0 / 800.0;
        engine::VoiceId voice = mixer.Play(tone, settings);
        Recording heard;
        MixInto(mixer, heard, 3);
        c.change(mixer, voice, bus);
        MixInto(mixer, heard, 3);
        EXPECT_LE(heard.MaxStep(), allowed) << c.what;
    }
}

TEST(MixerSafety, ResumingAndRaisingTheVolumeAreRampedToo) {
    engine::AudioClipPtr tone = Tone();
    Mixer mixer;
    engine::VoiceId voice = mixer.Play(tone, VoiceSettings{1.0f, 1.0f, true});
    Recording heard;
    MixInto(mixer, heard, 2);
    mixer.SetPaused(voice, true);
    MixInto(mixer, heard, 2);
    mixer.SetPaused(voice, false);
    MixInto(mixer, heard, 2);
    mixer.SetVolume(voice, 0.0f);
    MixInto(mixer, heard, 2);
    mixer.SetVolume(voice, 1.0f);
    MixInto(mixer, heard, 2);
    mixer.SetAllPaused(true);
    MixInto(mixer, heard, 2);
    mixer.SetAllPaused(false);
    MixInto(mixer, heard, 2);
    EXPECT_LE(heard.MaxStep(), OwnMaxStep(tone) * 1.05f);
    EXPECT_GT(heard.peak, 0.45f) << "and it still sounds";
}

// The pause's fade sets the volume once a frame; the mixer joins the steps
// into one line that falls with every sample, with no flat stretch between.
TEST(MixerSafety, AFadeSteppedEachFrameIsOneSmoothLine) {
    Mixer mixer;
    engine::VoiceId voice =
        mixer.Play(MakeClip(std::vector<float>(4800, 0.5f)), VoiceSettings{1.0f, 1.0f, true});
    Recording heard;
    MixInto(mixer, heard, 1);
    heard.left.clear();
    for (int frame = 1; frame <= 30; ++frame) {
        mixer.SetVolume(voice, 1.0f - static_cast<float>(frame) / 30.0f);
        MixInto(mixer, heard, 1);
    }
    for (std::size_t i = 1; i < heard.left.size(); ++i)
        ASSERT_LT(heard.left[i], heard.left[i - 1]) << "sample " << i;
    MixInto(mixer, heard, 1);
    EXPECT_EQ(heard.left.back(), 0.0f);
}

// A loop that starts far from zero, as a water noise may.
TEST(MixerSafety, AClipThatStartsAwayFromZeroFadesIn) {
    engine::AudioClipPtr offset = MakeClip(std::vector<float>(4800, 0.21f));
    Mixer mixer;
    mixer.Play(offset, VoiceSettings{1.0f, 1.0f, true});
    Recording heard;
    MixInto(mixer, heard, 1);
    EXPECT_LT(heard.MaxStep(), 0.01f);
    EXPECT_FLOAT_EQ(heard.left.back(), 0.21f);
}

TEST(MixerSafety, TheLoudestSumStaysBelowFullScale) {
    Mixer mixer;
    for (int i = 0; i < 6; ++i)
        mixer.Play(MakeClip(Sine(48000, 1, 48000, 110.0 * (i + 1), 0.7f)),
                   VoiceSettings{1.0f, 1.0f, true});
    Recording heard;
    MixInto(mixer, heard, 60);
    EXPECT_LT(heard.peak, 1.0f);
    EXPECT_GT(heard.peak, 0.8f) << "turned down only as far as needed";
}

// Commands queue up without a mix to take them (a headless game between
// frames, or a stalled device); none is lost and their order holds.
TEST(MixerSafety, ManyCommandsBetweenTwoMixesAllArriveInOrder) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId voice =
        mixer.Play(MakeClip(std::vector<float>(100, 0.5f)), VoiceSettings{1.0f, 1.0f, true});
    for (int i = 0; i < 10000; ++i)
        mixer.SetVolume(voice, static_cast<float>(i % 10) / 10.0f);
    mixer.SetVolume(voice, 0.25f);
    std::vector<float> out(2);
    for (int frame = 0; frame < 10; ++frame) {
        mixer.Mix(out.data(), 1);  // takes what the ring holds
        mixer.Collect();           // refills it from what waited
    }
    EXPECT_EQ(out[0], 0.125f);
}

TEST(MixerSafety, AllVoicesBusyRefusesANewOneAndAnEndedOneFreesItsPlace) {
    Mixer mixer;
    engine::AudioClipPtr blip = MakeClip({0.1f, 0.1f});
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        ASSERT_TRUE(mixer.Play(blip)) << i;
    EXPECT_FALSE(mixer.Play(blip));
    std::vector<float> out(2 * 300);
    mixer.Mix(out.data(), 300);  // every blip plays to its end
    EXPECT_TRUE(mixer.Play(blip));
}

TEST(MixerSafety, BusesRunningOutNeverHandTheMasterBusOut) {
    Mixer mixer{engine::kNoRamps};
    for (int i = 1; i < Mixer::kMaxBuses; ++i)
        ASSERT_NE(mixer.CreateBus(), engine::kNoBus) << i;
    engine::BusId none = mixer.CreateBus();
    EXPECT_EQ(none, engine::kNoBus);
    mixer.SetBusVolume(none, 0.0f);  // must not reach the master bus
    mixer.Play(MakeClip({0.5f, 0.5f}));
    VoiceSettings onNone;
    onNone.bus = none;
    EXPECT_FALSE(mixer.Play(MakeClip({0.5f}), onNone));
    std::vector<float> out(2);
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(out[0], 0.5f);
}

// Tells on which thread the clip's samples were freed.
struct FreeWatch {
    std::atomic<std::thread::id>* freedOn;
    ~FreeWatch() { freedOn->store(std::this_thread::get_id()); }
};

// A clip whose last release is reported.
engine::AudioClipPtr WatchedClip(std::atomic<std::thread::id>& freedOn, bool loop) {
    engine::AudioClipPtr clip = MakeClip(Sine(loop ? 4800 : 2400, 1, 48000, 300.0));
    auto watch = std::make_shared<FreeWatch>(FreeWatch{&freedOn});
    // Shares the watch's count: when the last copy goes, the watch goes too.
    auto owner = std::make_shared<std::pair<engine::AudioClipPtr, std::shared_ptr<FreeWatch>>>(
        std::move(clip), std::move(watch));
    return engine::AudioClipPtr(owner, owner->first.get());
}

TEST(MixerSafety, AClipDroppedWhileItPlaysIsFreedOnTheGameThread) {
    for (bool stopped : {false, true}) {
        Mixer mixer;
        std::atomic<std::thread::id> freedOn{};
        std::atomic<bool> done{false};
        std::thread device([&] {
            std::vector<float> block(2 * 64);
            while (!done) {
                mixer.Mix(block.data(), 64);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        {
            engine::VoiceId voice = mixer.Play(WatchedClip(freedOn, stopped),
                                               VoiceSettings{1.0f, 1.0f, /*loop=*/stopped});
            // The game unloads it at once; only the mixer holds it now.
            if (stopped) mixer.Stop(voice);
            while (freedOn.load() == std::thread::id{}) {
                mixer.Collect();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        done = true;
        device.join();
        EXPECT_EQ(freedOn.load(), std::this_thread::get_id()) << (stopped ? "stopped" : "ended");
    }
}

}  // namespace
