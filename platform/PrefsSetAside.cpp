/*
 * Moves a damaged database and its side files to a new name in a fixed order: lock the directory,
 * check that the path still names the examined file, find a free name, then rename. The lock
 * object lives until the function returns, so the check and the renames are one step to other
 * processes taking the same lock. File system errors come back as text in the result.
 */
#include "platform/PrefsSetAside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <thread>

namespace strike {
namespace {

namespace fs = std::filesystem;

// Files SQLite keeps next to the database; they belong to it and travel with it. A leftover -wal
// would be replayed into the fresh file.
constexpr std::array<std::string_view, 3> kSidecars = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// An exclusive lock on the directory holding the file, shared by every process that might set
// the file aside; released when this goes away.
class DirectoryLock {
  public:
    DirectoryLock(const fs::path& directory, std::chrono::milliseconds wait) {
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile; an inherited copy
        // would keep the lock held after this one is closed.
        fd_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // LOCK_NB returns at once, which lets the loop bound the wait by trying again about every
        // 5 ms. The first try comes before the deadline test, so a free lock is taken even with a
        // wait of zero. Errors other than a held lock end the loop immediately.
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                error_ = errno == EWOULDBLOCK ? "another process holds the directory lock"
                                              : std::strerror(errno);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        locked_ = true;
    }
    ~DirectoryLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool Locked() const { return locked_; }
    const std::string& Error() const { return error_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
    std::string error_;
};

SetAside Failed(std::string error) {
    SetAside result;
    result.error = std::move(error);
    return result;
}

}  // namespace

FileIdentity IdentityOf(const fs::path& path, std::string& error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // ENOTDIR: a file stands where a directory of the path should be; still no file here.
        if (errno != ENOENT && errno != ENOTDIR) error = std::strerror(errno);
        return {};
    }
    // An inode number is unique only within its device, so both are needed to tell files apart.
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

SetAside SetAsideDamaged(const fs::path& path, const FileIdentity& examined,
                         std::chrono::milliseconds lockWait) {
    // A bare file name has an empty parent path, which cannot be opened; "." is the directory it
    // lies in.
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    DirectoryLock lock(directory, lockWait);
    if (!lock.Locked()) return Failed("cannot lock " + directory.string() + ": " + lock.Error());

    std::string error;
    if (IdentityOf(path, error) != examined) {
        // A mismatch with an error means the path could not be looked at. Without one, the file is
        // gone or another has taken its place, and nothing is moved.
        if (!error.empty()) return Failed(error);
        SetAside result;
        result.outcome = SetAside::Outcome::Replaced;
        return result;
    }

    const std::string base = path.string() + ".corrupt-" + Timestamp();
    SetAside result;
    result.movedTo = base;
    // rename would silently replace an existing file, so the name must be free. A second file set
    // aside within the same second gets "-2", and the numbers go up to "-999".
    for (int n = 2; Exists(result.movedTo) && n < 1000; ++n)
        result.movedTo = base + "-" + std::to_string(n);
    // The loop also ends when the numbers run out, so the last name is tested again.
    if (Exists(result.movedTo)) return Failed("no free name");
    std::error_code ec;
    fs::rename(path, result.movedTo, ec);
    if (ec) return Failed(ec.message());
    for (std::string_view suffix : kSidecars) {
        const fs::path sidecar = WithSuffix(path, suffix);
        if (!Exists(sidecar)) continue;
        fs::rename(sidecar, WithSuffix(result.movedTo, suffix), ec);
        if (ec) {
            // The outcome stays Failed although the main file has moved; movedTo says where it
            // went.
            result.error = "cannot move " + sidecar.string() + ": " + ec.message();
            return result;
        }
    }
    result.outcome = SetAside::Outcome::Moved;
    return result;
}

}  // namespace strike
