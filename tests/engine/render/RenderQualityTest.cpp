/*
 * Checks how the quality level drives render scale, shadows, fog, anti-aliasing and particle
 * counts. The static RenderQuality calls act on the current engine, so each test creates an
 * EngineContext before using them. Settings go in through SetLevel or Apply and are read back
 * through current(), or show up in how many particles a ParticleSystem holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"

namespace strike {
namespace {

TEST(RenderQuality, TheTwoLevelsAreThePreferenceValuesAndSwitchEverythingTheyName) {
    EngineContext engine;
    // Held by reference, so the checks after each SetLevel see the new values without calling
    // current() again.
    const RenderQualitySettings& q = RenderQuality::current();
    EXPECT_EQ(RenderQuality::level(), QualityLevel::High);
    EXPECT_EQ(static_cast<int>(QualityLevel::High), 1);
    EXPECT_EQ(static_cast<int>(QualityLevel::Low), 2);
    EXPECT_EQ(q.renderScale, 1.0f);
    EXPECT_TRUE(q.shadows && q.fog && q.antiAliasing);
    EXPECT_EQ(q.particleShare, 1.0f);

    RenderQuality::SetLevel(QualityLevel::Low);
    EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
    EXPECT_LT(q.renderScale, 0.75f);
    EXPECT_FALSE(q.shadows || q.fog || q.antiAliasing);
    EXPECT_LT(q.particleShare, 1.0f);

    RenderQuality::SetLevel(QualityLevel::High);
    EXPECT_EQ(q.renderScale, 1.0f);
    EXPECT_TRUE(q.shadows);
}

TEST(RenderQuality, RefusesUnknownLevelsAndClampsCustomValues) {
    EngineContext engine;
    LogCapture log;
    RenderQuality::SetLevel(QualityLevel::Low);
    RenderQuality::SetLevel(static_cast<QualityLevel>(0));  // a preference never written
    EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
    EXPECT_EQ(log.Count(LogLevel::Warning, "RenderQuality"), 1);

    // Starting from a valid preset leaves just two fields out of range: 0.01 is raised to 0.25 and
    // 7 is lowered to 1.
    RenderQualitySettings custom = RenderQualitySettings::Preset(QualityLevel::High);
    custom.renderScale = 0.01f;
    custom.particleShare = 7;
    RenderQuality::Apply(custom);
    EXPECT_EQ(RenderQuality::current().renderScale, 0.25f);
    EXPECT_EQ(RenderQuality::current().particleShare, 1.0f);
    custom.renderScale = std::nanf("");
    RenderQuality::Apply(custom);
    EXPECT_EQ(RenderQuality::current().renderScale, 0.25f);  // kept
}

TEST(RenderQuality, EachEngineHasItsOwn) {
    EngineContext first;
    RenderQuality::SetLevel(QualityLevel::Low);
    {
        EngineContext second;
        EXPECT_EQ(RenderQuality::level(), QualityLevel::High);
        // The inner engine is destroyed while the outer one is current.
        first.MakeCurrent();
    }
    first.MakeCurrent();
    EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
}

TEST(RenderQuality, LowQualityEmitsAShareOfTheParticlesButNeverNone) {
    EngineContext engine;
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // With emission off only Emit adds particles, and a lifetime of 100 outlasts the one second
    // step below.
    ps->emission.enabled = false;
    ps->startLifetime = 100;
    ps->maxParticles = 50;
    RenderQualitySettings q = RenderQualitySettings::Preset(QualityLevel::Low);
    q.particleShare = 0.25f;
    RenderQuality::Apply(q);

    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);  // a quarter, rounded up
    ps->Clear();
    ps->Emit(1);
    EXPECT_EQ(ps->particleCount(), 1);  // a single spark stays
    ps->Clear();
    // A quarter of 1000 is 250, but the cap is a quarter of 50, so 12.5 rounded up.
    ps->Emit(1000);
    EXPECT_EQ(ps->particleCount(), 13);  // the cap shrinks too

    ps->Clear();
    ps->maxParticles = 1000;
    ps->emission.enabled = true;
    ps->emission.rateOverTime = 120;
    // 120 per second at a quarter share gives 30 in one second, well under the scaled cap of 250.
    engine.StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 30);
}

}  // namespace
}  // namespace strike
