/*
 * Draws a gauge along one axis, upright or lying, out of coloured strips layered between a track
 * and a ring picture. MakeGauge builds the layers, and the setters then turn fractions from 0 to 1
 * into lengths and offsets within mInner, the length left inside the ring. The plain look shows a
 * growing fill with a mark line; UseZones switches for good to two coloured zones and a needle,
 * after which SetLevel moves that needle as well.
 */
#include "content/common/cues/gauge.h"

#include <algorithm>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace content::kit {
namespace {

constexpr float kLong = 280;
constexpr float kWide = 520;
constexpr float kThick = 72;
// Inside the ring: the band fills it, the level runs a little narrower.
constexpr float kRing = 10;
// Taken off both sides: the level is 72 - 48 = 24 across, the band 72 - 20 = 52.
constexpr float kLevelInset = 24;

constexpr engine::Color kSky{0x6F / 255.0f, 0xAF / 255.0f, 0xD2 / 255.0f, 1};
constexpr engine::Color kTooMuch{0xE0 / 255.0f, 0x8C / 255.0f, 0xA1 / 255.0f, 1};
constexpr engine::Color kBand{0xA8 / 255.0f, 0xD5 / 255.0f, 0xB5 / 255.0f, 1};
// The zones' strong colours: Sage deep for safe, Coral deep for too much.
constexpr engine::Color kSafeZone{0x85 / 255.0f, 0xBE / 255.0f, 0x97 / 255.0f, 1};
constexpr engine::Color kOverZone{0xD4 / 255.0f, 0x4C / 255.0f, 0x45 / 255.0f, 1};
constexpr float kNeedle = 22;

// A plain rectangle of one colour from the start of the gauge's length.
engine::UIImage& Strip(engine::SceneObject& parent, const char* name, engine::Color colour,
                       Gauge::Axis axis, float inset) {
    // Anchor and pivot both sit at the start edge, so a strip grows away from the start when only
    // its length changes. It begins with length 0, and the caller sets the length afterwards. A
    // negative inset makes it wider than the gauge: -20 gives 72 + 40 = 112.
    auto& strip = Fill(parent, name, colour);
    strip.SetRaycastTarget(false);
    auto* rect = strip.sceneObject().GetComponent<engine::UIRect>();
    if (axis == Gauge::Axis::Up) {
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, kRing});
        rect->SetSizeDelta({kThick - 2 * inset, 0});
    } else {
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({kRing, 0});
        rect->SetSizeDelta({0, kThick - 2 * inset});
    }
    return strip;
}

// Changes only the size along the axis and keeps the thickness that Strip gave.
void SetLength(engine::UIRect& rect, Gauge::Axis axis, float length) {
    engine::Vec2 size = rect.sizeDelta();
    if (axis == Gauge::Axis::Up)
        size.y = length;
    else
        size.x = length;
    rect.SetSizeDelta(size);
}

}  // namespace

void Gauge::SetLevel(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Compared after clamping, so a level pushed further past either end costs nothing.
    if (fraction == mLevel) return;
    mLevel = fraction;
    SetLength(*mLevelRect, mAxis, fraction * mInner);
    if (mNeedle) {
        // Centred on the level, kept inside the ring at both ends.
        float along =
            kRing + std::clamp(fraction * mInner, kNeedle / 2, mInner - kNeedle / 2) - kNeedle / 2;
        engine::Vec2 at = mNeedle->anchoredPosition();
        mNeedle->SetAnchoredPosition(mAxis == Axis::Up ? engine::Vec2{at.x, along}
                                                       : engine::Vec2{along, at.y});
    }
}

void Gauge::ShowMark(bool shown) {
    // mMark answers for mMarkLine too, so the two must only be switched together. They are
    // separate groups because the level is layered between them.
    if (mMark->activeSelf() == shown) return;
    mMark->SetActive(shown);
    mMarkLine->SetActive(shown);
}

bool Gauge::markShown() const {
    return mMark->activeSelf();
}

void Gauge::SetMarkAt(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    SetLength(*mBandRect, mAxis, fraction * mInner);
    engine::Vec2 at = mLineRect->anchoredPosition();
    // The 5 is half the line's thickness of 10, which centres it on the mark. At 0.75 upright, the
    // band is 195 long and the line runs from 200 to 210, around 205.
    float along = kRing + fraction * mInner - 5;
    mLineRect->SetAnchoredPosition(mAxis == Axis::Up ? engine::Vec2{at.x, along}
                                                     : engine::Vec2{along, at.y});
    // The too-much band of the bold look runs from the mark to the end.
    SetLength(*mOverRect, mAxis, (1 - fraction) * mInner);
    engine::Vec2 overAt = mOverRect->anchoredPosition();
    // Starts exactly where the band ends: at 0.75 upright, from 205 for a length of 65, up to 270.
    float overFrom = kRing + fraction * mInner;
    mOverRect->SetAnchoredPosition(mAxis == Axis::Up ? engine::Vec2{overAt.x, overFrom}
                                                     : engine::Vec2{overFrom, overAt.y});
}

