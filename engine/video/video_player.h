#pragma once

#include <functional>
#include <utility>
#include <vector>
#include "engine/render/draw_list.h"

#include "engine/core/component.h"
#include "engine/video/cutscene.h"

namespace engine {

// Plays a cutscene clip. It counts game time (the frame step) while playing,
// so it holds still while the game is paused. Activating its object starts it
// from the beginning (unless play-on-activate is off); deactivating stops it.
class VideoPlayer : public Component, public DrawSource {
  public:
    using EndListener = std::function<void(VideoPlayer&)>;

    VideoPlayer() = default;
    explicit VideoPlayer(VideoClip clip) { SetClip(std::move(clip)); }

    // Stops the player; impossible times in the clip are warned about and made 0.
    void SetClip(VideoClip clip);
    const VideoClip& clip() const { return mClip; }
    // The clip's length in seconds.
    double length() const { return mClip.length; }

    bool playOnActivate() const { return mPlayOnActivate; }
    void SetPlayOnActivate(bool play) { mPlayOnActivate = play; }
    // A looping clip starts again at its end (telling the end listeners each time).
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }

    // From the start, or on from where Pause held it. Needs an active player.
    void Play();
    // Holds the current frame; also holds a clip that already ended at its end,
    // so a pause and a play around it do not start it again.
    void Pause();
    // Back to the start, showing nothing.
    void Stop();
    bool isPlaying() const { return mState == State::Playing; }
    bool isPaused() const { return mState == State::Paused; }
    // Seconds into the clip.
    double time() const { return mTime; }

    // Called each time the clip reaches its end. Returns an id for RemoveEndListener.
    int AddEndListener(EndListener listener);
    void RemoveEndListener(int id);

    // What shows now, back to front; nothing while stopped.
    std::vector<VideoPicture> currentPictures() const;

    // Drawing: the pictures cover the camera's view as the design screen
    // does, above the world sprites unless the scene says otherwise.
    static constexpr int kDefaultSortingOrder = 500;
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    int drawSortingOrder() const override { return mSortingOrder; }
    void AppendDrawItems(const DrawView& view, DrawList& list) const override;
    // The first shots, for a player switched on later.
    void AppendComingItems(const DrawView& view, DrawList& list) const override;

    // Moves the clip on by this many seconds of game time; the video system
    // calls it each frame. Does nothing unless playing.
    void Advance(double seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Playing, Paused, Ended };

    void ReachEnd();
    // False when a listener destroyed or stopped the player.
    bool TellEndListeners();

    VideoClip mClip;
    State mState = State::Stopped;
    double mTime = 0;
    bool mPlayOnActivate = true;
    bool mLoop = false;
    int mNextListenerId = 1;
    std::vector<std::pair<int, EndListener>> mEndListeners;
    int mSortingOrder = kDefaultSortingOrder;
};

}  // namespace engine
