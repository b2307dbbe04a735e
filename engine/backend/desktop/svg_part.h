#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine::desktop {

// An SVG whose raster at `part`'s size is exactly that part of the
// picture's raster at `wholeWidth` x `wholeHeight`: the root element's frame
// narrowed to it. Empty when the root's frame cannot be read simply (units
// other than pixels, a view box of another shape than the picture): such a
// picture is rasterised whole.
std::optional<std::string> SvgPart(std::string_view svg, int wholeWidth, int wholeHeight,
                                   SDL_Rect part);

}  // namespace engine::desktop
