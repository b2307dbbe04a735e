/*
 * Works out which pictures a cutscene shows at a given time. Shots store no start times, so the
 * length, the current pictures and the coming ones are each found by walking the list, starting a
 * shot its overlap before the previous end; the three walks must keep the same rule. The walks
 * test no times themselves, so broken ones are zeroed beforehand.
 */
#include "engine/video/cutscene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr Vec2 kScreenCenter{960, 540};

Vec2 LerpVec(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

// The lower ramp wins, so long fades may never reach full: a 2 s shot with both fades 2 s peaks at
// 0.5. A fade of 0 is skipped, which avoids dividing by it.
float ShotAlpha(const CutsceneShot& shot, double intoShot) {
    double alpha = 1;
    if (shot.fadeIn > 0) alpha = std::min(alpha, intoShot / shot.fadeIn);
    if (shot.fadeOut > 0) alpha = std::min(alpha, (shot.duration - intoShot) / shot.fadeOut);
    return Clamp01(static_cast<float>(alpha));
}

VideoPicture Frame(const CutsceneShot& shot, double intoShot) {
    float progress = shot.duration > 0 ? Clamp01(static_cast<float>(intoShot / shot.duration)) : 1;
    float zoom = Lerp(shot.startZoom, shot.endZoom, progress);
    float largest = std::max(shot.startZoom, shot.endZoom);
    // Size times largestScale stays constant: zooming from 1 to 2, the scale goes from 2 to 1. A
    // zoom of 0 would divide by zero, hence the 1.
    return {shot.picture, kScreenCenter + LerpVec(shot.startOffset, shot.endOffset, progress),
            shot.sizePixels * zoom, ShotAlpha(shot, intoShot), zoom > 0 ? largest / zoom : 1};
}

// Makes a broken time 0 and says so.
void CheckTime(double& seconds, const std::string& clip, const std::string& what) {
    if (seconds >= 0 && std::isfinite(seconds)) return;
    Log::Warning("Video clip '" + clip + "': " + what + " is not a time; using 0");
    seconds = 0;
}

}  // namespace

double Cutscene::duration() const {
    // Shots of 3 s and 2 s, the second overlapping by 1, end at 4. An overlap longer than what
    // came before starts the shot at 0.
    double end = 0;
    for (const CutsceneShot& shot : shots)
        end = std::max(0.0, end - shot.overlap) + shot.duration;
    return end;
}

VideoClip VideoClip::Of(std::string name, Cutscene cutscene) {
    double length = cutscene.duration();
    return {std::move(name), length, std::move(cutscene)};
}

std::vector<VideoPicture> PicturesAt(const Cutscene& cutscene, double time) {
    std::vector<VideoPicture> out;
    double previousEnd = 0;
    for (std::size_t i = 0; i < cutscene.shots.size(); ++i) {
        const CutsceneShot& shot = cutscene.shots[i];
        double start = std::max(0.0, previousEnd - shot.overlap);
        double end = start + shot.duration;
        previousEnd = end;
        bool last = i + 1 == cutscene.shots.size();
        // With shots of 3 s and 2 s and no overlap, time 3 gives only the second, and time 5 still
        // gives it.
        if (time >= start && (time < end || (last && time == end)))
            out.push_back(Frame(shot, time - start));
    }
    return out;
}

std::vector<VideoPicture> PicturesComing(const Cutscene& cutscene, double time, double ahead) {
    std::vector<VideoPicture> out;
    double previousEnd = 0;
    for (const CutsceneShot& shot : cutscene.shots) {
        double start = std::max(0.0, previousEnd - shot.overlap);
        previousEnd = start + shot.duration;
        // Strictly after `time`: to include a shot starting at 0, pass a negative time.
        if (start > time && start <= time + ahead) out.push_back(Frame(shot, 0));
    }
    return out;
}

VideoClip CheckedClip(VideoClip clip) {
    CheckTime(clip.length, clip.name, "the length");
    for (std::size_t i = 0; i < clip.cutscene.shots.size(); ++i) {
        CutsceneShot& shot = clip.cutscene.shots[i];
        std::string which = "shot " + std::to_string(i) + " ('" + shot.picture + "')";
        CheckTime(shot.duration, clip.name, which + " duration");
        CheckTime(shot.fadeIn, clip.name, which + " fade-in");
        CheckTime(shot.fadeOut, clip.name, which + " fade-out");
        CheckTime(shot.overlap, clip.name, which + " overlap");
    }
    return clip;
}

}  // namespace engine
