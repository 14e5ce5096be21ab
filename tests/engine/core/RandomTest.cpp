/*
 * Checks the engine's random numbers: integer and float ranges, seeding, and points on or inside
 * spheres and circles. The generator is static state shared by the tests on a thread, so a test
 * that depends on a sequence or on statistics calls InitState first and then draws. Range limits
 * are checked on each sample, while spread is checked on sets, extremes or averages gathered over
 * many draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Random.h"

namespace strike {
namespace {

TEST(RandomIntRange, CoversLowToHighMinusOneAndNeverHigh) {
    struct Case {
        int low, high;
    };
    Random::InitState(7);
    // The widest span here holds 5 values, so 2000 draws leave practically no chance of missing
    // one. The last case sits against INT_MAX and yields just three values, INT_MAX - 3 to INT_MAX
    // - 1.
    for (const Case& c : {Case{0, 1}, Case{0, 5}, Case{-3, 2}, Case{INT_MAX - 3, INT_MAX}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high);
            seen.insert(v);
        }
        // The samples are already known to be in range, so the set reaches this size only if each
        // value in the span turned up.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low) << c.low << ".." << c.high;
    }
}

TEST(RandomIntRange, EmptyOrReversedSpanGivesLow) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(RandomIntRange, FullIntSpanDoesNotOverflow) {
    Random::InitState(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this span is 4294967295, which does not fit in an int, so the subtraction
        // has to be done in a wider or unsigned type.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomFloatRange, BothEndsAreReachableExactly) {
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    // 0xFF out of 2^32 would be about 6e-8, so an exact zero means that the lowest eight bits do
    // not reach the result.
    EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_NEAR(Random::UnitFromBits(0x80000000u), 0.5f, 1e-6f);

    struct Case {
        float a, b;
    };
    // Awkward bounds where a + (b - a) * 1 would miss b by a rounding step.
    for (const Case& c : {Case{-4.0f, -1.9f}, Case{-4.0f, 0.1f}, Case{1.1f, -7.7f},
                          Case{1e-3f, 1e6f}, Case{-1e30f, 1e30f}}) {
        EXPECT_EQ(Random::RangeAt(c.a, c.b, 0.0f), c.a);
        EXPECT_EQ(Random::RangeAt(c.a, c.b, 1.0f), c.b);
        const float mid = Random::RangeAt(c.a, c.b, 0.5f);
        EXPECT_TRUE(mid >= std::min(c.a, c.b) && mid <= std::max(c.a, c.b)) << mid;
    }
}

TEST(RandomFloatRange, SamplesStayWithinTheBounds) {
    Random::InitState(3);
    // Both start beyond the opposite bound, so the first sample replaces them.
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The range is 6.5 wide, so a slice of 0.01 at either end should catch about 150 of the 100000
    // samples.
    EXPECT_LT(lowest, -2.49f);
    EXPECT_GT(highest, 3.99f);
    // Mixed bounds pick the float overload.
    const float mixed = Random::Range(0, 0.5f);
    EXPECT_TRUE(mixed >= 0.0f && mixed <= 0.5f);
}

// Mixes three kinds of draw, so that a repeated sequence has to agree for floats, integers and
// directions alike.
std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::value());
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::onUnitSphere().x);
    }
    return values;
}

TEST(RandomSeeding, InitStateRepeatsTheSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draw(50);
    Random::InitState(42);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(43);
    EXPECT_NE(Draw(50), first);
}

TEST(RandomSeeding, FreshThreadsStartFromTheSameDefaultSeed) {
    Random::InitState(99);  // the main thread's seed must not leak into new threads
    std::vector<float> a, b;
    // Joining at once runs the threads one after the other, so a and b are complete before they
    // are compared.
    std::thread([&] { a = Draw(20); }).join();
    std::thread([&] { b = Draw(20); }).join();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Draw(20));
}

TEST(RandomGeometry, SamplesAreUniformOverTheirShapes) {
    Random::InitState(2024);
    const int n = 20000;
    Vector3 sphereSum;
    int innerBall = 0, innerDisc = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sphereSum += s;

        const Vector3 ball = Random::insideUnitSphere();
        ASSERT_LE(ball.magnitude(), 1.0f + 1e-6f);
        innerBall += ball.magnitude() < 0.5f;

        const Vector2 disc = Random::insideUnitCircle();
        ASSERT_LE(disc.magnitude(), 1.0f + 1e-6f);
        innerDisc += disc.magnitude() < 0.5f;

        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // No favoured direction; a half-radius ball holds 1/8 of the volume, a disc 1/4 of the area.
    EXPECT_LT((sphereSum / float(n)).magnitude(), 0.03f);
    EXPECT_NEAR(innerBall / float(n), 0.125f, 0.015f);
    EXPECT_NEAR(innerDisc / float(n), 0.25f, 0.015f);
}

}  // namespace
}  // namespace strike
