#include "engine/backend/desktop/display_cut.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {
namespace {

// One axis: texels [start, start + count) over pixels [at, at + length).
struct Span {
    int start, count;
    float at, length;
};

Span CutSpan(Span span, float display, bool flipped) {
    if (span.count <= 0 || span.length <= 0) return span;
    float visibleFrom = std::max(span.at, 0.0f);
    float visibleTo = std::min(span.at + span.length, display);
    if (visibleFrom <= span.at && visibleTo >= span.at + span.length) return span;
    if (visibleTo <= visibleFrom) return {span.start, 0, span.at, 0};
    float perTexel = span.length / static_cast<float>(span.count);
    // The visible part in texels from the start of the target.
    float from = (visibleFrom - span.at) / perTexel, to = (visibleTo - span.at) / perTexel;
    if (flipped) {
        float mirroredFrom = static_cast<float>(span.count) - to;
        to = static_cast<float>(span.count) - from;
        from = mirroredFrom;
    }
    int first = std::max(0, static_cast<int>(std::floor(from)) - 1);
    int last = std::min(span.count, static_cast<int>(std::ceil(to)) + 1);
    // Where the kept texels land: mirrored, the first texel is drawn rightmost.
    int before = flipped ? span.count - last : first;
    return {span.start + first, last - first, span.at + static_cast<float>(before) * perTexel,
            static_cast<float>(last - first) * perTexel};
}

}  // namespace

TextureCopy CutToDisplay(const TextureCopy& copy, float width, float height, bool flipX,
                         bool flipY) {
    Span x = CutSpan({copy.source.x, copy.source.w, copy.target.x, copy.target.w}, width, flipX);
    Span y = CutSpan({copy.source.y, copy.source.h, copy.target.y, copy.target.h}, height, flipY);
    return {{x.start, y.start, x.count, y.count}, {x.at, y.at, x.length, y.length}};
}

}  // namespace engine::desktop
