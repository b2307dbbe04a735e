#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
class UIImage;
class UIRect;
}  // namespace engine

namespace content::kit {

// A gauge of the interface: a rounded track, a level that grows along it and,
// shown on demand, a mark at one fraction with the band below it tinted, the
// "stay under here" of a speed or the "you are here" of a journey. Its parts
// are plain rectangles over two fixed pictures, so a moving level costs no
// picture. It catches no presses.
class Gauge {
  public:
    enum class Axis { Up, Right };

    // The level, as a fraction of the track (clamped to 0..1).
    void SetLevel(float fraction);
    float level() const { return mLevel; }
    // Shows or hides the mark and its band.
    void ShowMark(bool shown);
    bool markShown() const;
    // Moves the mark and its band to another fraction: the part of a journey
    // already won, say.
    void SetMarkAt(float fraction);
    // A thin notch across the track at a fraction, over the level: where the
    // stages of a journey meet.
    void AddNotch(float fraction);
    // The level's colour (the band keeps its own).
    void SetLevelColour(bool over);
    // The bold look of a "stay under here": the whole track is coloured, safe
    // below the mark and too much above it, and the level is a needle, a
    // thick ink bar across the track, instead of a fill.
    void UseZones();
    engine::SceneObject& root() const { return *mRoot; }

  private:
    friend Gauge MakeGauge(engine::SceneObject&, std::string, Axis, engine::Vec2, engine::Vec2,
                           float);
    engine::SceneObject* mRoot = nullptr;
    engine::UIRect* mLevelRect = nullptr;
    engine::UIImage* mLevelImage = nullptr;
    engine::SceneObject* mMark = nullptr;      // the band, under the level
    engine::SceneObject* mMarkLine = nullptr;  // over it
    engine::UIRect* mBandRect = nullptr;       // safe part, to the mark
    engine::UIRect* mOverRect = nullptr;       // beyond the mark, with zones
    engine::UIRect* mLineRect = nullptr;
    engine::UIRect* mNeedle = nullptr;  // the level's tip, with zones
    Axis mAxis = Axis::Up;
    float mInner = 0;  // the level's full length, in canvas units
    float mLevel = -1;
};

// Up: 72 x 280, growing upwards; Right: 520 x 72, growing to the right. The
// mark (with its band from the start of the track) sits at `markAt`.
Gauge MakeGauge(engine::SceneObject& parent, std::string name, Gauge::Axis axis,
                engine::Vec2 anchor, engine::Vec2 position, float markAt);

}  // namespace content::kit
