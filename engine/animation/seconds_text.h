#pragma once

#include <iomanip>
#include <sstream>
#include <string>

namespace engine {

// A time for log lines: "0.5 s", "12.25 s".
inline std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << std::setprecision(6) << seconds << " s";
    return text.str();
}

}  // namespace engine
