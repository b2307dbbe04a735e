// The per-frame work of an animation controller: move the states on, take the
// transitions, write the tracks, call the events.
#include <string>

#include "engine/animation/animation_controller.h"
#include "engine/animation/seconds_text.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Transitions one layer may take in one frame; more means states that hand
// over to each other at once in a circle.
constexpr int kMaxTransitionsPerFrame = 16;

bool HasTrigger(const AnimationTransition& transition) {
    for (const AnimationCondition& condition : transition.conditions)
        if (condition.kind == AnimationCondition::Kind::Trigger) return true;
    return false;
}

}  // namespace

void AnimationController::Advance(float step) {
    if (!mHasGraph) return;
    Ref<AnimationController> self(this);
    std::uint32_t version = mGraphVersion;
    std::int64_t frame = CurrentFrame();
    for (std::size_t i = 0; i < mLayers.size(); ++i)
        UpdateLayer(i, step, frame);
    // Writing tracks can activate objects, whose hooks may change or destroy us.
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        if (!self || !isActiveAndEnabled() || mGraphVersion != version) return;
        SampleLayer(i);
    }
    if (!self) return;
    mGenerationsBeforeEvents.clear();
    for (const LayerRun& run : mLayers)
        mGenerationsBeforeEvents.push_back(run.generation);
    FireEvents();
    // A state an event entered (an event that plays the next clip) shows its
    // first pose in this frame's drawing, not one frame of what it replaced.
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        if (!self || !isActiveAndEnabled() || mGraphVersion != version) return;
        if (mLayers[i].generation != mGenerationsBeforeEvents[i]) SampleLayer(i);
    }
}

void AnimationController::UpdateLayer(std::size_t layer, double step, std::int64_t frame) {
    if (mLayers[layer].state < 0) return;
    // A zero step still looks for transitions, so a state just entered can be left in the same
    // frame when its conditions already hold.
    double remaining = mLayers[layer].enteredFrame == frame ? 0.0 : step;
    for (int taken = 0; taken < kMaxTransitionsPerFrame; ++taken) {
        PlayheadStep moved = AdvanceState(layer, remaining);
        const AnimationTransition* next =
            FindTransition(layer, moved.atEnd ? Moment::AtEnd : Moment::During);
        if (!next) return;
        // The end pose must be written before Enter resets the playhead. On false a hook may have
        // replaced the graph that next points into, so next must not be used.
        if (moved.atEnd && !WriteEndPose(layer)) return;
        // Cleared before the next pass, or one trigger could take its any-state transition again
        // and again up to the limit.
        Consume(*next);
        // A once clip of 1 s standing at 0.9 s and given a step of 0.25 s leaves 0.15 s for the
        // next state. A transition that does not wait for the end starts its target at 0.
        remaining = moved.atEnd && next->atEnd ? moved.leftover : 0.0;
        Enter(layer, next->toIndex, true);
    }
    WarnOnce(Who() + ": more than " + std::to_string(kMaxTransitionsPerFrame) +
             " transitions in one frame on layer '" + mGraph.mLayers[layer].name() +
             "'; the rest wait for the next frame");
}

PlayheadStep AnimationController::AdvanceState(std::size_t layer, double step) {
    LayerRun& run = mLayers[layer];
    const AnimationState& state =
        mGraph.mLayers[layer].states()[static_cast<std::size_t>(run.state)];
    if (!state.clip) {
        // Nothing to play: the state is over as soon as it began.
        PlayheadStep done{true, run.head.ended ? 0.0 : step};
        // With a step of 0.02 s the first call leaves 0.02 s over. If no transition is ready,
        // later calls leave 0, so the next state does not skip ahead by time spent waiting here.
        run.head.ended = true;
        return done;
    }
    const std::shared_ptr<const AnimationClip>& clip = state.clip;
    return AdvancePlayhead(
        *clip, run.head, step,
        [&](std::size_t event) {
            // Queued rather than called, so that no event code runs while the layer is moving. The
            // shared pointer keeps the clip alive until FireEvents.
            mPending.push_back({clip, event});
        },
        [&] { return FindTransition(layer, Moment::OnlyAtEnd) != nullptr; });
}

bool AnimationController::WriteEndPose(std::size_t layer) {
    // A state that leaves at the end of its clip shows its last keys first,
    // so a fade or a turn that ends on a transition ends where it was keyed.
    Ref<AnimationController> self(this);
    std::uint32_t version = mGraphVersion, generation = mLayers[layer].generation;
    SampleLayer(layer);
    return self && isActiveAndEnabled() && mGraphVersion == version &&
           mLayers[layer].generation == generation;
}

