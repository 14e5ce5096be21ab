/*
 * Saves a known set of preferences through the store, looks for it again, and runs checks in
 * forked children. InChild and InUnprivilegedChild both go through Report, which forks with Spawn,
 * reads the child's text from a pipe until it ends and then collects the exit code with ExitCode.
 * Race uses a pipe the other way round, as a gate that holds two children back until both exist.
 * The forking helpers copy the whole process, so stores must be closed before they are called.
 */
#include "PrefsTestKit.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <type_traits>

#include "platform/SqlitePrefsStore.h"

namespace strike::test {
namespace {

namespace fs = std::filesystem;

// A child that could not shed root's powers exits with this, so the test can say so and skip.
constexpr int kCannotDropRoot = 77;

// The result points to storage owned by the C library that a later lookup may overwrite, so use it
// at once. It is null when the machine has no such user.
const passwd* Unprivileged() {
    return getpwnam("nobody");
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Forks, runs `checks` after `prepare` succeeds, and collects the report; nullopt when
// `prepare` fails.
std::optional<std::string> Report(const std::function<bool()>& prepare,
                                  const std::function<std::string()>& checks) {
    int report[2];
    if (pipe(report) != 0) return "cannot make a pipe\n";
    const pid_t child = Spawn([&] {
        close(report[0]);
        if (!prepare()) return kCannotDropRoot;
        const std::string problems = checks();
        // The exit code tells whether the whole report got through. An empty report writes 0
        // bytes, which equals its size, and so counts as written.
        const bool written =
            write(report[1], problems.data(), problems.size()) == ssize_t(problems.size());
        return written ? 0 : 1;
    });
    // While the parent holds its own copy of the write end, ReadAll would never see the end of the
    // pipe.
    close(report[1]);
    // Read before waiting: a child with more text than the pipe can hold blocks in write, and
    // would never exit if the parent were already in waitpid.
    std::string problems = ReadAll(report[0]);
    close(report[0]);
    const int code = ExitCode(child);
    if (code == kCannotDropRoot) return std::nullopt;
    // A crash must not pass for an empty report: a child ended by signal 11 adds "child ended with
    // 139".
    if (code != 0) problems += "child ended with " + std::to_string(code) + "\n";
    return problems;
}

}  // namespace

void Put(PrefsStore& store, std::string_view key, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The last branch takes whatever is neither int32 nor float, so a type added to
            // PrefValue would end up in SetString.
            if constexpr (std::is_same_v<T, std::int32_t>)
                ASSERT_TRUE(store.SetInt(key, v));
            else if constexpr (std::is_same_v<T, float>)
                ASSERT_TRUE(store.SetFloat(key, v));
            else
                ASSERT_TRUE(store.SetString(key, v));
        },
        value);
}

// Covers the three value types. Other tests repeat some of these numbers, such as currentLevel 7,
// and 0.75 is exact in binary, so comparing floats with == works.
const std::vector<std::pair<std::string, PrefValue>> kProgress = {
    {"TotalCoins", std::int32_t{4500}},   {"currentLevel", std::int32_t{7}},
    {"iscar5Purchased", std::int32_t{1}}, {"Player Sensitivity", 0.75f},
    {"VersionNum", std::string("Other")},
};

void SaveProgress(const fs::path& file) {
    SqlitePrefsStore store(file);
    for (const auto& [key, value] : kProgress) Put(store, key, value);
    ASSERT_TRUE(store.Flush());
}

std::string MissingProgress(const PrefsStore& store) {
    std::string missing;
    for (const auto& [key, value] : kProgress) {
        const bool held = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    return store.GetInt(key) == v;
                else if constexpr (std::is_same_v<T, float>)
                    return store.GetFloat(key) == v;
                else
                    return store.GetString(key) == v;
            },
            value);
        // A changed value counts as missing too: with TotalCoins at 9000 the result is
        // "TotalCoins".
        if (!held) missing += (missing.empty() ? "" : ", ") + key;
    }
    return missing;
}

std::vector<fs::path> SetAsideIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Sidecars share the prefix, so without the suffix checks one damaged store could count as
        // three.
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit skips the exit handlers and the buffered output inherited from the parent, which would
    // otherwise run or print twice.
    if (pid == 0) _exit(body());
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::pair<int, int> Race(const std::function<int()>& first, const std::function<int()>& second) {
    int gate[2];
    if (pipe(gate) != 0) return {-1, -1};
    auto released = [&](const std::function<int()>& body) {
        return Spawn([&] {
            // A child that kept its own copy of the write end would wait for itself forever.
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {
            }  // end of file: the parent has let go of the gate
            return body();
        });
    };
    const pid_t a = released(first);
    const pid_t b = released(second);
    close(gate[0]);
    // Nothing is ever written to the gate. Closing the last write end gives both children end of
    // file, so this has to come after both forks.
    close(gate[1]);
    return {ExitCode(a), ExitCode(b)};
}

std::string InChild(const std::function<std::string()>& checks) {
    return *Report([] { return true; }, checks);
}

std::optional<std::string> InUnprivilegedChild(const std::function<std::string()>& checks) {
    return Report(
        [] {
            if (geteuid() != 0) return true;
            const passwd* user = Unprivileged();
            // Groups go first, while the process is still root: after setuid it could no longer
            // change them. The last test catches a user that is itself root.
            return user && setgroups(0, nullptr) == 0 && setgid(user->pw_gid) == 0 &&
                   setuid(user->pw_uid) == 0 && geteuid() != 0;
        },
        checks);
}

void GiveToUnprivileged(const fs::path& path) {
    if (geteuid() != 0) return;
    const passwd* user = Unprivileged();
    ASSERT_NE(user, nullptr) << "no user 'nobody'";
    ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0) << path;
}

}  // namespace strike::test
