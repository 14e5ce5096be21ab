/*
 * Gives the renderer a temporary path beside the target and renames the result into place on
 * Commit; without a successful Commit the destructor discards it.
 */
#include "app/ScreenshotFile.h"

#include <unistd.h>

namespace strike {
namespace fs = std::filesystem;

std::string ScreenshotFile::Problem(const fs::path& target) {
    std::error_code ec;
    // A bare "shot.png" has an empty parent path, which stands for the current directory.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (target.filename().empty() || fs::is_directory(fs::symlink_status(target, ec)))
        return target.string() + " is a directory; give the picture a file name, such as " +
               (target / "shot.png").string();
    if (!fs::is_directory(dir, ec)) return "there is no directory " + dir.string();
    // The link itself is examined, not what it points to, so a symbolic link is refused even if it
    // leads to a regular file. A target that doesn't exist yet is fine.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return target.string() +
               " is not a regular file; only a picture of an earlier run "
               "is replaced";
    return {};
}

ScreenshotFile::ScreenshotFile(fs::path target) : target_(std::move(target)) {
    // For shots/a.png and process 4321 this gives shots/.a.png.4321.part. The process number keeps
    // parallel runs apart, and staying in the same directory lets a plain rename do the move.
    std::string name = target_.filename().string();
    name.insert(0, 1, '.');  // hidden beside the target
    name += '.';
    name += std::to_string(getpid());
    name += ".part";
    temporary_ = target_.parent_path() / name;
}

ScreenshotFile::~ScreenshotFile() {
    std::error_code ec;
    // After a successful Commit there is nothing left to remove; the error_code overload keeps a
    // failure from throwing out of the destructor.
    fs::remove(temporary_, ec);
}

bool ScreenshotFile::Commit(std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(temporary_, ec)) {
        error = "no picture was written for " + target_.string();
        return false;
    }
    // Asked again because the target may have changed while the game ran.
    if (const std::string problem = Problem(target_); !problem.empty()) {
        error = problem;
        return false;
    }
    fs::rename(temporary_, target_, ec);
    if (ec) {
        error = "could not write " + target_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace strike
