/*
 * Keeps the window's placement in a small key=value file between runs. Loading screens the file's
 * kind and size, then ParseWindowSettings takes it line by line through ReadEntry, and one bad
 * line discards the whole file in favour of the defaults. Saving formats the placement, writes it
 * to a temporary file and renames that into place. File trouble ends in a logged warning, except
 * that a missing file quietly loads as the defaults.
 */
#include "app/settings/window_settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/log/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Larger than any real settings file: past this it is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
// The same bounds as --window; positions within any desktop of monitors.
constexpr int kMinWidth = 160, kMinHeight = 90, kMaxSide = 16384, kMaxOffset = 100000;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Only the back loses a carriage return, which is where CRLF line ends leave one.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "1280px" leaves end short of
    // the text and is refused; empty and overflowing text set ec. out changes only on success.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ParseBool(std::string_view text, bool& out) {
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

// Reads one "key=value" into the placement; false when the value is wrong.
bool ReadEntry(std::string_view key, std::string_view value, engine::WindowPlacement& p) {
    // A well-formed key that no branch below knows is accepted and its value ignored, but a
    // malformed one counts as damage: "monitor=2" passes, "Width=800" does not because of the
    // capital.
    bool named = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!named) return false;
    int number = 0;
    if (key == "width") return ParseInt(value, kMinWidth, kMaxSide, p.width);
    if (key == "height") return ParseInt(value, kMinHeight, kMaxSide, p.height);
    if (key == "x" || key == "y") {
        if (!ParseInt(value, -kMaxOffset, kMaxOffset, number)) return false;
        (key == "x" ? p.x : p.y) = number;
        return true;
    }
    if (key == "fullscreen") return ParseBool(value, p.fullscreen);
    return true;
}

}  // namespace

SettingsRead ParseWindowSettings(std::string_view text) {
    SettingsRead read;
    // Filled on the side and copied to the result only at the end, so the early returns hand back
    // the defaults.
    engine::WindowPlacement placement;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Without the npos case a last line with no newline would loop for ever: npos + 1 wraps to
        // 0 and removes nothing.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::size_t equals = line.find('=');
        bool understood =
            equals != std::string_view::npos &&
            ReadEntry(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), placement);
        if (!understood) {
            read.problem = "line " + std::to_string(lineNumber) + " is not a setting";
            return read;
        }
    }
    // Half a position is no position.
    if (placement.x.has_value() != placement.y.has_value()) {
        read.problem = "x and y go together";
        return read;
    }
    read.placement = placement;
    return read;
}

std::string FormatWindowSettings(const engine::WindowPlacement& placement) {
    std::ostringstream out;
    out << "# Vevo's window, remembered between runs. Delete this file to forget it.\n"
        << "width=" << placement.width << "\n"
        << "height=" << placement.height << "\n";
    // Written as a pair or not at all, since ParseWindowSettings refuses one without the other.
    if (placement.x && placement.y)
        out << "x=" << *placement.x << "\n"
            << "y=" << *placement.y << "\n";
    out << "fullscreen=" << (placement.fullscreen ? "true" : "false") << "\n";
    return out.str();
}

fs::path WindowSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The base directory rules ignore a relative path.
    if (config && *config == '/') return fs::path(config) / "vevo" / "settings.ini";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "vevo" / "settings.ini";
    return {};
}

engine::WindowPlacement LoadWindowSettings(const fs::path& file) {
    auto warn = [&file](const std::string& why) {
        engine::Log::Warning("Window settings " + file.string() + " " + why +
                             ", using the defaults");
        return engine::WindowPlacement{};
    };
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    // Tested before ec, because a missing file can set ec as well and a first run should not warn.
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return warn("cannot be read (" + ec.message() + ")");
    // A folder or a pipe stops here, before an open or read that could fail or block.
    if (!fs::is_regular_file(status)) return warn("is not a file");
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return warn("cannot be read (" + ec.message() + ")");
    if (size > kMaxFileBytes) return warn("are damaged (too large)");
    std::ifstream in(file, std::ios::binary);
    if (!in) return warn(std::string("cannot be read (") + std::strerror(errno) + ")");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return warn("cannot be read");
    SettingsRead read = ParseWindowSettings(text);
    if (!read.problem.empty()) return warn("are damaged (" + read.problem + ")");
    return read.placement;
}

bool SaveWindowSettings(const fs::path& file, const engine::WindowPlacement& placement) {
    auto warn = [&file](const std::string& why) {
        engine::Log::Warning("Cannot save the window settings " + file.string() + ": " + why);
        return false;
    };
    if (file.empty()) return warn("no home folder");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return warn(ec.message());
    fs::path temporary = file;
    // Beside the target, so the rename stays within one folder and replaces the old file in one
    // step; the process id keeps two running games off each other's temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << FormatWindowSettings(placement);
        // Buffered text may fail only when it is flushed, so the stream is closed before it is
        // tested.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return warn("cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // A separate code, so that the warning below still tells why the rename failed.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return warn(ec.message());
    }
    return true;
}

}  // namespace app
