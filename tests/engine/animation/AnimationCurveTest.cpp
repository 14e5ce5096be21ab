#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

TEST(AnimationCurveTest, LinearInterpolatesAndClampsOutsideTheKeys) {
    const AnimationCurve c = AnimationCurve::Linear({{0, 0}, {1, 10}, {3, 0}});
    const struct {
        float time, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {2, 5}, {3, 0}, {9, 0}};
    for (const auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << "at " << k.time;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_FLOAT_EQ(c.duration(), 3.0f);
}

TEST(AnimationCurveTest, KeysAtTheSameTimeMakeAStep) {
    const AnimationCurve c = AnimationCurve::Linear({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.001f), 5.0f);
}

TEST(AnimationCurveTest, SmoothPassesThroughKeysWithFlatEnds) {
    const AnimationCurve c = AnimationCurve::Smooth({{0, 0}, {1, 2}, {2, 0}});
    for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
    // Flat at both ends and at the peak (its neighbours are level with each other).
    constexpr float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 0.0f, 0.01f);
    EXPECT_NEAR((c.Evaluate(1 + h) - c.Evaluate(1 - h)) / (2 * h), 0.0f, 0.01f);
    // Eases: slower than a straight line near the start, symmetric about the peak.
    EXPECT_LT(c.Evaluate(0.25f), 0.5f);
    EXPECT_NEAR(c.Evaluate(0.6f), c.Evaluate(1.4f), 1e-6f);
}

TEST(AnimationCurveTest, SmoothUsesTheGivenTangents) {
    // Slope 1 at both ends of a rise of 1 over 1 s is the straight line itself.
    const AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}}, CurveInterpolation::Smooth);
    for (float t : {0.1f, 0.33f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // Steep tangents rise well ahead of the straight line.
    const AnimationCurve steep({{0, 0, 0, 6}, {1, 1, 6, 0}}, CurveInterpolation::Smooth);
    EXPECT_GT(steep.Evaluate(0.2f), 0.5f);
}

}  // namespace
}  // namespace strike
