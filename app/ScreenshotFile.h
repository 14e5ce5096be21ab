#pragma once
// Where --screenshot puts its picture. The renderer writes into a hidden temporary file next
// to the target, and the finished picture is renamed over the target: whatever stood there
// stays until a new picture replaces it, and only a regular file is ever replaced.
#include <filesystem>
#include <string>

namespace strike {

class ScreenshotFile {
  public:
    // Why no picture can go to `target`: its directory is missing, or something other than a
    // regular file (a directory, say) stands there. "" when it can.
    static std::string Problem(const std::filesystem::path& target);

    explicit ScreenshotFile(std::filesystem::path target);
    ~ScreenshotFile();  // removes the temporary file if it is still there
    ScreenshotFile(const ScreenshotFile&) = delete;
    ScreenshotFile& operator=(const ScreenshotFile&) = delete;

    // Where the renderer writes.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Moves the written picture over the target. False, with `error` set, when no picture
    // was written or the target cannot be replaced.
    bool Commit(std::string& error);

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};

}  // namespace strike
