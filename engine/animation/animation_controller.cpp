/*
 * Prepares an animation controller's graph for running and answers the calls that steer it.
 * SetGraph turns the state and parameter names in transitions into indices once, while the game's
 * own calls look their names up each time. Run state sits in mLayers, which runs parallel to the
 * graph's layers, so one index serves both. Play, a new graph and disabling all start states
 * through Enter. Wrong names and layer numbers are logged through WarnOnce and do not throw.
 */
#include "engine/animation/animation_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// currentStateName returns a reference, so its "no state" answer must be an object that outlives
// the call.
const std::string kNoState;

// Kinds other than Trigger and Int fall through to Bool, so a new integer-like condition kind
// needs its own case here.
ParameterKind KindOf(const AnimationCondition& condition) {
    switch (condition.kind) {
        case AnimationCondition::Kind::Trigger:
            return ParameterKind::Trigger;
        case AnimationCondition::Kind::Int:
            return ParameterKind::Int;
        default:
            return ParameterKind::Bool;
    }
}

}  // namespace

AnimationController::AnimationController() = default;

void AnimationController::AppendDrawItems(const DrawView& view, DrawList& list) const {
    mReadAhead.Append(sceneObject(), view, list);
}
AnimationController::~AnimationController() = default;

// The order matters: transitions get their indices and mLayers its new size before any state is
// entered, because Enter is given an index into mLayers. The fresh LayerRuns restart their
// generation at 0, so mGraphVersion is what still differs after a graph is replaced.
void AnimationController::SetGraph(AnimationGraph graph) {
    mGraph = std::move(graph);
    mReadAhead.SetGraph(mGraph);
    mHasGraph = true;
    ++mGraphVersion;
    mPending.clear();
    ResolveGraph();
    mLayers.assign(mGraph.mLayers.size(), LayerRun{});
    for (std::size_t i = 0; i < mLayers.size(); ++i)
        mLayers[i].weight = mGraph.mLayers[i].weight();
    EnterDefaultStates();
}

// The graph's own declarations go in before the transitions, whose conditions also declare the
// parameters they name, with 0 as initial value.
void AnimationController::ResolveGraph() {
    mParameters.Clear();
    bool clash = false;
    for (const ParameterDeclaration& declared : mGraph.mParameters) {
        mParameters.Declare(declared.name, declared.kind, declared.initial, clash);
        if (clash) WarnOnce(Who() + ": parameter '" + declared.name + "' declared twice");
    }
    for (AnimationLayer& layer : mGraph.mLayers) {
        ResolveTransitions(layer, layer.mTransitions);
        ResolveTransitions(layer, layer.mAnyStateTransitions);
    }
}

// An empty `from` means any state and gets fromIndex -1, which is valid. A misspelt `from` also
// leaves no valid fromIndex, so toIndex is set to -1 as the mark of a dropped transition, even
// when its target exists.
void AnimationController::ResolveTransitions(AnimationLayer& layer,
                                             std::vector<AnimationTransition>& list) {
    for (AnimationTransition& transition : list) {
        bool fromAny = transition.from.empty();
        transition.fromIndex = fromAny ? -1 : layer.FindState(transition.from);
        transition.toIndex = layer.FindState(transition.to);
        bool known = transition.toIndex >= 0 && (fromAny || transition.fromIndex >= 0);
        if (!known) {
            WarnOnce(Who() + ": transition '" + (fromAny ? "any state" : transition.from) +
                     "' -> '" + transition.to + "' names no state of layer '" + layer.name() +
                     "'; it is left out");
            transition.toIndex = -1;
        }
        // Runs for dropped transitions too, so the parameters they name are still declared.
        for (AnimationCondition& condition : transition.conditions) {
            bool clash = false;
            condition.parameterIndex =
                mParameters.Declare(condition.parameter, KindOf(condition), 0, clash);
            if (clash)
                WarnOnce(Who() + ": parameter '" + condition.parameter +
                         "' is used both as a flag and as an integer");
        }
    }
}

// Gives -1 for a layer without states, and currentStateName treats a negative state as none.
int AnimationController::DefaultStateOf(const AnimationLayer& layer) {
    if (layer.states().empty()) return -1;
    int index = layer.FindState(layer.defaultState());
    if (index >= 0) return index;
    WarnOnce(Who() + ": default state '" + layer.defaultState() + "' is not on layer '" +
             layer.name() + "'; starting in '" + layer.states().front().name + "'");
    return 0;
}

