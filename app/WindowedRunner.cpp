#include "app/WindowedRunner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/FrameLoop.h"
#include "app/RunReport.h"
#include "app/ScreenshotFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace strike {
namespace {
constexpr int kDefaultScreenshotFrames = 60;
constexpr int kRefreshRateWhenUnknown = 60;

// SDL_VIDEODRIVER names the driver to use: offscreen is then wanted (screenshots in CI).
bool VideoDriverChosen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

// Frames a second to hold to: as asked; none for a screenshot (it steps at the fixed frame
// time anyway) or when presenting waits for the display; else the display's rate.
int FrameCap(const CommandLine& cmd, const RenderSystem& render) {
    if (cmd.fpsCap) return *cmd.fpsCap;
    if (!cmd.screenshot.empty() || render.vsync()) return 0;
    const int rate = render.displayRefreshRate();
    return rate > 0 ? rate : kRefreshRateWhenUnknown;
}

// What the player does with the window. While the game is in the background these are
// dropped, so no pointer motion piles up for its return.
bool IsPlayerInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        default:
            return false;
    }
}

// Waits up to `most` for events and hands on the rest of them: focus, closing, resizing,
// gamepads coming and going.
void PumpWindowEvents(SdlInputBackend& input, FrameLoop::Clock::duration most) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(most).count();
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(ms))) return;
    do {
        if (!IsPlayerInput(e)) input.HandleEvent(e);
    } while (SDL_PollEvent(&e));
}

void FollowFocus(const SDL_Event& e, FrameLoop& loop) {
    if (e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) loop.SetFocused(false);
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) loop.SetFocused(true);
}

}  // namespace

int RunWindowed(GameBoot& boot, const CommandLine& cmd, const std::string& scene) {
    EngineContext& engine = *boot.engine;
    std::optional<ScreenshotFile> shot;
    if (!cmd.screenshot.empty()) shot.emplace(cmd.screenshot);
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    WindowOptions window;
    window.width = cmd.width;
    window.height = cmd.height;
    window.fullscreen = cmd.fullscreen;
    // Screenshots and uncapped runs (benchmarks) don't wait for the display.
    window.vsync = !shot && cmd.fpsCap.value_or(1) != 0;
    if (!render.Open(window)) {
        std::fprintf(stderr, "strikepoint: could not open a window; try --headless\n");
        return 1;
    }
    if (!render.onDisplay() && !VideoDriverChosen()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "strikepoint: no display could be opened (DISPLAY=%s); run with "
                     "--headless, or set SDL_VIDEODRIVER=offscreen to draw without a display\n",
                     display ? display : "");
        return 1;
    }
    SdlInputBackend& input = SdlInputBackend::Install(engine);
    engine.GetSystem<UISystem>();
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    if (!cmd.mute)
        if (auto device = OpenAlBackend::OpenDevice()) audio.SetBackend(std::move(device));
    audio.SetMasterVolume(cmd.mute ? 0.0f : 1.0f);
    if (const int failed = boot.LoadStartScene(scene)) return failed;

    FrameLoop::Settings settings;
    settings.frames = cmd.frames;
    if (shot && settings.frames < 1) settings.frames = kDefaultScreenshotFrames;
    settings.fpsCap = FrameCap(cmd, render);
    // A screenshot run steps at the fixed frame time, so its picture doesn't depend on how
    // fast this machine draws; it doesn't pause in the background either.
    if (shot) settings.fixedFrameTime = engine.options().frameTime;
    settings.collectStats = cmd.stats;
    settings.untilScene = cmd.untilScene;
    if (settings.fpsCap > 0)
        Log::Info("frames held to " + std::to_string(settings.fpsCap) + " a second");

    FrameLoop loop(engine, settings);
    int focusListener = 0;
    if (!shot) {
        focusListener =
            input.AddEventListener([&loop](const SDL_Event& e) { FollowFocus(e, loop); });
        loop.SetPausedWait(
            [&input](FrameLoop::Clock::duration most) { PumpWindowEvents(input, most); });
    }
    do {
        if (shot && loop.framesRun() == settings.frames - 1)
            render.CaptureScreenshot(shot->temporary().string());
    } while (loop.Step());
    input.RemoveEventListener(focusListener);

    const int code = FinishRun(loop, cmd);
    if (shot && code == 0) {
        std::string error;
        if (!shot->Commit(error)) {
            std::fprintf(stderr, "strikepoint: --screenshot: %s\n", error.c_str());
            return 1;
        }
        Log::Info("picture saved as " + cmd.screenshot);
    }
    return code;
}

}  // namespace strike
