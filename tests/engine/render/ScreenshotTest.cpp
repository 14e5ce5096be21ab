#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderShowcase.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"

namespace strike {
namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int yFromBottom) const {
        return &rgb[static_cast<std::size_t>(((height - 1 - yFromBottom) * width + x) * 3)];
    }
};

Image LoadPng(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data) {
        image.rgb.assign(data, data + image.width * image.height * 3);
        stbi_image_free(data);
    }
    return image;
}

// A box of screen pixels (origin bottom left) around a text's anchor, a line tall and a few
// lines wide: where its glyphs must be.
struct Box {
    int x0, y0, x1, y1;
};

Box TextBox(const Camera& camera, const TextMesh& text) {
    const Vector3 at = camera.WorldToScreenPoint(text.transform()->position());
    const Vector3 top = camera.WorldToScreenPoint(text.transform()->position() +
                                                  camera.transform()->up() * text.LineHeight());
    const float line = top.y - at.y;
    return {static_cast<int>(at.x - 3 * line), static_cast<int>(at.y - line / 2),
            static_cast<int>(at.x + 3 * line), static_cast<int>(at.y + line / 2)};
}

int CountInBox(const Image& image, const Box& b, bool (*test)(const unsigned char*)) {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(image.height, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(image.width, b.x1); ++x)
            n += test(image.At(x, y));
    return n;
}

bool NearWhite(const unsigned char* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}

int DifferingPixels(const Image& a, const Image& b, const Box& box) {
    int n = 0;
    for (int y = std::max(0, box.y0); y < std::min(a.height, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(a.width, box.x1); ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return n;
}

// A real window: under X (Xvfb) when there is a display, else SDL's offscreen EGL driver.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineOptions options;
        options.headless = false;
        engine = std::make_unique<EngineContext>(options);
        renderer = &engine->GetSystem<RenderSystem>();
        WindowOptions window;
        window.title = "render test";
        window.vsync = false;
        if (!renderer->Open(window)) GTEST_SKIP() << "no window with an OpenGL 3.3 context here";
        dir = std::filesystem::path(::testing::TempDir()) / "strike_render_screenshot";
        std::filesystem::create_directories(dir);
    }

    Image Capture(const std::string& name) {
        const std::string path = (dir / name).string();
        std::filesystem::remove(path);
        EXPECT_TRUE(renderer->CaptureScreenshot(path));
        engine->StepFrames(1);
        EXPECT_FALSE(renderer->screenshotPending());
        return LoadPng(path);
    }

    std::unique_ptr<EngineContext> engine;
    RenderSystem* renderer = nullptr;
    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, TheShowcaseSceneIsDrawnWithItsTexts) {
    LogCapture log;
    const RenderShowcase scene = RenderShowcase::Build();
    EXPECT_FALSE(renderer->videoDriver().empty());
    engine->StepFrames(3);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    const Image shot = Capture("showcase.png");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Not blank: many colours, spread across the image.
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3 * 7)
        colours.insert(shot.rgb[i] << 16 | shot.rgb[i + 1] << 8 | shot.rgb[i + 2]);
    EXPECT_GT(colours.size(), 500u);

    // The radar's corner is its solid background; the sky above the scene is not.
    const Rect radar = scene.radarCamera->pixelRect();
    const unsigned char* corner =
        shot.At(static_cast<int>(radar.x) + 2, static_cast<int>(radar.yMax()) - 2);
    EXPECT_NEAR(corner[1], 0.12f * 255, 2);
    EXPECT_GT(shot.At(640, 700)[2], 150);

    // Lit shapes: the ball is blue, brighter on the side facing the sun (up, right, toward
    // the eye) than on the far side.
    const Transform* ball = GameObject::Find("Ball")->transform();
    const auto pixelOf = [&](const Camera& cam, Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const unsigned char* centre = pixelOf(*scene.mainCamera, ball->position());
    EXPECT_GT(centre[2], centre[0] + 60);
    const auto brightness = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
    EXPECT_GT(
        brightness(pixelOf(*scene.mainCamera, ball->position() + Vector3(0.3f, 0.3f, -0.2f))),
        brightness(pixelOf(*scene.mainCamera, ball->position() + Vector3(-0.3f, -0.3f, -0.2f))) +
            40);
    // Fog: the farthest block has all but vanished into the fog colour.
    const Transform* farthest = nullptr;
    for (const auto& root : engine->activeScene().roots())
        if (root->name == "Distant") farthest = root->transform();
    ASSERT_NE(farthest, nullptr);
    const unsigned char* fogged = pixelOf(*scene.mainCamera, farthest->position());
    EXPECT_NEAR(fogged[0], 0.7f * 255, 20);
    EXPECT_NEAR(fogged[2], 0.82f * 255, 20);
    // The weapon camera drew the dark gun over the world.
    const unsigned char* gun =
        pixelOf(*scene.weaponCamera, GameObject::Find("Gun")->transform()->position());
    EXPECT_LT(brightness(gun), 3 * 90);

    // White glyphs stand in both text boxes, against a sky with no white in it.
    const Box english = TextBox(*scene.mainCamera, *scene.englishText);
    const Box chinese = TextBox(*scene.mainCamera, *scene.chineseText);
    EXPECT_GT(CountInBox(shot, english, NearWhite), 100);
    EXPECT_GT(CountInBox(shot, chinese, NearWhite), 100);

    // Without the texts those boxes show only the background.
    scene.englishText->SetEnabled(false);
    scene.chineseText->SetEnabled(false);
    const Image plain = Capture("showcase-no-text.png");
    EXPECT_EQ(CountInBox(plain, english, NearWhite), 0);
    EXPECT_GT(DifferingPixels(shot, plain, english), 100);
    EXPECT_GT(DifferingPixels(shot, plain, chinese), 100);
}

TEST_F(ScreenshotTest, ABadPathIsReportedAndTheNextFrameStillPresents) {
    LogCapture log;
    RenderShowcase::Build();
    EXPECT_FALSE(renderer->CaptureScreenshot(""));
    EXPECT_TRUE(renderer->CaptureScreenshot((dir / "missing-dir" / "x.png").string()));
    engine->StepFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "screenshot"), 1);
    EXPECT_FALSE(renderer->screenshotPending());
    const Image later = Capture("after-error.png");
    EXPECT_EQ(later.width, 1280);
}

}  // namespace
}  // namespace strike
