/*
 * Records the stop signal in a flag that the frame loop polls, so the handler itself does no
 * shutdown work.
 */
#include "app/StopSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace strike {
namespace {

// volatile sig_atomic_t is a type a signal handler may portably write while the main code reads
// it.
volatile std::sig_atomic_t received = 0;

void OnStopSignal(int signal) {
    received = signal;
}

}  // namespace

void InstallStopSignals() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default action: termination
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int StopSignalReceived() {
    return received;
}

int ExitCodeForSignal(int signal) {
    // SIGINT is 2, so Ctrl+C gives 130.
    return 128 + signal;
}

}  // namespace strike
