// The displays that publish the player's numbers and the help hint.
#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "game/player/AmmoText.h"
#include "game/player/HealthText.h"
#include "game/player/HelpText.h"
#include "game/player/HungerText.h"
#include "game/player/ThirstText.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

using testkit::Rig;

// SetUp presets the published health to 0 and both ammo counts to 9999, so these tests can tell a
// value that a display wrote from one it left alone.
class StatusDisplaysTest : public testkit::PlayerSceneTest {
  protected:
    template <class Display>
    Display* Make(const std::string& name) {
        // The Text goes on first, so it is already there when the display is added and runs its
        // first frame.
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Text>();
        return g->AddComponent<Display>();
    }
};

TEST_F(StatusDisplaysTest, HealthIsPublishedOnlyWhenItChanges) {
    auto* display = Make<HealthText>("Health");
    display->healthGui = 100;
    Frames(1);
    EXPECT_FLOAT_EQ(GUI_Controller::health, 100);
    // The font size scales with the screen height, and the label stays empty because the number
    // leaves through GUI_Controller instead.
    EXPECT_EQ(display->label()->fontSize, Mathf::RoundToInt(0.032f * float(Screen::height())));
    EXPECT_TRUE(display->label()->text.empty());
    GUI_Controller::health = -1;  // someone else wrote it: an unchanged value is not sent again
    Frames(3);
    EXPECT_FLOAT_EQ(GUI_Controller::health, -1);
    display->healthGui = 98;
    Frames(1);
    EXPECT_FLOAT_EQ(GUI_Controller::health, 98);
    // The marker goes in again to show that the change to 98 was sent in one frame and not
    // repeated in the next.
    GUI_Controller::health = -1;
    Frames(1);
    EXPECT_FLOAT_EQ(GUI_Controller::health, -1);
}

TEST_F(StatusDisplaysTest, AmmoIsPublishedOnTheFirstFrameAfterEnablingEvenWhenEmpty) {
    auto* display = Make<AmmoText>("Ammo");
    Frames(1);
    // The display's own counts are still 0, so replacing the preset 9999 proves that the first
    // frame publishes even without a change.
    EXPECT_EQ(GUI_Controller::magzenebullets, 0);
    EXPECT_EQ(GUI_Controller::totalbullets, 0);
    EXPECT_FLOAT_EQ(display->horizontalOffsetAmt, 0.46f);
    GUI_Controller::magzenebullets = GUI_Controller::totalbullets = 9999;
    Frames(1);
    EXPECT_EQ(GUI_Controller::magzenebullets, 9999);
    // Enabling again makes the display forget what it last sent: the count is still 0, yet it is
    // published once more over the 9999.
    display->SetEnabled(false);
    display->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(GUI_Controller::magzenebullets, 0);
    display->ammoGui2 = 60;
    Frames(1);
    EXPECT_EQ(GUI_Controller::totalbullets, 60);
}

TEST_F(StatusDisplaysTest, MetersShowTheirRoundedValueInTheirWarningColour) {
    Rig rig = SpawnRig({0, 0, 0});
    Frames(1);
    auto* hunger = Make<HungerText>("Hunger");
    hunger->textColor = Color::green();
    auto* thirst = Make<ThirstText>("Thirst");
    // The player component reaches the meters through these two fields, so they are set before the
    // amounts change.
    rig.vitals->hungerGuiObjInstance = hunger->gameObject();
    rig.vitals->thirstGuiObjInstance = thirst->gameObject();
    Frames(1);
    struct Case {
        float amount;
        const char* text;
        Color color;
    };
    // The amounts add up from row to row: 30.5, then 70.5, then 90.5, and the last 50 would give
    // 140.5 but stops at 100. Each half is shown as the even number below it. Green is the meter's
    // own textColor, which the warning colours replace as hunger grows.
    for (const Case& c :
         {Case{30.5f, "Hunger : 30", Color::green()}, Case{40, "Hunger : 70", Color::yellow()},
          Case{20, "Hunger : 90", Color::red()}, Case{50, "Hunger : 100", Color::red()}}) {
        rig.vitals->UpdateHunger(c.amount);
        Frames(1);
        EXPECT_EQ(hunger->label()->text, c.text);
        EXPECT_EQ(hunger->label()->color, c.color) << c.text;
    }
    rig.vitals->UpdateThirst(72.5f);
    Frames(1);
    EXPECT_EQ(thirst->label()->text, "Thirst : 72");
    // The update was stamped before the frame above ran, so its time lies one tick back.
    EXPECT_FLOAT_EQ(rig.vitals->lastThirstTime, Time::time() - kTick);
}

TEST_F(StatusDisplaysTest, TheHelpHintFadesOnlyAfterMovingAndItsFirstFiveSeconds) {
    struct Case {
        const char* name;
        float moveAt;  // < 0: never moves
        float fadeFrom;
    };
    // The fade needs both a move and five seconds, so it starts at the later of the two: 5 for a
    // move at 2 s, 7 for a move at 7 s, and never for a player who stands still.
    for (const Case& c :
         {Case{"still", -1, -1}, Case{"moves at 2 s", 2, 5}, Case{"moves at 7 s", 7, 7}}) {
        SCOPED_TRACE(c.name);
        ResetRange();
        Rig rig = SpawnRig({0, 0, 0});
        auto* help = Make<HelpText>("Help");
        Frames(1);
        const float start = help->startTime;
        Text* label = help->label();
        EXPECT_EQ(label->text, HelpText::kHint);
        float fadeSeen = -1, faintest = 1;
        for (float t = 0; t < 10; t += kTick) {
            // Once set, moveY stays pushed for the rest of the case. Times count from the hint's
            // own startTime, not from the level load.
            if (c.moveAt >= 0 && Time::time() - start >= c.moveAt) rig.input->moveY = 1;
            Frames(1);
            // Keeps only the first frame with an alpha below 1; -1 means that no fade has been
            // seen.
            if (fadeSeen < 0 && label->color.a < 1) fadeSeen = Time::time() - start;
            faintest = std::min(faintest, label->color.a);
        }
        if (c.fadeFrom < 0) {
            EXPECT_FLOAT_EQ(fadeSeen, -1);
            EXPECT_TRUE(label->enabled());
            EXPECT_FALSE(help->fadeState);
        } else {
            EXPECT_NEAR(fadeSeen, c.fadeFrom, 0.05f);
            EXPECT_NEAR(faintest, 0, 0.03f);
            // Faded out: the controls list waits, hidden, for a help press.
            EXPECT_TRUE(help->fadeState);
            EXPECT_FALSE(label->enabled());
            EXPECT_EQ(label->text, HelpText::kControls);
        }
    }
}

TEST_F(StatusDisplaysTest, AfterTheHintEachHelpPressShowsOrHidesTheControls) {
    Rig rig = SpawnRig({0, 0, 0});
    auto* help = Make<HelpText>("Help");
    Frames(1);
    Text* label = help->label();
    // One frame down and one frame up, so that the next call counts as a new press.
    auto press = [&] {
        rig.input->helpPress = true;
        Frames(1);
        rig.input->helpPress = false;
        Frames(1);
    };
    // This press comes long before the hint could fade and without any movement, and still
    // replaces it with the controls list at full alpha.
    press();
    EXPECT_EQ(label->text, HelpText::kControls);
    EXPECT_TRUE(label->enabled());
    EXPECT_FLOAT_EQ(label->color.a, 1);
    press();
    EXPECT_FALSE(label->enabled());
    press();
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(std::count(label->text.begin(), label->text.end(), '\n'), 22);
}

}  // namespace
}  // namespace strike
