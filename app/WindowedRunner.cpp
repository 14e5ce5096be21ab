#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Application.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace strike {
namespace {
constexpr int kDefaultScreenshotFrames = 60;
}

int RunWindowed(GameBoot& boot, const CommandLine& cmd, const std::string& scene) {
    EngineContext& engine = *boot.engine;
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    WindowOptions window;
    window.width = cmd.width;
    window.height = cmd.height;
    window.fullscreen = cmd.fullscreen;
    window.vsync = cmd.screenshot.empty();
    if (!render.Open(window)) {
        std::fprintf(stderr, "strikepoint: could not open a window; try --headless\n");
        return 1;
    }
    SdlInputBackend::Install(engine);
    engine.GetSystem<UISystem>();
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    if (!cmd.mute)
        if (auto device = OpenAlBackend::OpenDevice()) audio.SetBackend(std::move(device));
    audio.SetMasterVolume(cmd.mute ? 0.0f : 1.0f);

    if (!engine.scenes().LoadNow(scene)) {
        return 2;  // the scene manager has said which name it doesn't know
    }
    int frames = cmd.frames;
    if (!cmd.screenshot.empty()) {
        if (frames < 1) frames = kDefaultScreenshotFrames;
        std::error_code ec;
        std::filesystem::remove(cmd.screenshot, ec);  // so an old picture can't pass for this one
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (Application::quitRequested()) break;
        if (!cmd.screenshot.empty() && frame == frames - 1)
            render.CaptureScreenshot(cmd.screenshot);
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A screenshot run steps at the fixed frame time, so its picture doesn't depend on
        // how fast this machine draws.
        engine.RunFrame(cmd.screenshot.empty() ? dt : engine.options().frameTime);
    }
    if (!cmd.screenshot.empty() && !std::filesystem::exists(cmd.screenshot)) {
        std::fprintf(stderr, "strikepoint: the screenshot was not written\n");
        return 1;
    }
    return 0;
}

}  // namespace strike
