/*
 * Passes each line to the live captures and, if its level reaches the threshold, to stderr.
 * Captures form a linked list through previous_, headed by activeCapture; construction pushes one
 * and destruction unlinks it. One mutex guards the list, the recorded lines and the threshold, so
 * writing and reading can happen on different threads.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace strike {
namespace {
// Not recursive: code that holds it must not log or query a capture, or it would deadlock.
std::mutex logMutex;
LogCapture* activeCapture = nullptr;
LogLevel stderrLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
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

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex);
    for (LogCapture* c = activeCapture; c; c = c->previous_)
        c->lines_.push_back({level, std::string(text)});
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    if (level >= stderrLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    stderrLevel = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    previous_ = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Captures end in reverse order of creation; unlink wherever this one sits.
    for (LogCapture** p = &activeCapture; *p; p = &(*p)->previous_) {
        // p addresses the link that led here, so the head and an inner capture are unlinked the
        // same way.
        if (*p == this) {
            *p = previous_;
            break;
        }
    }
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(logMutex);
    return lines_;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(logMutex);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(logMutex);
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(logMutex);
    lines_.clear();
}

}  // namespace strike
