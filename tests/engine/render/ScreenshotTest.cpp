/*
 * Renders real frames in a window, captures them as images and checks chosen pixels. Expected
 * places come from projecting world positions through the scene's own cameras, so the tests follow
 * the layout of the showcase instead of comparing with a stored picture. The WindowTest base
 * supplies the engine, the renderer, an output directory and Capture. Pixel coordinates start at
 * the bottom left, both in the projection and in Screenshot::At.
 */
#include <gtest/gtest.h>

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
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderShowcase.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

using testkit::Screenshot;

// A box of screen pixels (origin bottom left) around a text's anchor, a line tall and a few
// lines wide: where its glyphs must be.
Rect TextBox(const Camera& camera, const TextMesh& text) {
    // Projects the anchor and a point one line height above it along the camera's up axis; their
    // distance on screen is the line height in pixels. With a line of 20 at (600, 500) the box
    // spans x 540 to 660 and y 490 to 510.
    const Vector3 at = camera.WorldToScreenPoint(text.transform()->position());
    const Vector3 top = camera.WorldToScreenPoint(text.transform()->position() +
                                                  camera.transform()->up() * text.LineHeight());
    const float line = top.y - at.y;
    return {at.x - 3 * line, at.y - line / 2, 6 * line, line};
}

// The margin below 255 lets slightly blended glyph pixels count too.
bool NearWhite(const unsigned char* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}

// Counts pixels whose red, green and blue differences add up to more than 60, so 20 in each
// channel is still treated as equal. The box is clipped to the first image, so the second must be
// at least as large.
int DifferingPixels(const Screenshot& a, const Screenshot& b, const Rect& box) {
    int n = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(a.height, int(box.yMax())); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(a.width, int(box.xMax())); ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return n;
}

class ScreenshotTest : public testkit::WindowTest {
  protected:
    ScreenshotTest() : WindowTest("render_screenshot") {}
};

TEST_F(ScreenshotTest, TheShowcaseSceneIsDrawnWithItsTexts) {
    LogCapture log;
    const RenderShowcase scene = RenderShowcase::Build();
    EXPECT_FALSE(renderer->videoDriver().empty());
    engine->StepFrames(3);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    const Screenshot shot = Capture("showcase.png");
    // Fatal on a mismatch, because fixed coordinates further down, such as (640, 700), assume this
    // size.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Not blank: many colours, spread across the image.
    std::set<int> colours;
    // Takes every seventh pixel, three bytes each. Seven does not divide 1280, so the sampled
    // columns shift from row to row instead of forming stripes.
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3 * 7)
        colours.insert(shot.rgb[i] << 16 | shot.rgb[i + 1] << 8 | shot.rgb[i + 2]);
    EXPECT_GT(colours.size(), 500u);

    // The radar's corner is its solid background; the sky above the scene is not.
    const Rect radar = scene.radarCamera->pixelRect();
    // Two pixels inside the viewport's top left corner, away from the blips. The expected green is
    // 0.12 of 255, about 31.
    const unsigned char* corner =
        shot.At(static_cast<int>(radar.x) + 2, static_cast<int>(radar.yMax()) - 2);
    EXPECT_NEAR(corner[1], 0.12f * 255, 2);
    EXPECT_GT(shot.At(640, 700)[2], 150);

    // Lit shapes: the ball is blue, brighter on the side facing the sun (up, right, toward
    // the eye) than on the far side.
    const Transform* ball = GameObject::Find("Ball")->transform();
    // Gives the pixel where a world point lands for the given camera. The point has to be on
    // screen, as nothing here clips it.
    const auto pixelOf = [&](const Camera& cam, Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const unsigned char* centre = pixelOf(*scene.mainCamera, ball->position());
    EXPECT_GT(centre[2], centre[0] + 60);
    const auto brightness = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
    // Both points have the same z offset, so fog affects them almost equally and the difference
    // comes from the lighting.
    EXPECT_GT(
        brightness(pixelOf(*scene.mainCamera, ball->position() + Vector3(0.3f, 0.3f, -0.2f))),
        brightness(pixelOf(*scene.mainCamera, ball->position() + Vector3(-0.3f, -0.3f, -0.2f))) +
            40);
    // Fog: the farthest block has all but vanished into the fog colour.
    const Transform* farthest = nullptr;
    // Four roots share this name, so the loop runs to the end and keeps the last match. Build
    // creates the blocks from near to far, which makes the last one the farthest as long as roots
    // stay in creation order.
    for (const auto& root : engine->activeScene().roots())
        if (root->name == "Distant") farthest = root->transform();
    ASSERT_NE(farthest, nullptr);
    const unsigned char* fogged = pixelOf(*scene.mainCamera, farthest->position());
    // The fog colour gives about 179 red and 209 blue; the tolerance of 20 allows for a trace of
    // the block's own colour.
    EXPECT_NEAR(fogged[0], 0.7f * 255, 20);
    EXPECT_NEAR(fogged[2], 0.82f * 255, 20);
    // The weapon camera drew the dark gun over the world.
    const unsigned char* gun =
        pixelOf(*scene.weaponCamera, GameObject::Find("Gun")->transform()->position());
    // The gun's base colour is about 51 per channel, so an average under 90 leaves room for light
    // without accepting the brighter world behind it.
    EXPECT_LT(brightness(gun), 3 * 90);

    // White glyphs stand in both text boxes, against a sky with no white in it.
    const Rect english = TextBox(*scene.mainCamera, *scene.englishText);
    const Rect chinese = TextBox(*scene.mainCamera, *scene.chineseText);
    EXPECT_GT(shot.Count(english, NearWhite), 100);
    EXPECT_GT(shot.Count(chinese, NearWhite), 100);

    // Without the texts those boxes show only the background.
    scene.englishText->SetEnabled(false);
    // The camera has not moved, so the boxes computed above still mark the same places in the
    // second capture.
    scene.chineseText->SetEnabled(false);
    const Screenshot plain = Capture("showcase-no-text.png");
    EXPECT_EQ(plain.Count(english, NearWhite), 0);
    // Counting changed pixels ties the white found earlier to the texts themselves and not to
    // something behind them.
    EXPECT_GT(DifferingPixels(shot, plain, english), 100);
    EXPECT_GT(DifferingPixels(shot, plain, chinese), 100);
}

