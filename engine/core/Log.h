#pragma once
// Plain-text diagnostic lines: ordinary, warning and error, written to stderr.
// Tests install a capture to read what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not written to stderr (captures still see them).
    static void SetStderrLevel(LogLevel level);
};

// While alive, records every line written on any thread; captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines of the given level whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

  private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace strike
