/*
 * Passes quit requests to the current engine's InputSystem and opens addresses through xdg-open.
 * OpenURL first asks RefusalReason for an objection, then starts the program with the custom
 * launcher if one is set, or with SpawnDetached.
 */
#include "engine/input/Application.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace strike {
namespace {

// Shared by the whole process, so a launcher stays in place across engines until it is replaced.
ProcessLauncher customLauncher;  // empty: the real xdg-open

// The size test must come first, or the comparison could read past the end of text. The casts
// matter because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Why the address may not be opened, or empty when it may.
std::string RefusalReason(const std::string& url) {
    if (url.empty()) return "the address is empty";
    for (char c : url) {
        // As unsigned, bytes from 0x80 up, as in UTF-8 text, don't compare as negative and pass
        // for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the address contains a control character";
    }
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme))
            return url.size() > scheme.size() ? "" : "the address has no host";
    if (StartsWithNoCase(url, "mailto:"))
        return url.size() > 7 ? "" : "the address has no recipient";
    return "only http, https and mailto addresses are opened";
}

}  // namespace

void Application::Quit() {
    EngineContext::Current().GetSystem<InputSystem>().RequestQuit();
}

// Without an engine or an input system nobody can have asked to quit, so the answer is false.
bool Application::quitRequested() {
    EngineContext* engine = EngineContext::CurrentOrNull();
    const InputSystem* s = engine ? engine->FindSystem<InputSystem>() : nullptr;
    return s && s->quitRequested();
}

bool Application::OpenURL(const std::string& url) {
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        Log::Warning("OpenURL refused: " + reason);
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", url};
    if (!customLauncher) return SpawnDetached(argv);  // logs why when it fails
    const bool started = customLauncher(argv);
    // The custom launcher reports failure just by its result, so the log line is written here.
    if (!started) Log::Warning("OpenURL: could not start xdg-open");
    return started;
}

void Application::SetProcessLauncher(ProcessLauncher launcher) {
    customLauncher = std::move(launcher);
}

std::string Application::platform() {
    return "Linux";
}

}  // namespace strike
