/*
 * Sends each log message to standard error and to the registered sinks. The level methods all go
 * through Write, which copies the echo flag and the sink list out of one shared state under its
 * mutex, then works from the copies. LogCapture is a sink bound to an object's lifetime: the
 * constructor notes the echo setting before it may change it, and the destructor takes the sink
 * out and puts the setting back.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

// Built on the first call, so code that logs during static initialisation still finds a ready
// state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three enumerators.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::vector<Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(state.mutex);
        echo = state.echo;
        for (auto& [id, sink] : state.sinks)
            sinks.push_back(sink);
    }
    if (echo) {
        std::string line;
        // The longest decoration is 11 characters: "[", "warning", "] " and the newline.
        line.reserve(text.size() + 12);
        line.append("[").append(LevelName(level)).append("] ").append(text).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Sinks run outside the lock so that a sink may log or remove itself.
    for (auto& sink : sinks)
        sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not reused, so an old id cannot remove a later sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

LogCapture::LogCapture(bool quiet) {
    {
        // The block frees the mutex before the calls below lock it again; std::mutex is not
        // recursive.
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        mWasQuiet = !state.echo;
    }
    if (quiet) Log::SetEchoToStderr(false);
    // The sink keeps `this`, so the capture must stay at its address until the destructor removes
    // the sink.
    mSinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        mLines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(mSinkId);
    Log::SetEchoToStderr(!mWasQuiet);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const Line& line : mLines)
        out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : mLines)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& line : mLines)
        n += line.text == text ? 1 : 0;
    return n;
}

}  // namespace engine
