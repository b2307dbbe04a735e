#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/animation_graph.h"
#include "engine/animation/animation_parameters.h"
#include "engine/animation/animation_track.h"
#include "engine/animation/clip_playhead.h"
#include "engine/animation/sprite_read_ahead.h"
#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

// The animation state machine of a scene object. Content gives it a graph;
// the game drives it with parameters, layer weights and Play. Each frame
// (after the tweens) every layer moves its state on by the frame step, takes
// the transitions due, writes its tracks over the layers below it by its
// weight, and then the events crossed in this step are called, layer by
// layer, in the order of their times.
//
// A state entered during a frame (Play, a trigger's transition, enabling)
// starts at that frame's time and first moves on the frame after; a
// transition at a clip's end hands the rest of the step to the next state.
// A once clip that has ended writes its last pose once and then leaves the
// properties to code and tweens. Disabling the controller puts every layer
// back in its default state; parameters keep their values.
//
// As a draw source it draws nothing: it hands the backend the pictures its
// clips will give its sprite renderers, to ready before they show.
class AnimationController : public Component, public DrawSource {
  public:
    AnimationController();
    ~AnimationController() override;

    // Every layer starts over in its default state; parameters take their
    // initial values.
    void SetGraph(AnimationGraph graph);
    bool hasGraph() const { return mHasGraph; }

    // Unknown names log one warning each and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Enters a state at its start, also the one already playing.
    void Play(std::string_view state, int layer = 0);
    void SetLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(mLayers.size()); }
    // "" when the layer has no state.
    const std::string& currentStateName(int layer = 0) const;
    // Seconds into the current cycle of the layer's state.
    float stateTime(int layer = 0) const;

    // Runs on real time (a pause overlay animates while the game is paused).
    void SetUnscaledTime(bool unscaled = true) { mUnscaled = unscaled; }
    bool unscaledTime() const { return mUnscaled; }

    int drawSortingOrder() const override { return 0; }
    void AppendDrawItems(const DrawView& view, DrawList& list) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;

    struct LayerRun {
        int state = -1;
        ClipPlayhead head;
        float weight = 1;
        std::int64_t enteredFrame = -1;  // entered outside the update of that frame
        bool poseHeld = false;           // a finished once clip wrote its last pose
        bool bound = false;
        std::uint32_t generation = 0;  // counts state entries, to spot changes from hooks
        std::vector<TrackBinding> bindings;
    };
    struct PendingEvent {
        std::shared_ptr<const AnimationClip> clip;
        std::size_t index;
    };
    enum class Moment { During, AtEnd, OnlyAtEnd };

    // Called by the animation system once a frame.
    void Advance(float step);
    void UpdateLayer(std::size_t layer, double step, std::int64_t frame);
    PlayheadStep AdvanceState(std::size_t layer, double step);
    // Writes the pose of the layer's clip where its playhead stopped; false
    // when a hook changed the controller meanwhile.
    bool WriteEndPose(std::size_t layer);
    const AnimationTransition* FindTransition(std::size_t layer, Moment moment) const;
    bool CanTake(const AnimationTransition& transition, int current, Moment moment) const;
    void Consume(const AnimationTransition& transition);
    void Enter(std::size_t layer, int state, bool duringUpdate);
    void EnterDefaultStates();
    void SampleLayer(std::size_t layer);
    void Bind(std::size_t layer, const AnimationClip& clip);
    void FireEvents();

    void ResolveGraph();
    void ResolveTransitions(AnimationLayer& layer, std::vector<AnimationTransition>& list);
    int DefaultStateOf(const AnimationLayer& layer);
    int FindParameter(std::string_view name, bool wantFlag) const;
    const AnimationClip* ClipOf(std::size_t layer) const;
    std::int64_t CurrentFrame() const;
    std::string Who() const;
    void WarnOnce(const std::string& text) const;

    AnimationGraph mGraph;
    bool mHasGraph = false;
    std::uint32_t mGraphVersion = 0;
    AnimationParameters mParameters;
    std::vector<LayerRun> mLayers;
    std::vector<PendingEvent> mPending;
    bool mUnscaled = false;
    mutable std::unordered_set<std::string> mWarned;
    mutable SpriteReadAhead mReadAhead;
    std::vector<std::uint32_t> mGenerationsBeforeEvents;  // reused each frame
};

}  // namespace engine
