/*
 * Rewrites an SVG's root tag so that rasterising the result gives just one rectangle of the whole
 * raster. SvgPart finds the tag with FindRoot, splits it with ParseAttributes, and replaces its
 * size, view box and aspect attributes with ones that frame the part; the other attributes and all
 * that follows the tag are carried over. It works out the scale the whole picture would get and
 * gives up with nullopt where the part might not line up with it.
 */
#include "engine/backend/desktop/svg_part.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine::desktop {
namespace {

// Both are views into the SVG text, so they must not outlive it.
struct Attribute {
    std::string_view name, value;
};

// The root element's start tag: where it begins and ends in the text.
bool FindRoot(std::string_view svg, std::size_t& begin, std::size_t& end) {
    // Skips declarations and comments until the first element. A doctype with declarations inside
    // is passed piece by piece, each ending at its own '>'.
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        std::string_view rest = svg.substr(at);
        std::size_t close = std::string_view::npos;
        if (rest.starts_with("<!--"))
            close = svg.find("-->", at);
        else if (rest.starts_with("<?") || rest.starts_with("<!"))
            close = svg.find('>', at);
        else if (rest.starts_with("<svg") && rest.size() > 4 &&
                 (rest[4] == ' ' || rest[4] == '\n' || rest[4] == '\t' || rest[4] == '\r' ||
                  rest[4] == '>')) {
            // The tag ends at the first '>' outside quotes.
            char quote = 0;
            for (std::size_t i = at + 4; i < svg.size(); ++i) {
                char c = svg[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    begin = at;
                    end = i;  // at the '>' (or "/>")
                    // For a self-closing tag the end is the '/', so the slash is not parsed as an
                    // attribute and is copied back with the rest of the text.
                    if (svg[i - 1] == '/') end = i - 1;
                    return true;
                }
            }
            return false;
        } else {
            // This includes a root with a namespace prefix, such as <svg:svg>.
            return false;  // another root
        }
        if (close == std::string_view::npos) return false;
        at = close + 1;
    }
    return false;
}

// Takes name="value" pairs in either kind of quotes, with white space allowed around the '='. A
// name without a value or an unclosed quote fails the whole tag.
bool ParseAttributes(std::string_view tag, std::vector<Attribute>& out) {
    std::size_t i = 0;
    auto space = [&] {
        while (i < tag.size() &&
               (tag[i] == ' ' || tag[i] == '\n' || tag[i] == '\t' || tag[i] == '\r'))
            ++i;
    };
    while (true) {
        space();
        if (i >= tag.size()) return true;
        std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ' && tag[i] != '\n' &&
               tag[i] != '\t' && tag[i] != '\r')
            ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        space();
        if (i >= tag.size() || tag[i] != '=') return false;
        ++i;
        space();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
        char quote = tag[i++];
        std::size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote)
            ++i;
        if (i >= tag.size()) return false;
        out.push_back({name, tag.substr(valueStart, i - valueStart)});
        ++i;
    }
}

// A length in pixels: a plain number or one ending in "px".
std::optional<float> Pixels(std::string_view text) {
    std::string value(text);
    char* end = nullptr;
    float number = std::strtof(value.c_str(), &end);
    // Nothing was read as a number, as for "auto".
    if (end == value.c_str()) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && unit.back() == ' ')
        unit.remove_suffix(1);
    // "24" and "24px" both give 24, while "100%" and "12pt" are refused, since their size in
    // pixels is not worked out here.
    if (!unit.empty() && unit != "px") return std::nullopt;
    // Written this way round so that NaN, which strtof can return, is refused along with zero and
    // negative sizes.
    if (!(number > 0)) return std::nullopt;
    return number;
}

// Numbers may be parted by commas or spaces, so "0,0,24,24" and "0 0 24 24" read the same. On
// failure the box may be partly filled; the caller then gives up.
bool ViewBox(std::string_view text, float box[4]) {
    std::string value(text);
    for (char& c : value)
        if (c == ',') c = ' ';
    const char* at = value.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        box[i] = std::strtof(at, &end);
        if (end == at) return false;
        at = end;
    }
    return box[2] > 0 && box[3] > 0;
}

}  // namespace

