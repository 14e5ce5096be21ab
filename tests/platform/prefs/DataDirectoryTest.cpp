/*
 * Checks how the default data directory follows from XDG_DATA_HOME and HOME, with one table row
 * per combination. For each row two guards change the real process environment, a log capture
 * counts warnings, and the guards restore the old values when the loop body ends. The environment
 * is shared by the whole process, so no other thread should read or change it meanwhile.
 */
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace strike {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, clears) an environment variable and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before Apply runs, because setting or clearing the
        // variable may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Just the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;  // empty: the working-directory fallback
};

TEST(DataDirectory, FollowsXdgThenHomeThenWorkingDirectory) {
    const std::vector<DirCase> cases = {
        {"xdg wins", "/data/xdg", "/home/pat", "/data/xdg/strikepoint"},
        {"no xdg", std::nullopt, "/home/pat", "/home/pat/.local/share/strikepoint"},
        {"empty xdg", "", "/home/pat", "/home/pat/.local/share/strikepoint"},
        {"relative xdg is ignored", "rel/xdg", "/home/pat", "/home/pat/.local/share/strikepoint"},
        {"nothing set", std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string and nullopt are different cases: the first leaves the variable set but
        // empty, the second removes it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        LogCapture log;
        const fs::path dir = DefaultDataDirectory();
        if (c.expected.empty()) {
            EXPECT_EQ(dir, fs::current_path() / "strikepoint-data");
            // Falling back to the working directory has to warn once and mention HOME, while the
            // rows that find a directory must stay silent.
            EXPECT_EQ(log.Count(LogLevel::Warning, "HOME"), 1);
        } else {
            EXPECT_EQ(dir, c.expected);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

}  // namespace
}  // namespace strike
