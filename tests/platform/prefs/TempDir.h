/*
 * Ties a scratch directory to an object's lifetime and adds helpers that write and read whole
 * files as raw bytes.
 */
#pragma once
// A fresh directory under the system temp dir, removed with everything in it afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace strike::test {

class TempDir {
  public:
    TempDir() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false for a directory that already exists, so a name clash
        // draws another number; other errors throw and end the loop.
        do {
            path_ = base /
                    ("strike-prefs-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which in a destructor
        // would terminate the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The temporary stream closes within the statement, so a reader opening the file next sees all the
// bytes.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace strike::test
