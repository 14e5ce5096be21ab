#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

using testkit::Screenshot;

bool NearWhite(const unsigned char* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Reddish(const unsigned char* p) {
    return p[0] > 200 && p[1] < 40 && p[2] < 40;
}

// An OnGUI box at the top left, 200 x 60 pixels.
class GuiBox : public Behaviour {
    STRIKE_TYPE(GuiBox, Behaviour)
    void OnGUI() override {
        GUIStyle style;
        style.normal.backgroundColor = {0, 1, 0, 1};
        style.normal.textColor = Color::black();
        GUI::Box({20, 20, 200, 60}, "Loading 100%", style);
    }
};

RectTransform* Place(Component* parent, const char* name, const Rect& pixels) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = pixels.position();
    rt->sizeDelta = pixels.size();
    return rt;
}

// The interface drawn over a plain dark-blue camera image.
class UiScreenshotTest : public testkit::WindowTest {
  protected:
    UiScreenshotTest() : WindowTest("ui_screenshot") {}
    void AddSystems() override { engine->GetSystem<UISystem>(); }
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.05f, 0.1f, 0.3f, 1};
    }
};

TEST_F(UiScreenshotTest, CanvasAndGuiDrawOverTheSceneWithEnglishAndChineseText) {
    LogCapture log;
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    Image* panel =
        Place(canvas, "Panel", {100, 100, 200, 100})->gameObject()->AddComponent<Image>();
    panel->color = {1, 0, 0, 1};
    Text* english =
        Place(canvas, "English", {400, 400, 500, 80})->gameObject()->AddComponent<Text>();
    english->text = "Strikepoint";
    english->fontSize = 56;
    Text* chinese =
        Place(canvas, "Chinese", {400, 250, 500, 80})->gameObject()->AddComponent<Text>();
    chinese->text = "开始游戏 击杀";
    chinese->fontSize = 56;
    Image* buttonLook =
        Place(canvas, "Button", {900, 100, 240, 80})->gameObject()->AddComponent<Image>();
    buttonLook->color = {0.9f, 0.9f, 0.9f, 1};
    buttonLook->gameObject()->AddComponent<Button>();
    Slider* slider =
        Place(canvas, "Slider", {100, 600, 400, 30})->gameObject()->AddComponent<Slider>();
    slider->SetValue(0.5f);
    GameObject::Create("Loading")->AddComponent<GuiBox>();

    engine->StepFrames(2);
    const Screenshot shot = Capture("ui.png");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The red panel where the layout put it (bottom-left origin), and nowhere else near it.
    EXPECT_TRUE(Reddish(shot.At(200, 150)));
    EXPECT_FALSE(Reddish(shot.At(200, 250)));
    // The button's light face, the slider's fill left of its handle and track right of it.
    EXPECT_TRUE(NearWhite(shot.At(1020, 140)));
    const unsigned char* fill = shot.At(150, 615);
    const unsigned char* track = shot.At(450, 615);
    EXPECT_GT(fill[2], track[2] + 80);
    // The GUI box at the top left (GUI rects start at the top), drawn over everything.
    const unsigned char* box = shot.At(30, 720 - 30);
    EXPECT_GT(box[1], 200);
    EXPECT_LT(box[0], 60);

    // Glyphs: white pixels in both text boxes, and none once the texts are off.
    const Rect englishBox{400, 400, 500, 80}, chineseBox{400, 250, 500, 80};
    EXPECT_GT(shot.Count(englishBox, NearWhite), 300);
    EXPECT_GT(shot.Count(chineseBox, NearWhite), 300);
    english->SetEnabled(false);
    chinese->SetEnabled(false);
    const Screenshot plain = Capture("ui-no-text.png");
    EXPECT_EQ(plain.Count(englishBox, NearWhite), 0);
    EXPECT_EQ(plain.Count(chineseBox, NearWhite), 0);
}

}  // namespace
}  // namespace strike
