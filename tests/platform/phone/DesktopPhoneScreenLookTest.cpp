// What the desktop phone screen looks like in a real window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "platform/DesktopPhoneScreen.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

// The colour tests take a pointer to the red, green and blue bytes of one pixel. Blue may go a
// little higher than the other two, so a bluish black still counts as dark.
bool Dark(const unsigned char* p) {
    return p[0] < 30 && p[1] < 30 && p[2] < 40;
}
bool SkyBlue(const unsigned char* p) {  // the camera's clear colour, (178, 204, 242)
    return std::abs(p[0] - 178) < 12 && std::abs(p[1] - 204) < 12 && std::abs(p[2] - 242) < 12;
}
// No pixel can match two of these tests: the sky's red of about 178 is far above 70, and a blue
// above 140 rules out Dark.
bool CardBlue(const unsigned char* p) {
    return p[0] < 70 && p[1] > 60 && p[1] < 120 && p[2] > 140;
}

class DesktopPhoneScreenLookTest : public testkit::WindowTest {
  protected:
    DesktopPhoneScreenLookTest() : WindowTest("phone_screen") {}
    void AddSystems() override { engine->GetSystem<UISystem>(); }
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it creates objects.
        if (IsSkipped()) return;
        Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        // Times 255 this gives about 178, 204 and 242, the values SkyBlue looks for. Change both
        // together.
        camera->backgroundColor = {0.7f, 0.8f, 0.95f, 1};
    }
    Rect Whole() const { return {0, 0, float(Screen::width()), float(Screen::height())}; }
};

TEST_F(DesktopPhoneScreenLookTest, TheVideoCoversTheScreenAndTheCardSitsInTheMiddle) {
    DesktopPhoneScreen& screen = DesktopPhoneScreen::OfCurrentEngine();
    const Rect all = Whole();
    const float pixels = all.width * all.height;

    screen.ShowCard("Interstitial advertisement");
    const testkit::Screenshot card = Capture("card.png");
    // An empty capture would make the pixel counts below meaningless, so the test stops here.
    ASSERT_GT(card.width, 0);
    // On a 1280 by 720 screen this is 512 by 72 pixels starting at (384, 216). A fifth of them may
    // have another colour, such as that of text.
    const Rect middle{all.width * 0.3f, all.height * 0.3f, all.width * 0.4f, all.height * 0.1f};
    EXPECT_GT(card.Count(middle, CardBlue), int(middle.width * middle.height * 0.8f));
    EXPECT_GT(card.Count(all, SkyBlue), int(pixels * 0.4f));  // the game still shows around it

    // The card is not dismissed first, so the video must cover the screen even when a card was
    // just shown. nullptr means that nobody is told when it ends.
    screen.PlayVideo("Rewarded video 3", nullptr);
    const testkit::Screenshot video = Capture("video.png");
    EXPECT_GT(video.Count(all, Dark), int(pixels * 0.8f));
    // A single pixel of sky would mean a gap at an edge. The 80 per cent above leaves room for
    // captions and controls.
    EXPECT_EQ(video.Count(all, SkyBlue), 0);
}

}  // namespace
}  // namespace strike
