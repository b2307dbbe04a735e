#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// One picture held on screen for a while, panned and zoomed from its start to
// its end, fading in and out. Offsets are in design pixels (1920 x 1080, y
// down) from the screen's centre.
struct CutsceneShot {
    std::string picture;
    double duration = 1;          // seconds
    Vec2 sizePixels{1920, 1080};  // at zoom 1
    Vec2 startOffset, endOffset;  // the pan, linear over the shot
    float startZoom = 1, endZoom = 1;
    double fadeIn = 0, fadeOut = 0;  // seconds from black and to black
    // Seconds this shot begins before the previous one ends: a cross-fade.
    double overlap = 0;
};

// What a cutscene video shows: its shots, one after the other.
struct Cutscene {
    std::vector<CutsceneShot> shots;

    // When the last shot ends.
    double duration() const;
};

// A picture to draw for a video this frame, in design pixels.
struct VideoPicture {
    std::string picture;
    Vec2 centerPixels;
    Vec2 sizePixels;
    float alpha = 1;
    // The shot's largest size over this one: a zoom is rasterised once.
    float largestScale = 1;
};

// A video clip: a name for the log, its length (the player's end) and what it
// shows. A cutscene shorter than the length leaves the screen black at the end.
struct VideoClip {
    std::string name;
    double length = 0;
    Cutscene cutscene;

    // A clip as long as its cutscene.
    static VideoClip Of(std::string name, Cutscene cutscene);
};

// The pictures showing `time` seconds into the cutscene, back to front. A
// shot covers [start, end); the last one also shows at its very end, so a
// clip that stops there keeps its last frame.
std::vector<VideoPicture> PicturesAt(const Cutscene& cutscene, double time);
// The pictures of the shots that begin after `time` and within `ahead`
// seconds of it, as each will first show.
std::vector<VideoPicture> PicturesComing(const Cutscene& cutscene, double time, double ahead);

// The clip with every impossible time (negative or not a number) made 0 and
// each one named in a warning.
VideoClip CheckedClip(VideoClip clip);

}  // namespace engine
