#pragma once
// SIGINT and SIGTERM ask the runners to stop after the frame under way, so a run ends the
// way a quit does: statistics printed, preferences closed, window and sound device released.
// A second signal of the same kind ends the process at once, for a shutdown that hangs.
// Install before SDL starts: SDL then leaves these signals alone.

namespace strike {

void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignalReceived();
// What a run stopped by `signal` exits with: 128 + the signal's number, as shells report it.
int ExitCodeForSignal(int signal);

}  // namespace strike
