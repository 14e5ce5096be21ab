// Each mission drawn in a real 1280 x 720 window, from the scene's own camera and from a
// player's eyes on the start marker, at high and at low quality: every frame must be a lit,
// varied picture, never blank, clipped or one flat colour.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/GameData.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

using testkit::Screenshot;

struct FrameLook {
    double mean = 0, spread = 0;  // of the brightness, 0..255
    double white = 0, black = 0;  // shares of pure white and pure black pixels
    double topMean = 0, bottomMean = 0;
    std::size_t colours = 0;  // distinct colours in a sample of pixels
};

FrameLook Look(const Screenshot& shot) {
    FrameLook f;
    double sum = 0, sumSq = 0, top = 0, bottom = 0;
    int white = 0, black = 0;
    std::set<int> colours;
    const int n = shot.width * shot.height;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = &shot.rgb[static_cast<std::size_t>(i) * 3];
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
        (i < n / 2 ? top : bottom) += l;
        white += p[0] >= 254 && p[1] >= 254 && p[2] >= 254;
        black += p[0] <= 1 && p[1] <= 1 && p[2] <= 1;
        if (i % 7 == 0) colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    f.mean = sum / n;
    f.spread = std::sqrt(sumSq / n - f.mean * f.mean);
    f.white = double(white) / n;
    f.black = double(black) / n;
    f.topMean = top / (n / 2);
    f.bottomMean = bottom / (n / 2);
    f.colours = colours.size();
    return f;
}

class MissionScreenshotTest : public testkit::WindowTest {
  protected:
    MissionScreenshotTest() : WindowTest("mission_screenshots") {}
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&prefs);
        WindowTest::SetUp();
        if (IsSkipped()) return;
        engine->scenes().SetBuildList(GameBuildList());
        UseGameData(*engine, std::filesystem::path(STRIKE_SOURCE_DIR) / "data");
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    void ExpectAGoodPicture(const std::string& label) {
        const Screenshot shot = Capture(label + ".png");
        ASSERT_EQ(shot.width, 1280) << label;
        const FrameLook f = Look(shot);
        SCOPED_TRACE(label);
        EXPECT_GT(f.mean, 45);        // lit, not a dark frame
        EXPECT_LT(f.mean, 205);       // and not washed out
        EXPECT_GT(f.spread, 18);      // light and shade, not one flat colour
        EXPECT_LT(f.white, 0.02);     // nothing clipped to white but a sun disc
        EXPECT_LT(f.black, 0.02);     // no hole in the world
        EXPECT_GT(f.colours, 2000u);  // textured, not flat-shaded boxes
        EXPECT_GT(std::fabs(f.topMean - f.bottomMean) + f.spread, 25);
    }

    MemoryPrefsStore prefs;
};

TEST_F(MissionScreenshotTest, EveryMissionLooksLikeALitTexturedPlace) {
    for (const char* mission : {"GamePlay1", "GamePlay2", "GamePlaySnow", "GamePlayItaly"}) {
        SCOPED_TRACE(mission);
        LogCapture log;
        RenderQuality::SetLevel(QualityLevel::High);
        ASSERT_TRUE(engine->scenes().LoadNow(mission));
        engine->StepSeconds(2.5f);  // past the opening fade from black
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ExpectAGoodPicture(std::string(mission) + "-start");

        // Where the player stands: eye height on the start marker, looking down the map.
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vector3 feet = GameObject::Find("Player")->transform()->position() - Vector3(0, 1, 0);
        camera->transform()->SetParent(nullptr, true);
        camera->transform()->SetPosition(feet + Vector3(0, 1.7f, 0));
        camera->transform()->SetEulerAngles({3, 0, 0});
        ExpectAGoodPicture(std::string(mission) + "-eye");

        RenderQuality::SetLevel(QualityLevel::Low);
        ExpectAGoodPicture(std::string(mission) + "-eye-low");
        EXPECT_LT(renderer->imageWidth(), 1280);
    }
    RenderQuality::SetLevel(QualityLevel::High);
}

}  // namespace
}  // namespace strike