TEST_F(ScreenshotTest, TexturesStandUprightOnSpritesAndParticles) {
    // Red over blue: the first rows are the top of the image.
    auto redOverBlue = std::make_shared<Texture>();
    redOverBlue->name = "red over blue";
    redOverBlue->width = redOverBlue->height = 4;
    // Sixteen pixels in rows of four: indices 0 to 7 are the upper two rows, in red, and the rest
    // are blue.
    for (int i = 0; i < 16; ++i)
        redOverBlue->rgba.insert(redOverBlue->rgba.end(), {std::uint8_t(i < 8 ? 255 : 0), 0,
                                                           std::uint8_t(i < 8 ? 0 : 255), 255});
    const Asset<Texture> tex(redOverBlue, redOverBlue->name);

    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Black, so a pixel that misses the quads fails the checks for bright red or blue.
    camera->backgroundColor = Color(0, 0, 0, 1);

    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({-1.2f, 0, 5});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->sprite = tex;
    sprite->size = Vector2(1.6f, 1.6f);

    GameObject* puff = GameObject::Create("Puff");
    puff->transform()->SetPosition({1.2f, 0, 5});
    auto* particles = puff->AddComponent<ParticleSystem>();
    // Stops the steady emission, so the single particle from Emit(1) is the only one drawn.
    particles->Stop();
    particles->texture = tex;
    // A zero radius and zero speed hold the particle exactly at the object's position, where the
    // pixel checks expect it. Its size matches the sprite's, so one loop can check both.
    particles->shape.radius = 0;
    particles->startSpeed = 0;
    particles->startSize = 1.6f;
    particles->Emit(1);

    const Screenshot shot = Capture("upright.png");
    ASSERT_EQ(shot.width, 1280);
    for (const Transform* t : {sign->transform(), puff->transform()}) {
        // Half a unit up or down falls inside the quad, which reaches 0.8 each way, and well away
        // from the middle, where filtering could mix red and blue.
        const Vector3 high = camera->WorldToScreenPoint(t->position() + Vector3(0, 0.5f, 0));
        const Vector3 low = camera->WorldToScreenPoint(t->position() - Vector3(0, 0.5f, 0));
        const unsigned char* top = shot.At(int(high.x), int(high.y));
        const unsigned char* bottom = shot.At(int(low.x), int(low.y));
        EXPECT_GT(int(top[0]), 200) << t->gameObject()->name << ": red on top";
        EXPECT_LT(int(top[2]), 50) << t->gameObject()->name;
        EXPECT_GT(int(bottom[2]), 200) << t->gameObject()->name << ": blue below";
        EXPECT_LT(int(bottom[0]), 50) << t->gameObject()->name;
    }
}

TEST_F(ScreenshotTest, ABadPathIsReportedAndTheNextFrameStillPresents) {
    LogCapture log;
    RenderShowcase::Build();
    // An empty path is turned down immediately. The missing directory is accepted, because that
    // request only fails when the frame is captured and written.
    EXPECT_FALSE(renderer->CaptureScreenshot(""));
    EXPECT_TRUE(renderer->CaptureScreenshot((dir / "missing-dir" / "x.png").string()));
    engine->StepFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "screenshot"), 1);
    // A failed write must also clear the pending request, or it would linger into later frames.
    // The capture that follows shows that the renderer still works.
    EXPECT_FALSE(renderer->screenshotPending());
    const Screenshot later = Capture("after-error.png");
    EXPECT_EQ(later.width, 1280);
}

}  // namespace
}  // namespace strike
