#pragma once
// The look a store takes at its file before using it: sound, damaged, or out of reach for now,
// and which values it holds. Nothing here writes to the file or creates anything next to it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/PrefsSetAside.h"
#include "platform/PrefsStore.h"

namespace strike {

struct PrefsFileExamination {
    enum class Verdict {
        // Checked and laid out as ours, or not there yet; `values` is everything in it.
        Sound,
        // Corrupt, not a database, or a schema other than ours: the file may be set aside.
        Damaged,
        // Could not be checked or is not writable: read-only, locked by another process, an I/O
        // error, no file handles left. Such a file is left where it is, whatever else happens.
        OutOfReach,
    };
    Verdict verdict = Verdict::Sound;
    std::string reason;  // why the verdict is not Sound
    // What could be read. For a damaged file only an intact table of another layout gives any.
    PrefMap values;
    // False when a file exists but nothing in it could be read, so `values` says nothing about
    // the player's progress.
    bool valuesRead = false;
    std::size_t unreadableRows = 0;
    FileIdentity identity;  // the file that was looked at
};

// `busyTimeout` bounds the wait for another process's lock.
PrefsFileExamination ExaminePrefsFile(const std::filesystem::path& path,
                                      std::chrono::milliseconds busyTimeout);

}  // namespace strike
