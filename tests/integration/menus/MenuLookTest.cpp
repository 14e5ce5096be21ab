// What the notice and the main menu look like in a real window, from the game's own data: not
// a blank or uniform frame, but the coloured buttons where a player looks for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

bool Orange(const unsigned char* p) {
    return p[0] > 190 && p[1] > 90 && p[1] < 190 && p[2] < 100;
}
bool Green(const unsigned char* p) {
    return p[1] > 150 && p[0] < 150 && p[2] < 150;
}
bool Gold(const unsigned char* p) {
    return p[0] > 200 && p[1] > 160 && p[2] < 120;
}

class MenuLookTest : public testkit::WindowTest {
  protected:
    MenuLookTest() : WindowTest("menus") {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    ~MenuLookTest() override { PlayerPrefs::Use(nullptr); }
    void AddSystems() override { engine->GetSystem<UISystem>(); }
    testkit::Screenshot Show(const char* scene, const char* file) {
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
        EXPECT_TRUE(engine->scenes().LoadNow(scene));
        engine->StepFrames(30);
        return Capture(file);
    }
    // Distinct colours in a coarse grid over the frame: a blank or washed-out frame has few.
    static int Colours(const testkit::Screenshot& shot) {
        std::vector<int> seen;
        for (int y = 0; y < shot.height; y += 16)
            for (int x = 0; x < shot.width; x += 16) {
                const unsigned char* p = shot.At(x, y);
                const int key = (p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32;
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
            }
        return int(seen.size());
    }

    MemoryPrefsStore store;
    RecordingPhoneHost phone;
};

TEST_F(MenuLookTest, TheNoticeShowsItsTitleAndTheAgreeButtonOverThePicture) {
    const testkit::Screenshot shot = Show("Notice", "notice.png");
    ASSERT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Count({700, 115, 180, 40}, Green), 180 * 40 / 2);  // "Agree"
    EXPECT_GT(shot.Count({380, 620, 520, 60}, Gold), 800);            // the title
    EXPECT_GT(Colours(shot), 20);
}

TEST_F(MenuLookTest, TheMenuShowsTheCampTheHeroAndTheBigPlayButton) {
    WritePref(keys::isFirst, 0);
    const testkit::Screenshot shot = Show("Main", "main.png");
    ASSERT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Count({880, 445, 170, 55}, Orange), 170 * 55 / 2);  // "PLAY"
    EXPECT_GT(shot.Count({780, 580, 360, 80}, Gold), 600);             // the title
    EXPECT_GT(Colours(shot), 30);
}

}  // namespace
}  // namespace strike
