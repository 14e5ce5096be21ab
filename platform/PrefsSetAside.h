#pragma once
// Moving a damaged preference file out of the way, so that a fresh one can take its place while
// the old one is kept for whoever wants to look at it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace strike {

// Which file a path named when it was looked at, so that a later rename can tell whether the
// path still names that file.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file at `path`; `error` is set when the path cannot be looked at (a missing file is no
// error).
FileIdentity IdentityOf(const std::filesystem::path& path, std::string& error);

struct SetAside {
    enum class Outcome {
        Moved,     // the file and its -wal, -shm and -journal now carry the name `movedTo`
        Replaced,  // the path no longer names the examined file: another process dealt with it
        Failed,    // the file could not be moved out of the way; `error` says why
    };
    Outcome outcome = Outcome::Failed;
    std::filesystem::path movedTo;
    std::string error;
};

// Renames the damaged file to "<name>.corrupt-YYYYMMDD-HHMMSS". Two copies of the game may find
// the same damage at once, so the rename happens under a lock on the directory and only if the
// path still names the file that was examined; otherwise the second copy would move the first
// one's fresh store aside. `lockWait` bounds the wait for that lock.
SetAside SetAsideDamaged(const std::filesystem::path& path, const FileIdentity& examined,
                         std::chrono::milliseconds lockWait);

}  // namespace strike
