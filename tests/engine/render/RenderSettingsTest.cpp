/*
 * Checks the fog, ambient, sky and exposure values that RenderSettings keeps for the current
 * engine. Values arrive through single setters, through Apply with a whole RenderSettingsValues,
 * or from a SceneRenderSettings component when it activates. Bad input is either clamped silently
 * or refused with a warning that leaves the earlier value, and the tests tell the two apart by
 * counting log entries. An engine must exist before any static call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"

namespace strike {
namespace {

TEST(RenderSettings, StartsClearAndKeepsWhatGameCodeWrites) {
    EngineContext engine;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.2f, 0.2f, 1));

    // The underwater look of a water volume.
    const Color murk{0.15f, 0.32f, 0.4f, 1};
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(murk);
    RenderSettings::SetFogDensity(0.15f);
    RenderSettings::SetFogStartDistance(0);
    RenderSettings::SetFogEndDistance(15);
    RenderSettings::SetAmbientLight(murk);
    // Running a frame before reading back shows that the frame loop does not reset what game code
    // wrote.
    engine.StepFrames(1);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::fogColor(), murk);
    EXPECT_EQ(RenderSettings::fogDensity(), 0.15f);
    EXPECT_EQ(RenderSettings::fogStartDistance(), 0.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 15.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), murk);
}

TEST(RenderSettings, RejectsNonFiniteValuesAndNegativeDensity) {
    EngineContext engine;
    LogCapture log;
    // A valid value goes in first, so the two refused writes can be seen to leave 0.05 in place.
    // Fog end and fog colour are never validly set, so the checks below find their defaults.
    RenderSettings::SetFogDensity(0.05f);
    RenderSettings::SetFogDensity(-1);
    RenderSettings::SetFogDensity(std::nanf(""));
    RenderSettings::SetFogEndDistance(INFINITY);
    RenderSettings::SetFogColor(Color(std::nanf(""), 0, 0));
    EXPECT_EQ(RenderSettings::fogDensity(), 0.05f);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.72f, 0.8f, 0.88f, 1));
    // One warning for each refused call: density twice, end distance once and colour once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "RenderSettings"), 4);
}

TEST(RenderSettings, TheSkyAndExposureComeCheckedFromTheScene) {
    EngineContext engine;
    LogCapture log;
    RenderSettingsValues v;
    v.skyColor = Color(0.3f, 0.5f, 0.9f, 1);
    v.sunSize = 40;     // clamped to 10 degrees
    v.hillHeight = -2;  // clamped to none
    v.cloudCover = 0.6f;
    v.exposure = 0.85f;
    RenderSettings::Apply(v);
    EXPECT_EQ(RenderSettings::skyColor(), Color(0.3f, 0.5f, 0.9f, 1));
    EXPECT_EQ(RenderSettings::values().sunSize, 10.0f);
    EXPECT_EQ(RenderSettings::values().hillHeight, 0.0f);
    EXPECT_EQ(RenderSettings::values().cloudCover, 0.6f);
    EXPECT_EQ(RenderSettings::exposure(), 0.85f);
    // Finite values outside their range are clamped without a warning, so 40 and -2 above leave
    // the log empty.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // An exposure of zero is refused like NaN, not clamped to some minimum.
    RenderSettings::SetExposure(0);
    RenderSettings::SetExposure(std::nanf(""));
    v.cloudCover = INFINITY;
    RenderSettings::Apply(v);
    EXPECT_EQ(RenderSettings::exposure(), 0.85f);
    EXPECT_EQ(RenderSettings::values().cloudCover, 0.6f);
    // Zero exposure, NaN exposure and infinite cloud cover make three. The sun size of 40 is still
    // in v and is clamped silently again.
    EXPECT_EQ(log.Count(LogLevel::Warning, "RenderSettings"), 3);
}

TEST(RenderSettings, EachEngineHasItsOwn) {
    EngineContext first;
    RenderSettings::SetFog(true);
    {
        EngineContext second;  // now current
        EXPECT_FALSE(RenderSettings::fog());
        first.MakeCurrent();
        EXPECT_TRUE(RenderSettings::fog());
        // Here the inner engine is destroyed while it is current, so the outer one has to be made
        // current again after the block.
        second.MakeCurrent();
    }
    first.MakeCurrent();
    EXPECT_TRUE(RenderSettings::fog());
}

TEST(SceneRenderSettings, AppliesTheSceneValuesWhenTheSceneIsBuilt) {
    EngineContext engine;
    LogCapture log;
    engine.HoldActivation();  // the loader writes fields before Awake
    auto* scene = GameObject::Create("Lighting")->AddComponent<SceneRenderSettings>();
    scene->settings.fog = true;
    scene->settings.fogMode = FogMode::Exponential;
    scene->settings.fogDensity = 0.03f;
    scene->settings.ambientLight = Color(0.4f, 0.35f, 0.3f, 1);
    scene->settings.fogEndDistance = std::nanf("");  // bad data keeps the default
    // Still off, although the component exists and its fields are filled in: nothing is applied
    // until activation is released.
    EXPECT_FALSE(RenderSettings::fog());
    engine.ReleaseActivation();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogDensity(), 0.03f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.4f, 0.35f, 0.3f, 1));
    // One bad field is dropped by itself, while the other values from the same component still
    // take effect.
    EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "fog end"), 1);

    // Later changes go through RenderSettings; the component does not fight them.
    RenderSettings::SetFog(false);
    // Two frames give the component a chance to write its values again, which would turn the fog
    // back on.
    engine.StepFrames(2);
    EXPECT_FALSE(RenderSettings::fog());
}

}  // namespace
}  // namespace strike
