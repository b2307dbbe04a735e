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
constexpr float kLevelInset = 24;

constexpr engine::Color kSky{0x6F / 255.0f, 0xAF / 255.0f, 0xD2 / 255.0f, 1};
constexpr engine::Color kTooMuch{0xE0 / 255.0f, 0x8C / 255.0f, 0xA1 / 255.0f, 1};
constexpr engine::Color kBand{0xA8 / 255.0f, 0xD5 / 255.0f, 0xB5 / 255.0f, 1};

// A plain rectangle of one colour from the start of the gauge's length.
engine::UIImage& Strip(engine::SceneObject& parent, const char* name, engine::Color colour,
                       Gauge::Axis axis, float inset) {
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
    if (fraction == mLevel) return;
    mLevel = fraction;
    SetLength(*mLevelRect, mAxis, fraction * mInner);
}

void Gauge::ShowMark(bool shown) {
    if (mMark->activeSelf() == shown) return;
    mMark->SetActive(shown);
    mMarkLine->SetActive(shown);
}

bool Gauge::markShown() const {
    return mMark->activeSelf();
}

void Gauge::SetLevelColour(bool over) {
    mLevelImage->SetColor(over ? kTooMuch : kSky);
}

Gauge MakeGauge(engine::SceneObject& parent, std::string name, Gauge::Axis axis,
                engine::Vec2 anchor, engine::Vec2 position, float markAt) {
    bool up = axis == Gauge::Axis::Up;
    engine::Vec2 size = up ? engine::Vec2{kThick, kLong} : engine::Vec2{kWide, kThick};
    const char* shape = up ? "common/gauge_tall" : "common/gauge_wide";
    Gauge gauge;
    gauge.mAxis = axis;
    gauge.mInner = (up ? kLong : kWide) - 2 * kRing;
    engine::SceneObject& root = Group(parent, std::move(name), anchor, position, size);
    gauge.mRoot = &root;
    FillImage(root, "Track", Picture(shape, size)).SetRaycastTarget(false);

    gauge.mMark = &FillGroup(root, "Mark");
    SetLength(*Strip(*gauge.mMark, "Band", kBand, axis, kRing)
                   .sceneObject()
                   .GetComponent<engine::UIRect>(),
              axis, markAt * gauge.mInner);

    gauge.mLevelImage = &Strip(root, "Level", kSky, axis, kLevelInset);
    gauge.mLevelRect = gauge.mLevelImage->sceneObject().GetComponent<engine::UIRect>();

    // The line across the track where the band ends, drawn over the level.
    gauge.mMarkLine = &FillGroup(root, "MarkLine");
    auto& line = Strip(*gauge.mMarkLine, "Line", kit::colour::kPlumInk, axis, 0);
    auto* lineRect = line.sceneObject().GetComponent<engine::UIRect>();
    engine::Vec2 at = lineRect->anchoredPosition();
    if (up) {
        lineRect->SetSizeDelta({kThick + 24, 10});
        lineRect->SetAnchoredPosition({at.x, kRing + markAt * gauge.mInner - 5});
    } else {
        lineRect->SetSizeDelta({10, kThick + 24});
        lineRect->SetAnchoredPosition({kRing + markAt * gauge.mInner - 5, at.y});
    }
    FillImage(root, "Ring", Picture(std::string(shape) + "_ring", size)).SetRaycastTarget(false);
    gauge.SetLevel(0);
    gauge.SetLevelColour(false);
    gauge.ShowMark(false);
    KeepLandscapeSize(root);
    return gauge;
}

}  // namespace content::kit
