/*
 * Checks and stores the parts of a clip while it is being built. The named track methods differ in
 * the getter and setter they hand to the AddTrack template, which wraps them in a PropertyTrack
 * and passes that to the overload defined here. Invalid lengths and event times are logged and
 * corrected, so a chain of calls goes on. The constructor settles the length first, since AddEvent
 * clamps to it.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/animation/seconds_text.h"
#include "engine/log/log.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, Wrap wrap)
    : mName(std::move(name)), mLength(length), mWrap(wrap) {
    // The negated form also catches NaN, for which the comparison is false.
    if (!(mLength >= 0)) {
        Log::Warning("Animation clip '" + mName + "' has no valid length; using 0");
        mLength = 0;
    }
}

AnimationClip& AnimationClip::AddPositionTrack(std::string path, std::vector<Keyframe<Vec3>> keys) {
    return AddTrack<SceneObject, Vec3>(
        std::move(path), std::move(keys), [](SceneObject& o) { return o.localPosition(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
}

AnimationClip& AnimationClip::AddRotationTrack(std::string path, std::vector<Keyframe<Vec3>> keys) {
    return AddTrack<SceneObject, Vec3>(
        std::move(path), std::move(keys), [](SceneObject& o) { return o.localEulerAngles(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalEulerAngles(v); });
}

AnimationClip& AnimationClip::AddScaleTrack(std::string path, std::vector<Keyframe<Vec3>> keys) {
    return AddTrack<SceneObject, Vec3>(
        std::move(path), std::move(keys), [](SceneObject& o) { return o.localScale(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
}

AnimationClip& AnimationClip::AddActiveTrack(std::string path, std::vector<Keyframe<bool>> keys) {
    return AddTrack<SceneObject, bool>(
        std::move(path), std::move(keys), [](SceneObject& o) { return o.activeSelf(); },
        [](SceneObject& o, bool active) { o.SetActive(active); }, KeyBlend::Step);
}

AnimationClip& AnimationClip::AddTrack(std::unique_ptr<AnimationTrack> track) {
    if (track) mTracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string receiver,
                                       std::function<bool(SceneObject&)> call) {
    if (!(time >= 0 && time <= mLength)) {
        // NaN fails this comparison and lands at 0, as negative times do. In a clip of length 2,
        // an event at 2.5 moves to 2 and one at -1 to 0.
        float clamped = time > mLength ? mLength : 0.0f;
        Log::Warning("Animation clip '" + mName + "': event at " + SecondsText(time) +
                     " lies outside its length " + SecondsText(mLength) + "; moved to " +
                     SecondsText(clamped));
        time = clamped;
    }
    // upper_bound finds the place behind events of equal time; lower_bound would put the new one
    // in front and reverse their order.
    auto at = std::upper_bound(mEvents.begin(), mEvents.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    mEvents.insert(at, AnimationEvent{time, std::move(receiver), std::move(call)});
    return *this;
}

}  // namespace engine