void AnimationController::EnterDefaultStates() {
    for (std::size_t i = 0; i < mLayers.size(); ++i)
        Enter(i, DefaultStateOf(mGraph.mLayers[i]), false);
}

void AnimationController::OnEnable() {
    world().system<AnimationSystem>().Register(this);
    // The states start when the controller does, not when it was last reset.
    for (LayerRun& run : mLayers)
        run.enteredFrame = CurrentFrame();
}

void AnimationController::OnDisable() {
    // Uses findSystem, with a null check, where OnEnable uses system, so disabling also works when
    // the world has no animation system to leave.
    if (auto* system = world().findSystem<AnimationSystem>()) system->Unregister(this);
    mPending.clear();
    EnterDefaultStates();
}

// Returns a negative index for a missing graph, an unknown name or the wrong kind, and callers
// must test it before using at(). Getters then answer false or 0.
int AnimationController::FindParameter(std::string_view name, bool wantFlag) const {
    if (!mHasGraph) {
        WarnOnce(Who() + ": no graph, so no parameter '" + std::string(name) + "'");
        return -1;
    }
    int index = mParameters.Find(name);
    if (index < 0) {
        WarnOnce(Who() + ": no parameter '" + std::string(name) + "'");
    } else if (AnimationParameters::IsFlag(mParameters.at(index).kind) != wantFlag) {
        WarnOnce(Who() + ": parameter '" + std::string(name) + "' is " +
                 (wantFlag ? "an integer, not a flag" : "a flag, not an integer"));
        return -1;
    }
    return index;
}

void AnimationController::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void AnimationController::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
bool AnimationController::IsTriggerSet(std::string_view name) const {
    return GetBool(name);
}

// Flags share the integer value field, so true is stored there and GetBool tests for non-zero.
void AnimationController::SetBool(std::string_view name, bool value) {
    if (int index = FindParameter(name, true); index >= 0) mParameters.at(index).value = value;
}

bool AnimationController::GetBool(std::string_view name) const {
    int index = FindParameter(name, true);
    return index >= 0 && mParameters.at(index).value != 0;
}

void AnimationController::SetInteger(std::string_view name, int value) {
    if (int index = FindParameter(name, false); index >= 0) mParameters.at(index).value = value;
}

int AnimationController::GetInteger(std::string_view name) const {
    int index = FindParameter(name, false);
    return index >= 0 ? mParameters.at(index).value : 0;
}

// The range check comes before the cast, since -1 would turn into a huge index. Without a graph
// layerCount() is 0, so every layer is refused.
void AnimationController::Play(std::string_view state, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce(Who() + ": no layer " + std::to_string(layer) + " to play '" + std::string(state) +
                 "' on");
        return;
    }
    auto index = static_cast<std::size_t>(layer);
    int found = mGraph.mLayers[index].FindState(state);
    if (found < 0) {
        WarnOnce(Who() + ": no state '" + std::string(state) + "' on layer " +
                 std::to_string(layer));
        return;
    }
    Enter(index, found, false);
}

void AnimationController::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce(Who() + ": no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    // Clamping would let NaN through, as its comparisons are all false. Infinity also becomes 0
    // here, while 1.5 is clamped to 1 and -0.2 to 0.
    if (!std::isfinite(weight)) weight = 0;
    mLayers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float AnimationController::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return mLayers[static_cast<std::size_t>(layer)].weight;
}

const std::string& AnimationController::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoState;
    int state = mLayers[static_cast<std::size_t>(layer)].state;
    if (state < 0) return kNoState;
    return mGraph.mLayers[static_cast<std::size_t>(layer)]
        .states()[static_cast<std::size_t>(state)]
        .name;
}

float AnimationController::stateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return static_cast<float>(mLayers[static_cast<std::size_t>(layer)].head.time);
}

std::int64_t AnimationController::CurrentFrame() const {
    return world().time().frameCount;
}

std::string AnimationController::Who() const {
    return "AnimationController on '" + sceneObject().name() + "'";
}

// The whole message is the key, so the same mistake with another name, or after the object is
// renamed, logs again. SetGraph does not clear the set. It is mutable because const getters warn
// too.
void AnimationController::WarnOnce(const std::string& text) const {
    if (mWarned.insert(text).second) Log::Warning(text);
}

}  // namespace engine
