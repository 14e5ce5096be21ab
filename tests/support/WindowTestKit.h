#pragma once
// What the tests that open a real window share: the window itself (under X when there is a
// display, else SDL's offscreen EGL driver; skipped when neither gives an OpenGL 3.3 context)
// and screenshots read back as pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderSystem.h"

namespace strike::testkit {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int yFromBottom) const {
        return &rgb[static_cast<std::size_t>(((height - 1 - yFromBottom) * width + x) * 3)];
    }
    // Pixels of `r` (screen pixels, origin bottom left; clipped to the image) passing `test`.
    int Count(const Rect& r, bool (*test)(const unsigned char*)) const {
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.yMax())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.xMax())); ++x)
                n += test(At(x, y));
        return n;
    }
};

inline Screenshot LoadScreenshot(const std::string& path) {
    Screenshot shot;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3)) {
        shot.rgb.assign(data, data + shot.width * shot.height * 3);
        stbi_image_free(data);
    }
    return shot;
}

class WindowTest : public ::testing::Test {
  protected:
    explicit WindowTest(std::string name) : name_(std::move(name)) {}

    // Systems the test draws with, made before the renderer and before the window opens:
    // the frame order does not depend on it.
    virtual void AddSystems() {}

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineOptions options;
        options.headless = false;
        engine = std::make_unique<EngineContext>(options);
        AddSystems();
        renderer = &engine->GetSystem<RenderSystem>();
        WindowOptions window;
        window.title = name_;
        window.vsync = false;
        if (!renderer->Open(window)) GTEST_SKIP() << "no window with an OpenGL 3.3 context here";
        dir = std::filesystem::path(::testing::TempDir()) / ("strike_" + name_);
        std::filesystem::create_directories(dir);
    }

    // Draws one more frame and returns it as pixels.
    Screenshot Capture(const std::string& file) {
        const std::string path = (dir / file).string();
        std::filesystem::remove(path);
        EXPECT_TRUE(renderer->CaptureScreenshot(path));
        engine->StepFrames(1);
        EXPECT_FALSE(renderer->screenshotPending());
        return LoadScreenshot(path);
    }

    std::unique_ptr<EngineContext> engine;
    RenderSystem* renderer = nullptr;
    std::filesystem::path dir;

  private:
    std::string name_;
};

}  // namespace strike::testkit
