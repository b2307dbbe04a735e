#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` in single quotes, safe to echo in a log line or a message: bytes
// other than printable ASCII, the quote and the backslash escaped ("\n", "\t",
// "\x00"), and the text cut after `maxBytes` bytes with "..." added.
std::string QuotedForLog(std::string_view text, std::size_t maxBytes = 60);

}  // namespace engine
