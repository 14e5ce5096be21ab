#pragma once
// The running game as the operating system sees it: quitting, opening web pages, platform.
#include <string>

#include "engine/input/ProcessLauncher.h"

namespace strike {

class Application {
  public:
    // Asks the runner to stop after the current frame (the back key in the main menu, a
    // closed window). The request stays set for the current engine.
    static void Quit();
    static bool quitRequested();

    // Opens an http, https or mailto address in the system browser through xdg-open. The
    // address is passed as one argument, never through a shell. Empty addresses, addresses
    // with control characters and other schemes are refused. False, with a log line, when
    // refused or when xdg-open cannot be started.
    static bool OpenURL(const std::string& url);
    // Replaces how OpenURL starts xdg-open (tests record the arguments instead); an empty
    // launcher restores the real one.
    static void SetProcessLauncher(ProcessLauncher launcher);

    // "Linux".
    static std::string platform();
};

}  // namespace strike