std::optional<std::string> SvgPart(std::string_view svg, int wholeWidth, int wholeHeight,
                                   SDL_Rect part) {
    std::size_t begin = 0, end = 0;
    if (wholeWidth <= 0 || wholeHeight <= 0 || part.w <= 0 || part.h <= 0 ||
        !FindRoot(svg, begin, end))
        return std::nullopt;
    std::vector<Attribute> attributes;
    // The 4 skips "<svg", leaving only the attributes.
    if (!ParseAttributes(svg.substr(begin + 4, end - begin - 4), attributes)) return std::nullopt;
    std::optional<float> width, height;
    float view[4] = {0, 0, 0, 0};
    bool hasView = false;
    std::string kept;
    for (const Attribute& attribute : attributes) {
        if (attribute.name == "width") {
            // An attribute that is present but cannot be read ends the attempt, rather than being
            // treated as absent.
            if (!(width = Pixels(attribute.value))) return std::nullopt;
        } else if (attribute.name == "height") {
            if (!(height = Pixels(attribute.value))) return std::nullopt;
        } else if (attribute.name == "viewBox") {
            if (!(hasView = ViewBox(attribute.value, view))) return std::nullopt;
        } else if (attribute.name == "preserveAspectRatio") {
            // Only the default placement is followed here.
            if (attribute.value != "xMidYMid meet" && attribute.value != "xMidYMid")
                return std::nullopt;
        } else {
            kept += ' ';
            kept += attribute.name;
            kept += "=\"";
            kept += attribute.value;
            kept += '"';
        }
    }
    if (!hasView) {
        // Without a view box the units are the picture's own pixels, starting at 0, 0, so both
        // sizes are needed.
        if (!width || !height) return std::nullopt;
        view[2] = *width;
        view[3] = *height;
    }
    // A missing width or height is taken from the view box, which makes one unit one pixel along
    // that side.
    float imageWidth = width.value_or(view[2]), imageHeight = height.value_or(view[3]);
    // The rasteriser scales the view box to the picture's size, then the
    // picture to fit the raster; both the same way along x and y here.
    float unitsX = imageWidth / view[2], unitsY = imageHeight / view[3];
    // A picture of 48 x 24 over a view box of 24 x 24 gives 2 and 1; it would be centred with
    // margins that the part's view box does not reckon with.
    if (std::fabs(unitsX - unitsY) > 1e-4f * unitsX) return std::nullopt;
    float scale = std::fmin(static_cast<float>(wholeWidth) / imageWidth,
                            static_cast<float>(wholeHeight) / imageHeight);
    // The whole raster is cut to the size asked when the rasteriser makes it
    // a pixel larger, but kept smaller (and stretched when drawn) when the
    // picture has another shape: then a part would not line up with it.
    float madeWidth = std::ceil(imageWidth * scale), madeHeight = std::ceil(imageHeight * scale);
    auto fits = [](float made, int asked) {
        return made >= static_cast<float>(asked) && made <= static_cast<float>(asked) + 1;
    };
    // A square picture asked for at 100 x 50 is made only 50 wide and is refused; one made 97 wide
    // for 96 asked passes.
    if (!fits(madeWidth, wholeWidth) || !fits(madeHeight, wholeHeight)) return std::nullopt;
    // Raster pixels per view box unit. A 48 x 48 picture with a view box of 24 x 24, rastered at
    // 96 x 96, has scale 2 and 2 pixels per unit, so 4 here. A part at x 48, y 0 of 48 x 48 pixels
    // then gets the view box "12 0 12 12".
    double perUnit = static_cast<double>(scale) * unitsX;
    char frame[256];
    // The part's view box already has the part's shape; "none" keeps the rounding of its numbers
    // from adding thin margins. With nine digits per number the text fits the buffer.
    std::snprintf(frame, sizeof frame,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" "
                  "preserveAspectRatio=\"none\"",
                  part.w, part.h, view[0] + part.x / perUnit, view[1] + part.y / perUnit,
                  part.w / perUnit, part.h / perUnit);
    std::string out;
    out.reserve(svg.size() + 128);
    out.append(svg.substr(0, begin + 4));
    out += kept;
    out += frame;
    // Starts at the tag's own '>' or "/>", so the new attributes end up inside the tag.
    out.append(svg.substr(end));
    return out;
}

}  // namespace engine::desktop
