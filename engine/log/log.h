#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: one line per message, written to standard error as
// "[info] TEXT", "[warning] TEXT" or "[error] TEXT". A sink can be added to
// see every line (tests capture them; replays compare them).
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink and returns its id, for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Turns the standard-error output on or off (tests keep it quiet).
    static void SetEchoToStderr(bool echo);

    static std::string_view LevelName(LogLevel level);
};

// Records every log line while it lives; for tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return mLines; }
    // The texts alone, in order.
    std::vector<std::string> texts() const;
    // The texts of one level.
    std::vector<std::string> texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    // Counts lines whose text is exactly `text`.
    int Count(std::string_view text) const;
    void Clear() { mLines.clear(); }

  private:
    std::vector<Line> mLines;
    int mSinkId;
    bool mWasQuiet;
};

}  // namespace engine