// The first transition that can be taken wins, in the order they were added. The pointer leads
// into mGraph and is good only while that graph stays.
const AnimationTransition* AnimationController::FindTransition(std::size_t layer,
                                                               Moment moment) const {
    const AnimationLayer& graphLayer = mGraph.mLayers[layer];
    int current = mLayers[layer].state;
    for (const AnimationTransition& transition : graphLayer.mAnyStateTransitions)
        if (CanTake(transition, current, moment)) return &transition;
    for (const AnimationTransition& transition : graphLayer.mTransitions)
        if (transition.fromIndex == current && CanTake(transition, current, moment))
            return &transition;
    return nullptr;
}

bool AnimationController::CanTake(const AnimationTransition& transition, int current,
                                  Moment moment) const {
    if (transition.toIndex < 0) return false;
    // During refuses transitions that wait for the end, OnlyAtEnd refuses those that do not, and
    // AtEnd lets both kinds through.
    if (transition.atEnd ? moment == Moment::During : moment == Moment::OnlyAtEnd) return false;
    bool fromAny = transition.from.empty();
    // Without this, a bool that stays true would enter the same state again on each pass and hold
    // it at its start.
    if (fromAny && transition.toIndex == current && !HasTrigger(transition)) return false;
    for (const AnimationCondition& condition : transition.conditions)
        if (!mParameters.Holds(condition)) return false;
    return true;
}

// Call only after CanTake has accepted the transition: Holds refuses negative indices, so each
// index used here is valid. Bools and integers keep their values.
void AnimationController::Consume(const AnimationTransition& transition) {
    for (const AnimationCondition& condition : transition.conditions)
        if (condition.kind == AnimationCondition::Kind::Trigger)
            mParameters.at(condition.parameterIndex).value = 0;
}

void AnimationController::Enter(std::size_t layer, int state, bool duringUpdate) {
    LayerRun& run = mLayers[layer];
    run.state = state;
    run.head = {};
    run.poseHeld = false;
    run.bound = false;
    run.bindings.clear();
    run.enteredFrame = duringUpdate ? -1 : CurrentFrame();
    // Counts a restart of the same state too, which comparing state indices would miss.
    ++run.generation;
}

const AnimationClip* AnimationController::ClipOf(std::size_t layer) const {
    int state = mLayers[layer].state;
    if (state < 0) return nullptr;
    return mGraph.mLayers[layer].states()[static_cast<std::size_t>(state)].clip.get();
}

void AnimationController::SampleLayer(std::size_t layer) {
    LayerRun& run = mLayers[layer];
    const AnimationClip* found = ClipOf(layer);
    // A clip that ends at weight 0 returns here without setting poseHeld, so its last pose is
    // still written if the weight rises later in that state.
    if (!found || !(run.weight > 0) || run.poseHeld) return;
    // Held here so that a hook replacing the graph cannot free the clip under us.
    auto clip = mGraph.mLayers[layer].states()[static_cast<std::size_t>(run.state)].clip;
    if (!run.bound) Bind(layer, *clip);
    Ref<AnimationController> self(this);
    std::uint32_t generation = run.generation, version = mGraphVersion;
    auto time = static_cast<float>(run.head.time);
    float weight = run.weight;
    bool ended = run.head.ended;
    for (std::size_t i = 0; i < clip->tracks().size(); ++i) {
        // Looked up through mLayers each time, because a hook run by Apply may have changed the
        // layers. The checks below run before the next access.
        clip->tracks()[i]->Apply(mLayers[layer].bindings[i], time, weight);
        if (!self || !isActiveAndEnabled() || mGraphVersion != version ||
            mLayers[layer].generation != generation)
            return;
    }
    if (ended) mLayers[layer].poseHeld = true;
}

void AnimationController::Bind(std::size_t layer, const AnimationClip& clip) {
    LayerRun& run = mLayers[layer];
    run.bindings.clear();
    for (const auto& track : clip.tracks()) {
        std::string problem;
        // A track that fails still adds its empty binding, because SampleLayer pairs bindings with
        // tracks by index. Apply does nothing for an empty one.
        run.bindings.push_back(track->Bind(sceneObject(), problem));
        if (!problem.empty())
            WarnOnce(Who() + ", clip '" + clip.name() + "': " + problem +
                     "; that track is left out");
    }
    run.bound = true;
}

void AnimationController::FireEvents() {
    if (mPending.empty()) return;
    std::vector<PendingEvent> due;
    // Moving the queue out first means an early return drops the remaining events instead of
    // leaving them for the next frame, and the loop does not depend on a member of a controller
    // that may be destroyed.
    due.swap(mPending);
    Ref<AnimationController> self(this);
    for (const PendingEvent& pending : due) {
        // An event may disable or destroy this controller; the rest then lapse.
        if (!self || !isActiveAndEnabled()) return;
        const AnimationEvent& event = pending.clip->events()[pending.index];
        if (!event.call(sceneObject()))
            WarnOnce(Who() + ", clip '" + pending.clip->name() + "': the event at " +
                     SecondsText(event.time) + " finds no " + event.receiver + " on the object");
    }
}

}  // namespace engine
