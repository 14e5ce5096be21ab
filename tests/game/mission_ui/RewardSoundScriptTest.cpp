// The head-shot reward sounds and the win fanfare on "AudioControl".
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/mission_ui/RewardSoundScript.h"
#include "tests/game/mission_ui/MissionUiTestKit.h"

namespace strike {
namespace {

// Uses the mission fixture as it is, because "AudioControl" comes with the interface template.
class RewardSoundScriptTest : public testkit::MissionUiTest {};

TEST_F(RewardSoundScriptTest, AHeadShotPlaysOneOfThreeClipsTheFirstLouderWithSoundEffectsOff) {
    // A fixed seed gives the same thirty draws on each run, so the check that all three indices
    // turn up cannot fail by chance.
    Random::InitState(3);
    Load("GamePlay1");
    // The sound setting has no stored value here, and the clips are expected to be heard all the
    // same.
    ASSERT_EQ(ReadPref(keys::soundfx), kSettingNeverWritten);
    GameObject* audio = GameObject::Find("AudioControl");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(ui->RewardAudioObj.get(), audio);
    auto* sounds = audio->GetComponent<RewardSoundScript>();

    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
        heard.clear();
        audio->SendMessage("PlayRewardSound");  // as a head-shot death sends it
        Frames(1);
        ASSERT_EQ(heard.size(), 1u);
        // The index counts from 0 and the clip names from 1, so index 0 is "Reward1", the one
        // played at 2.5.
        const int n = sounds->numtemp;
        drawn.insert(n);
        EXPECT_EQ(heard[0].clip, "Reward" + std::to_string(n + 1));
        EXPECT_FLOAT_EQ(heard[0].gain, n == 0 ? 2.5f : 1.0f);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));

    heard.clear();
    sounds->PlayWinSound();
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip, "Win");
    EXPECT_FLOAT_EQ(heard[0].gain, 2.5f);
}

}  // namespace
}  // namespace strike
