#include "engine/video/video_player.h"

#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/video/video_system.h"

namespace engine {
namespace {

// Frame steps summed in floating point land a hair short of a round length;
// that close counts as the end.
constexpr double kEndSlack = 1e-6;
// How long before a shot begins its picture is readied.
constexpr double kReadyAhead = 1.5;

}  // namespace

void VideoPlayer::SetClip(VideoClip clip) {
    Stop();
    mClip = CheckedClip(std::move(clip));
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Video player on '" + sceneObject().name() + "' is not active; '" +
                     mClip.name + "' does not play");
        return;
    }
    if (mState == State::Paused) {
        // Pause does not record whether the clip had ended, so the time decides: a 5 second clip
        // paused at 5 goes back to Ended without telling listeners again, and one paused at 3
        // plays on.
        mState = mTime + kEndSlack >= mClip.length ? State::Ended : State::Playing;
        return;
    }
    // Playing already is left alone; Stopped and Ended start from 0.
    if (mState != State::Playing) {
        mTime = 0;
        mState = State::Playing;
    }
}

void VideoPlayer::Pause() {
    if (mState == State::Playing || mState == State::Ended) mState = State::Paused;
}

void VideoPlayer::Stop() {
    mState = State::Stopped;
    mTime = 0;
}

int VideoPlayer::AddEndListener(EndListener listener) {
    int id = mNextListenerId++;
    mEndListeners.emplace_back(id, std::move(listener));
    return id;
}

void VideoPlayer::RemoveEndListener(int id) {
    std::erase_if(mEndListeners, [id](const auto& entry) { return entry.first == id; });
}

std::vector<VideoPicture> VideoPlayer::currentPictures() const {
    // Paused and Ended still show the picture at their held time.
    if (mState == State::Stopped) return {};
    return PicturesAt(mClip.cutscene, mTime);
}

void VideoPlayer::Advance(double seconds) {
    // A paused game steps by 0: even a clip of length 0 waits for it.
    if (mState != State::Playing || !(seconds > 0)) return;
    mTime += seconds;
    if (mTime + kEndSlack >= mClip.length) ReachEnd();
}

void VideoPlayer::ReachEnd() {
    // A looping clip of length 0 ends like any other, since the division below needs a positive
    // length.
    if (!mLoop || !(mClip.length > 0)) {
        mTime = mClip.length;
        mState = State::Ended;
        TellEndListeners();
        return;
    }
    // Each end crossed in this step counts, and the rest carries on.
    double ends = std::floor((mTime + kEndSlack) / mClip.length);
    // With length 2 and time 5, two ends are counted and the time becomes 1. An end reached within
    // the slack would leave a tiny negative time, which is raised to 0.
    mTime = std::max(0.0, mTime - ends * mClip.length);
    for (double i = 0; i < ends; ++i)
        if (!TellEndListeners()) return;
}

bool VideoPlayer::TellEndListeners() {
    Ref<VideoPlayer> self(this);
    State state = mState;
    auto listeners = mEndListeners;  // listeners may add or remove listeners
    for (auto& [id, listener] : listeners) {
        // A listener removed by an earlier one in this round is not called, and one added
        // meanwhile waits for the next end.
        bool stillListening =
            std::any_of(mEndListeners.begin(), mEndListeners.end(),
                        [id = id](const auto& entry) { return entry.first == id; });
        if (stillListening && listener) listener(*this);
        // The Ref is tested first, since mState cannot be read once the player is destroyed. A
        // pause also changes the state, so it too ends the round and any further loop ends in this
        // step.
        if (!self || mState != state) return false;
    }
    return true;
}

void VideoPlayer::OnEnable() {
    world().system<VideoSystem>().Add(*this);
    if (mPlayOnActivate) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    // The lookup can give null, in which case there is nothing to leave.
    if (auto* system = world().findSystem<VideoSystem>()) system->Remove(*this);
}

namespace {

// Design pixels (1920 x 1080, origin top left, y down) around the camera.
Vec2 WorldCentre(const VideoPicture& picture, const DrawView& view) {
    constexpr Vec2 kDesignCentre{960, 540};
    Vec2 offset = picture.centerPixels - kDesignCentre;
    return view.cameraPosition + Vec2{offset.x, -offset.y} / kPixelsPerUnit;
}

void AppendComing(const std::vector<VideoPicture>& pictures, const DrawView& view, DrawList& list) {
    for (const VideoPicture& coming : pictures)
        list.AddComingWorldPicture(coming.picture, WorldCentre(coming, view),
                                   coming.sizePixels / kPixelsPerUnit)
            .rasterScale = coming.largestScale;
}

}  // namespace

void VideoPlayer::AppendComingItems(const DrawView& view, DrawList& list) const {
    // Shots that start within the read-ahead of the clip's start, the first
    // included.
    constexpr double kBeforeStart = 1;
    AppendComing(PicturesComing(mClip.cutscene, -kBeforeStart, kBeforeStart + kReadyAhead), view,
                 list);
}

void VideoPlayer::AppendDrawItems(const DrawView& view, DrawList& list) const {
    auto centre = [&](const VideoPicture& picture) { return WorldCentre(picture, view); };
    for (const VideoPicture& shown : currentPictures()) {
        list.AddWorldPicture(shown.picture, centre(shown), shown.sizePixels / kPixelsPerUnit, 0,
                             Color::White().WithAlpha(shown.alpha))
            .rasterScale = shown.largestScale;
    }
    // The next shots' pictures are rasterised before they show, not in the
    // frame they first appear.
    if (mState != State::Playing) return;
    AppendComing(PicturesComing(mClip.cutscene, mTime, kReadyAhead), view, list);
}

}  // namespace engine
