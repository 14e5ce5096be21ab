#include "platform/SqlitePrefsStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "platform/PrefsSetAside.h"
#include "platform/SqlitePrefsExamination.h"
#include "platform/SqlitePrefsTable.h"

namespace strike {
namespace {

using Verdict = PrefsFileExamination::Verdict;

// Saving is retried after this, then twice as long each time up to the longest delay: a locked
// file is usually free again within moments, a full disk or a read-only file rarely.
constexpr std::chrono::milliseconds kFirstRetry{50};
constexpr std::chrono::milliseconds kLongestRetry{2000};
// How often a damaged file that another copy of the game replaces meanwhile is looked at again.
constexpr int kExaminations = 3;

std::string Quoted(const std::filesystem::path& path) {
    // Appended piece by piece: GCC 12 misreports `"'" + str` as an overlapping copy.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options)
    : path_(std::move(path)),
      options_(options),
      connection_(path_, options.busyTimeout),
      retryDelay_(kFirstRetry) {
    Open();
    if (mayWrite_) writer_ = std::thread(&SqlitePrefsStore::WriterLoop, this);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (writer_.joinable()) {
        const auto deadline = Clock::now() + options_.exitWait;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            retryNow_ = true;
            exitDeadline_ = deadline;
        }
        connection_.StopWaitingAt(deadline);
        wakeWriter_.notify_all();
        writer_.join();
    }
    std::lock_guard lock(mutex_);
    if (mayWrite_ && !queue_.Empty())
        Log::Error("prefs: " + Count(queue_.Size(), "change") + " could not be saved to " +
                   Quoted(path_) + ": " + (lastError_.empty() ? "no time left" : lastError_));
}

PrefsFileExamination SqlitePrefsStore::ExamineMovingDamageAside(bool& carriedOver) {
    for (int examined = 1;; ++examined) {
        PrefsFileExamination look = ExaminePrefsFile(path_, options_.busyTimeout);
        if (look.verdict != Verdict::Damaged) return look;
        const SetAside aside = SetAsideDamaged(path_, look.identity, options_.busyTimeout);
        // Another copy of the game set it aside first: look at the fresh file it left.
        if (aside.outcome == SetAside::Outcome::Replaced && examined < kExaminations) continue;
        if (aside.outcome != SetAside::Outcome::Moved) {
            look.reason += "; could not move it aside: ";
            look.reason += aside.error.empty() ? "it keeps being replaced" : aside.error;
            return look;
        }
        // The fresh file starts with whatever the old one still held, saved like any change.
        PrefsFileExamination fresh;
        fresh.values = std::move(look.values);
        fresh.valuesRead = true;
        carriedOver = !fresh.values.empty();
        Log::Warning("prefs: " + Quoted(path_) + " was unusable (" + look.reason +
                     "); moved it to " + Quoted(aside.movedTo) + " and started a fresh store" +
                     (carriedOver
                          ? " with the " + Count(fresh.values.size(), "value") + " it still held"
                          : ""));
        return fresh;
    }
}

void SqlitePrefsStore::Open() {
    bool carriedOver = false;
    PrefsFileExamination look = ExamineMovingDamageAside(carriedOver);
    values_ = std::move(look.values);
    if (carriedOver)
        for (const auto& entry : values_) queue_.Changed(entry.first);

    if (look.verdict == Verdict::Damaged) {
        mayWrite_ = false;
        Log::Warning("prefs: " + Quoted(path_) + " is unusable (" + look.reason +
                     "); progress will not be saved this session");
        return;
    }
    if (look.verdict == Verdict::OutOfReach && !look.valuesRead) {
        // This session's values are defaults, not the player's: writing them later could
        // overwrite real progress, so the file is not written to at all.
        mayWrite_ = false;
        Log::Warning("prefs: cannot read " + Quoted(path_) + " (" + look.reason +
                     "); leaving it untouched, progress will not be saved this session");
        return;
    }
    // Rows edited by hand into something unreadable stay in the file until overwritten.
    if (look.unreadableRows > 0)
        Log::Warning("prefs: ignored " + Count(look.unreadableRows, "unreadable row") + " in " +
                     Quoted(path_));

    std::string error;
    if (connection_.Open(error)) return;
    failing_ = true;
    lastError_ = error;
    retryAt_ = Clock::now() + retryDelay_;
    Log::Warning("prefs: cannot save to " + Quoted(path_) + " (" + error + "); loaded " +
                 Count(values_.size(), "value") +
                 ", progress is kept in memory and saved only once the file can be written");
}

void SqlitePrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = Clock::now();
        if (stopping_ && (queue_.Empty() || now >= exitDeadline_)) return;
        if (queue_.Empty()) {
            wakeWriter_.wait(lock);
            continue;
        }
        if (!retryNow_ && now < retryAt_) {
            wakeWriter_.wait_until(lock, stopping_ ? std::min(retryAt_, exitDeadline_) : retryAt_);
            continue;
        }
        retryNow_ = false;
        ++attemptsStarted_;
        const PrefsBatch batch = queue_.Take(values_);
        lock.unlock();
        std::string error;
        const bool saved =
            (connection_.IsOpen() || connection_.Open(error)) && connection_.Write(batch, error);
        lock.lock();
        queue_.Done(batch, saved);
        Attempted(saved, error);
    }
}

void SqlitePrefsStore::Attempted(bool saved, const std::string& error) {
    ++attemptsDone_;
    if (saved) {
        if (failing_) Log::Info("prefs: saving to " + Quoted(path_) + " again");
        failing_ = false;
        retryDelay_ = kFirstRetry;
    } else {
        // The change of state is reported, not every failed attempt, so a full disk does not
        // flood the log.
        if (!failing_)
            Log::Error("prefs: cannot save to " + Quoted(path_) + " (" + error +
                       "); keeping changes in memory and retrying");
        failing_ = true;
        lastError_ = error;
        retryAt_ = Clock::now() + retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
    }
    attemptDone_.notify_all();
}

void SqlitePrefsStore::Queued() {
    if (mayWrite_) wakeWriter_.notify_one();
}

bool SqlitePrefsStore::IsPersistent() const {
    std::lock_guard lock(mutex_);
    return mayWrite_ && !failing_;
}

std::size_t SqlitePrefsStore::UnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return queue_.Size();
}

bool SqlitePrefsStore::Flush(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!mayWrite_ || queue_.Empty()) return queue_.Empty();
    const std::uint64_t next = attemptsStarted_ + 1;
    retryNow_ = true;
    wakeWriter_.notify_one();
    attemptDone_.wait_for(lock, wait, [&] { return queue_.Empty() || attemptsDone_ >= next; });
    return queue_.Empty();
}

std::optional<PrefValue> SqlitePrefsStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePrefsStore::Contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool SqlitePrefsStore::Write(std::string_view key, const PrefValue& value) {
    // Refused up front: once queued it would be retried, and fail, forever.
    const auto* text = std::get_if<std::string>(&value);
    const std::size_t size = key.size() + (text ? text->size() : 0);
    if (size > MaxPrefRowBytes()) {
        Log::Error("prefs: refused to store " + std::to_string(size) +
                   " bytes under one key; too large for " + Quoted(path_));
        return false;
    }
    std::lock_guard lock(mutex_);
    Assign(values_, key, value);
    queue_.Changed(key);
    Queued();
    return mayWrite_ && !failing_;
}

bool SqlitePrefsStore::Clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
    queue_.Cleared();
    Queued();
    return mayWrite_ && !failing_;
}

}  // namespace strike
