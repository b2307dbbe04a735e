/*
 * Runs a world frame by frame with no device, on a clock made of the frame count times the step.
 * RunFrame polls the script, steps the world with Present handed in as a callback, then ends the
 * frame; the other Run methods repeat it until their own limit is met.
 */
#include "engine/backend/headless/headless_backend.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

bool HeadlessBackend::PollEvents(World& world) {
    Input& input = world.input();
    input.BeginFrame();
    input.SetDisplaySize({1920, 1080});
    // The frame about to run ends at this time.
    double frameEnd = static_cast<double>(mFrames + 1) * mStep;
    mScript.Feed(frameEnd, input);
    return true;
}

void HeadlessBackend::Present(World& world) {
    if (mPresentHook) mPresentHook(world);
}

void HeadlessBackend::EndFrame(World& world) {
    if (auto rumble = world.input().TakeRumble()) mRumbles.push_back(*rumble);
    // Counted before the hook, so the hook sees now() at the end of the frame just run.
    ++mFrames;
    if (mEndFrameHook) mEndFrameHook(world);
}

HeadlessRunner::HeadlessRunner(World& world, double frameStep)
    : mWorld(world), mBackend(frameStep) {}

void HeadlessRunner::RunFrame() {
    mBackend.PollEvents(mWorld);
    mWorld.Step(mBackend.FrameStep(), [&] { mBackend.Present(mWorld); });
    mBackend.EndFrame(mWorld);
}

void HeadlessRunner::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        RunFrame();
}

void HeadlessRunner::RunGameSeconds(double seconds, long maxFrames) {
    double end = mWorld.time().time + seconds;
    // The small slack keeps rounding in the summed time from costing an extra frame; maxFrames
    // ends the loop if game time stands still.
    for (long i = 0; i < maxFrames && mWorld.time().time + 1e-9 < end; ++i)
        RunFrame();
}

void HeadlessRunner::RunSeconds(double seconds) {
    long frames = std::lround(seconds / mBackend.frameStep());
    RunFrames(frames);
}

bool HeadlessRunner::RunUntilLog(std::string_view text, double maxSeconds) {
    bool seen = false;
    // The sink refers to locals, so it is removed before returning. A match ends the loop once its
    // frame is complete.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line == text) seen = true;
    });
    long frames = std::lround(maxSeconds / mBackend.frameStep());
    for (long i = 0; i < frames && !seen; ++i)
        RunFrame();
    Log::RemoveSink(sink);
    return seen;
}

}  // namespace engine
