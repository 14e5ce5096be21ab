#pragma once
// Starts the built strikepoint executable as a player's shell would and collects what it says.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace strike::test {

struct Outcome {
    int exitCode = -1;   // -1 when the process was killed by a signal it did not handle
    std::string output;  // stdout and stderr, interleaved
};

// Environment changes for the child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

inline std::filesystem::path StrikepointBinary() {
    return std::filesystem::path(STRIKE_BINARY_DIR) / "strikepoint";
}

// The environment of this process with `changes` applied, as NAME=value strings.
inline std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs strikepoint with `args`; `whileRunning` (if any) gets the child's pid before the wait.
inline Outcome RunStrikepoint(std::vector<std::string> args, const EnvChanges& env = {},
                              const std::function<void(pid_t)>& whileRunning = {}) {
    // Everything the child needs is made before the fork: after it only exec may follow.
    args.insert(args.begin(), StrikepointBinary().string());
    std::vector<std::string> environment = ChildEnvironment(env);
    const std::vector<char*> argv = Pointers(args), envp = Pointers(environment);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (whileRunning) whileRunning(pid);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// Whether process `pid` has a handler installed for `signal` (SigCgt in /proc/PID/status).
inline bool CatchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

}  // namespace strike::test
