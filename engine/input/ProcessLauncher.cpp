/*
 * Starts programs without waiting for them and keeps their process ids, so that each later start
 * can first collect those that have exited. The list is shared by all callers and guarded by a
 * mutex.
 */
#include "engine/input/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

extern char** environ;

namespace strike {
namespace {

std::mutex childrenMutex;
std::vector<pid_t> children;  // started and not yet reaped

void ReapFinished() {
    // With WNOHANG, waitpid gives 0 for a child still running, its id once reaped, and -1 on an
    // error; the last two leave the list. The caller must hold childrenMutex.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Log::Error("SpawnDetached: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to argv's own strings, which outlive the call; the array must end in a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    std::lock_guard lock(childrenMutex);
    ReapFinished();
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (err != 0) {
        Log::Warning("could not start " + argv[0] + ": " + std::strerror(err));
        return false;
    }
    children.push_back(pid);
    return true;
}

}  // namespace strike
