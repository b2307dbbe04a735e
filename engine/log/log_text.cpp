/*
 * Builds the quoted form byte by byte, so a multi-byte UTF-8 character comes out as several hex
 * escapes.
 */
#include "engine/log/log_text.h"

namespace engine {

std::string QuotedForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    // The cut counts input bytes before escaping; the result can be longer, up to four characters
    // per byte.
    if (cut) text = text.substr(0, maxBytes);
    std::string quoted = "'";
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up give table indexes of 0 to 15 below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    quoted += cut ? "'..." : "'";
    return quoted;
}

}  // namespace engine
