/*
 * Builds the description of a state machine that a controller later runs. The When functions make
 * conditions, the transition calls of a layer all pass through Add, which sorts out waiting for
 * the clip's end, and the graph collects layers and parameter declarations. States and parameters
 * are linked by name only; the indices stay at -1 until the controller fills them in. The order of
 * calls matters: transitions are tried in the order they were added.
 */
#include "engine/animation/animation_graph.h"

namespace engine {

AnimationCondition When::Trigger(std::string name) {
    return {AnimationCondition::Kind::Trigger, std::move(name)};
}

AnimationCondition When::Bool(std::string name, bool value) {
    return {AnimationCondition::Kind::Bool, std::move(name), value};
}

// The true only fills the flag's place in the positional list; integer tests ignore it. Less with
// 3 holds for 2 but not for 3.
AnimationCondition When::Int(std::string name, IntTest test, int value) {
    return {AnimationCondition::Kind::Int, std::move(name), true, test, value};
}

AnimationCondition When::AtEnd() {
    return {};
}

AnimationLayer& AnimationLayer::AddState(std::string name, AnimationClip clip) {
    return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

AnimationLayer& AnimationLayer::AddState(std::string name,
                                         std::shared_ptr<const AnimationClip> clip) {
    // A default named earlier through SetDefaultState is kept. The name must be copied here,
    // before the next line moves it away.
    if (mStates.empty() && mDefaultState.empty()) mDefaultState = name;
    mStates.push_back({std::move(name), std::move(clip)});
    return *this;
}

AnimationLayer& AnimationLayer::SetDefaultState(std::string name) {
    mDefaultState = std::move(name);
    return *this;
}

AnimationLayer& AnimationLayer::AddTransition(
    std::string from, std::string to, std::initializer_list<AnimationCondition> conditions) {
    return Add({std::move(from), std::move(to), conditions}, false);
}

AnimationLayer& AnimationLayer::AddTransition(std::string from, std::string to,
                                              AnimationCondition condition) {
    return Add({std::move(from), std::move(to), {std::move(condition)}}, false);
}

AnimationLayer& AnimationLayer::AddAnyStateTransition(
    std::string to, std::initializer_list<AnimationCondition> conditions) {
    return Add({"", std::move(to), conditions}, true);
}

AnimationLayer& AnimationLayer::AddAnyStateTransition(std::string to,
                                                      AnimationCondition condition) {
    return Add({"", std::move(to), {std::move(condition)}}, true);
}

// Turns end conditions into the atEnd flag and keeps the rest. An empty list gives atEnd true; a
// trigger with AtEnd gives atEnd true and leaves the trigger; a trigger alone gives atEnd false.
AnimationLayer& AnimationLayer::Add(AnimationTransition transition, bool fromAny) {
    bool waitsForEnd = transition.conditions.empty();
    std::erase_if(transition.conditions, [&](const AnimationCondition& condition) {
        if (condition.kind != AnimationCondition::Kind::AtEnd) return false;
        waitsForEnd = true;
        return true;
    });
    transition.atEnd = waitsForEnd;
    (fromAny ? mAnyStateTransitions : mTransitions).push_back(std::move(transition));
    return *this;
}

// When two states share a name, the one added first is found and the later one cannot be reached
// by name.
int AnimationLayer::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimationLayer& AnimationGraph::AddLayer(std::string name, float weight) {
    return mLayers.emplace_back(std::move(name), weight);
}

AnimationGraph& AnimationGraph::AddTrigger(std::string name) {
    mParameters.push_back({std::move(name), ParameterKind::Trigger});
    return *this;
}

AnimationGraph& AnimationGraph::AddBool(std::string name, bool initial) {
    // Flags are stored as 1 or 0 in the same integer field that integer parameters use.
    mParameters.push_back({std::move(name), ParameterKind::Bool, initial ? 1 : 0});
    return *this;
}

AnimationGraph& AnimationGraph::AddInteger(std::string name, int initial) {
    mParameters.push_back({std::move(name), ParameterKind::Int, initial});
    return *this;
}

}  // namespace engine
