#pragma once
// Starting helper programs without a shell: the arguments go to the program exactly as
// given, so nothing in them is ever interpreted.
#include <functional>
#include <string>
#include <vector>

namespace strike {

// How a program is started: argv[0] is looked up on PATH. True when it started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Starts the program and returns at once; finished children are reaped by later calls.
// Logs and returns false when it cannot start.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace strike
