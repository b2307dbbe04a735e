// An SVG of one path of `segments` long lines criss-crossing a 1920 x 1080
// canvas: the rasteriser's time grows much faster than the number of
// segments, so it stands for a picture that is slow to draw.
#pragma once

#include <string>

namespace engine::testing {

inline std::string TangledSvg(int segments) {
    std::string path = "M 0 0";
    unsigned state = 12345;
    auto next = [&](unsigned range) {
        state = state * 1103515245u + 12345u;
        return std::to_string((state >> 8) % range);
    };
    for (int i = 0; i < segments; ++i)
        path += " L " + next(1920) + " " + next(1080);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080'>"
           "<path fill='#336' stroke='#c44' stroke-width='3' d='" +
           path + " Z'/></svg>";
}

}  // namespace engine::testing