void Gauge::AddNotch(float fraction) {
    auto& notch = Strip(*mRoot, "Notch", kit::colour::kPlumInk, mAxis, kRing);
    auto* rect = notch.sceneObject().GetComponent<engine::UIRect>();
    // Half the notch's thickness of 6 is taken off to centre it. The notch isn't kept, so it can't
    // be moved later, and each call adds another.
    float along = kRing + std::clamp(fraction, 0.0f, 1.0f) * mInner - 3;
    if (mAxis == Axis::Up) {
        rect->SetSizeDelta({kThick - 2 * kRing, 6});
        rect->SetAnchoredPosition({0, along});
    } else {
        rect->SetSizeDelta({6, kThick - 2 * kRing});
        rect->SetAnchoredPosition({along, 0});
    }
}

void Gauge::UseZones() {
    // The needle doubles as the flag for the bold look, so a second call does nothing.
    if (mNeedle) return;
    mBandRect->sceneObject().GetComponent<engine::UIImage>()->SetColor(kSafeZone);
    // This strip is a child of mMark, so it still stays hidden until ShowMark(true).
    mOverRect->sceneObject().SetActive(true);
    // Where green meets red is the line; an ink bar there would read as a
    // second needle.
    mMarkLine->child(0)->SetActive(false);
    // The fill gives way to the needle, drawn over the ring.
    mLevelImage->SetColor(engine::Color::White().WithAlpha(0));
    auto& needle = Strip(*mRoot, "Needle", kit::colour::kPlumInk, mAxis, -20);
    mNeedle = needle.sceneObject().GetComponent<engine::UIRect>();
    SetLength(*mNeedle, mAxis, kNeedle);
    float level = mLevel;
    // No clamped level equals -1, so SetLevel can't return early and the new needle is placed at
    // the current level.
    mLevel = -1;
    SetLevel(level);
}

void Gauge::SetLevelColour(bool over) {
    // Setting a colour here would make the fill, now fully transparent, visible again.
    if (mNeedle) return;  // the zones say it
    mLevelImage->SetColor(over ? kTooMuch : kSky);
}

Gauge MakeGauge(engine::SceneObject& parent, std::string name, Gauge::Axis axis,
                engine::Vec2 anchor, engine::Vec2 position, float markAt) {
    bool up = axis == Gauge::Axis::Up;
    engine::Vec2 size = up ? engine::Vec2{kThick, kLong} : engine::Vec2{kWide, kThick};
    const char* shape = up ? "common/gauge_tall" : "common/gauge_wide";
    Gauge gauge;
    gauge.mAxis = axis;
    // The ring takes 10 at each end, leaving 260 upright or 500 lying.
    gauge.mInner = (up ? kLong : kWide) - 2 * kRing;
    engine::SceneObject& root = Group(parent, std::move(name), anchor, position, size);
    gauge.mRoot = &root;
    FillImage(root, "Track", Picture(shape, size)).SetRaycastTarget(false);

    gauge.mMark = &FillGroup(root, "Mark");
    gauge.mBandRect = Strip(*gauge.mMark, "Band", kBand, axis, kRing)
                          .sceneObject()
                          .GetComponent<engine::UIRect>();
    // Beyond the mark: coloured only in the bold look of UseZones.
    gauge.mOverRect = Strip(*gauge.mMark, "Over", kOverZone, axis, kRing)
                          .sceneObject()
                          .GetComponent<engine::UIRect>();
    gauge.mOverRect->sceneObject().SetActive(false);

    gauge.mLevelImage = &Strip(root, "Level", kSky, axis, kLevelInset);
    gauge.mLevelRect = gauge.mLevelImage->sceneObject().GetComponent<engine::UIRect>();

    // The line across the track where the band ends, drawn over the level.
    gauge.mMarkLine = &FillGroup(root, "MarkLine");
    auto& line = Strip(*gauge.mMarkLine, "Line", kit::colour::kPlumInk, axis, 0);
    gauge.mLineRect = line.sceneObject().GetComponent<engine::UIRect>();
    gauge.mLineRect->SetSizeDelta(up ? engine::Vec2{kThick + 24, 10}
                                     : engine::Vec2{10, kThick + 24});
    // Needs the axis, mInner and the band, over and line strips, so it comes after all of them are
    // set.
    gauge.SetMarkAt(markAt);
    FillImage(root, "Ring", Picture(std::string(shape) + "_ring", size)).SetRaycastTarget(false);
    gauge.SetLevel(0);
    gauge.SetLevelColour(false);
    gauge.ShowMark(false);
    KeepLandscapeSize(root);
    return gauge;
}

}  // namespace content::kit
