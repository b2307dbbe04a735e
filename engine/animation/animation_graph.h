#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class ParameterKind { Trigger, Bool, Int };
enum class IntTest { Equals, NotEquals, Greater, Less };

// One requirement of a transition. Made with When::...
struct AnimationCondition {
    enum class Kind { Trigger, Bool, Int, AtEnd };
    Kind kind = Kind::AtEnd;
    std::string parameter;
    bool flag = true;
    IntTest test = IntTest::Equals;
    int value = 0;
    int parameterIndex = -1;  // filled in by the controller
};

// The conditions a transition waits for; all of them must hold.
struct When {
    // A trigger that is set; taking the transition consumes it.
    static AnimationCondition Trigger(std::string name);
    static AnimationCondition Bool(std::string name, bool value = true);
    static AnimationCondition Int(std::string name, IntTest test, int value);
    // The end of the clip (of each cycle, for a loop). A transition with no
    // condition at all waits for the end too.
    static AnimationCondition AtEnd();
};

struct AnimationTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimationCondition> conditions;
    bool atEnd = false;
    int fromIndex = -1;  // filled in by the controller
    int toIndex = -1;
};

struct AnimationState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: a state that animates nothing
};

// A layer of a graph: states (the first added is the default unless told),
// the transitions between them, and a weight. Every call returns the layer.
class AnimationLayer {
  public:
    AnimationLayer(std::string name, float weight) : mName(std::move(name)), mWeight(weight) {}

    AnimationLayer& AddState(std::string name, AnimationClip clip);
    AnimationLayer& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = {});
    AnimationLayer& SetDefaultState(std::string name);
    AnimationLayer& AddTransition(std::string from, std::string to,
                                  std::initializer_list<AnimationCondition> conditions = {});
    AnimationLayer& AddTransition(std::string from, std::string to, AnimationCondition condition);
    // Checked before the current state's own transitions. It does not enter
    // the state already playing unless one of its conditions is a trigger
    // (so a trigger can restart a state, and a bool never loops it).
    AnimationLayer& AddAnyStateTransition(std::string to,
                                          std::initializer_list<AnimationCondition> conditions);
    AnimationLayer& AddAnyStateTransition(std::string to, AnimationCondition condition);

    const std::string& name() const { return mName; }
    float weight() const { return mWeight; }
    const std::vector<AnimationState>& states() const { return mStates; }
    const std::string& defaultState() const { return mDefaultState; }
    // The index of a state by name, or -1.
    int FindState(std::string_view name) const;

  private:
    friend class AnimationController;

    AnimationLayer& Add(AnimationTransition transition, bool fromAny);

    std::string mName;
    float mWeight;
    std::vector<AnimationState> mStates;
    std::string mDefaultState;
    std::vector<AnimationTransition> mTransitions;
    std::vector<AnimationTransition> mAnyStateTransitions;
};

struct ParameterDeclaration {
    std::string name;
    ParameterKind kind;
    int initial = 0;
};

// The state machine of an animation controller, built by content code and
// handed to AnimationController::SetGraph (which keeps its own copy, so one
// graph can serve many controllers). Parameters that conditions name are
// declared by that use; Add* declares the others and gives initial values.
class AnimationGraph {
  public:
    // Layers keep their place in memory as more are added.
    AnimationLayer& AddLayer(std::string name, float weight = 1);
    AnimationGraph& AddTrigger(std::string name);
    AnimationGraph& AddBool(std::string name, bool initial = false);
    AnimationGraph& AddInteger(std::string name, int initial = 0);

    AnimationLayer& layer(std::size_t index) { return mLayers.at(index); }
    const std::deque<AnimationLayer>& layers() const { return mLayers; }
    const std::vector<ParameterDeclaration>& parameters() const { return mParameters; }

  private:
    friend class AnimationController;

    std::deque<AnimationLayer> mLayers;
    std::vector<ParameterDeclaration> mParameters;
};

}  // namespace engine
