#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless/input_script.h"

namespace engine {

class World;

// No window, no device: frames advance by a fixed step (1/60 s unless set),
// input comes from a script, and a run is exactly repeatable from its seed.
// The display is 1920 x 1080 pixels, so design space and display coincide.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double frameStep = 1.0 / 60.0) : mStep(frameStep) {}

    InputScript& script() { return mScript; }
    double frameStep() const { return mStep; }
    // Unscaled seconds since the start: frames run times the step.
    double now() const { return static_cast<double>(mFrames) * mStep; }
    long framesRun() const { return mFrames; }
    // Every rumble the game asked of a pad, in order (there is none to shake).
    const std::vector<Input::RumbleRequest>& rumbles() const { return mRumbles; }

    // Called in each frame's drawing phase and after each frame (sound mixing,
    // screenshots of an offscreen renderer).
    void SetPresentHook(std::function<void(World&)> hook) { mPresentHook = std::move(hook); }
    void SetEndFrameHook(std::function<void(World&)> hook) { mEndFrameHook = std::move(hook); }

    bool PollEvents(World& world) override;
    double FrameStep() override { return mStep; }
    void Present(World& world) override;
    void EndFrame(World& world) override;

  private:
    double mStep;
    long mFrames = 0;
    InputScript mScript;
    std::vector<Input::RumbleRequest> mRumbles;
    std::function<void(World&)> mPresentHook;
    std::function<void(World&)> mEndFrameHook;
};

// A world driven by the headless backend, with the controls tests need.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(World& world, double frameStep = 1.0 / 60.0);

    World& world() { return mWorld; }
    HeadlessBackend& backend() { return mBackend; }
    InputScript& script() { return mBackend.script(); }
    double now() const { return mBackend.now(); }

    void RunFrame();
    void RunFrames(long frames);
    // Runs until this many seconds of game time have passed (at most maxFrames).
    void RunGameSeconds(double seconds, long maxFrames = 10'000'000);
    // Runs until this many unscaled seconds have passed.
    void RunSeconds(double seconds);
    // Runs until a log line with exactly this text appears; false when it did
    // not within maxSeconds of unscaled time.
    bool RunUntilLog(std::string_view text, double maxSeconds);

  private:
    World& mWorld;
    HeadlessBackend mBackend;
};

}  // namespace engine
