#pragma once

#include <string>
#include <string_view>

namespace game {

// Drops a leading UTF-8 byte-order mark; editors like to add one.
inline void DropByteOrderMark(std::string& text) {
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
}

}  // namespace game
