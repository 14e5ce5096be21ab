/*
 * Pulls the game's audio clips out of an engine's asset registry by name and inspects their raw
 * samples. The fixture registers the game's types before a test body runs, and its engine supplies
 * the registry from which Make fetches clips. One test measures loudness and naming, while the
 * other compares a clip across two engines and watches the global Random sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/data/AssetRegistry.h"
#include "game/GameTypes.h"

namespace strike {
namespace {

class GameSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGameTypes(); }
    std::shared_ptr<AudioClip> Make(AssetRegistry& assets, const std::string& name) {
        // The cast is unchecked and relies on the lookup asking for AudioClip::AssetType. A null
        // result stays null, so the caller tests for it.
        return std::static_pointer_cast<AudioClip>(assets.Find(AudioClip::AssetType, name));
    }
    EngineContext engine;
};

TEST_F(GameSoundsTest, EveryClipIsAudibleFiniteAndNamed) {
    AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
    const auto names = assets.Names("AudioClip");
    for (const char* expected : {"ShotRifle", "StepWood", "Click", "Blast", "MusicBattle"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto clip = Make(assets, name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.04f);
        float peak = 0;
        for (float s : clip->samples) {
            // Checked before the peak is updated, because std::max(peak, NaN) returns peak and a
            // NaN would pass unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);  // audible, not silence
    }
}

TEST_F(GameSoundsTest, ClipsAreAlikeInEveryEngineAndLeaveTheGameRandomSequenceAlone) {
    Random::InitState(42);
    const float expected = Random::value();
    // Seeding again rewinds the sequence, so the next value equals expected only if making the
    // clips drew nothing from it.
    Random::InitState(42);
    AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
    for (const std::string& name : assets.Names("AudioClip")) Make(assets, name);
    EXPECT_EQ(Random::value(), expected);

    EngineContext other;
    auto blast = Make(assets, "Blast");
    auto again = Make(other.GetSystem<AssetRegistry>(), "Blast");
    // Two distinct objects are needed here, or the sample comparison would set a clip against
    // itself.
    ASSERT_NE(again, blast);
    EXPECT_EQ(again->samples, blast->samples);
}

}  // namespace
}  // namespace strike
