/*
 * Checks the engine's math types against results worked out by hand. Most tests loop over a table
 * of inputs and expected values, and print the input when a case fails, so that the bad row can be
 * found. Vector results go through Near, which allows a small distance, while EXPECT_EQ on
 * vectors, quaternions and matrices relies on the tolerance of their own equality operators. The
 * expected values also fix the conventions the rest of the engine can build on: degrees, forward
 * along +z, positive yaw to the right and column-major matrices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace strike {
namespace {

// The smoothing factor for omega * dt = 1, which every hand-worked SmoothDamp case below uses
// (smoothTime 1 gives omega 2; dt 0.5): 1 / (1 + 1 + 0.48 + 0.235).
const float kDecay = 1.0f / 2.715f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    // The tolerance bounds the length of the difference, not each axis on its own.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// ---- Mathf ----

TEST(MathfSmoothDamp, FollowsTheCriticallyDampedSpring) {
    float velocity = 0.0f;
    // change = -10, temp = (0 - 20) * 0.5 = -10.
    float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.5f);
    // The result is target + (change + temp) * decay = 10 + (-10 - 10) * 0.3683, about 2.634. The
    // new velocity is (0 - 2 * -10) * 0.3683, about 7.366.
    EXPECT_NEAR(value, 10.0f - 20.0f * kDecay, 1e-5f);
    EXPECT_NEAR(velocity, 20.0f * kDecay, 1e-5f);

    // change = -20e, temp = (20e - 40e) * 0.5 = -10e.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.5f);
    // The velocity was passed by reference and carries over from the first step. The value moves
    // on to 10 - 30 * 0.1357, about 5.93.
    EXPECT_NEAR(value, 10.0f - 30.0f * kDecay * kDecay, 1e-5f);
    EXPECT_NEAR(velocity, 40.0f * kDecay * kDecay, 1e-5f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheDistanceChased) {
    float velocity = 0.0f;
    // Chases at most maxSpeed * smoothTime = 2 away: as if the target were 2.
    const float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 2.0f, 0.5f);
    // With 2 as the target, change and temp are both -2, so the value is 2 - 4 * 0.3683, about
    // 0.527.
    EXPECT_NEAR(value, 2.0f - 4.0f * kDecay, 1e-5f);
    EXPECT_NEAR(velocity, 4.0f * kDecay, 1e-5f);
}

TEST(MathfSmoothDamp, StopsAtTheTargetInsteadOfOvershooting) {
    struct Case {
        float current, target, velocity;
    };
    // A fast approach from either side would carry the value well past the target.
    for (const Case& c : {Case{9.9f, 10.0f, 100.0f}, Case{10.1f, 10.0f, -100.0f}}) {
        // SmoothDamp writes to the velocity it is given, and the table entry is const, so each
        // case works on a copy.
        float velocity = c.velocity;
        // For the first case change is -0.1 and temp is (100 - 0.2) * 0.5 = 49.9. Without the stop
        // the value would be 10 + 49.8 * 0.3683, about 28.3.
        EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 1.0f, Mathf::Infinity, 0.5f),
                  c.target);
        EXPECT_EQ(velocity, 0.0f);
    }
    // A paused frame at the target must not turn the velocity into 0 / 0.
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, AngleTakesTheShortWayAcrossZero) {
    struct Case {
        float current, target, expectedValue, expectedVelocity;
    };
    // 350 -> 10 is +20 degrees, chased as 350 -> 370; 10 -> 350 is -20, chased as 10 -> -10.
    for (const Case& c : {Case{350.0f, 10.0f, 370.0f - 40.0f * kDecay, 40.0f * kDecay},
                          Case{10.0f, 350.0f, -10.0f + 40.0f * kDecay, -40.0f * kDecay}}) {
        // The result is not wrapped back into 0 to 360. The first case gives about 355.3 and the
        // second about 4.7, but a longer chase may pass 360 or drop below 0.
        float velocity = 0.0f;
        EXPECT_NEAR(
            Mathf::SmoothDampAngle(c.current, c.target, velocity, 1.0f, Mathf::Infinity, 0.5f),
            c.expectedValue, 1e-4f);
        EXPECT_NEAR(velocity, c.expectedVelocity, 1e-4f);
    }
}

TEST(MathfAngles, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // The expected values lie above -180 and up to 180. From 10 to 350 the difference of 340 is
    // more than half a turn, so it becomes -20. An exact half turn comes out as +180 in both
    // directions, as the 0 to -180 and 180 to 0 cases show.
    for (const Case& c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180},
                          Case{0, -180, 180}, Case{180, 0, 180}, Case{0, 190, -170},
                          Case{720, 725, 5}, Case{-10, 10, 20}, Case{0, 540, 180}}) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, LerpAngleCrossesZeroAndClamps) {
    // Half of the +20 degree turn is added to 350, and the sum of 360 is left as it is instead of
    // becoming 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
    // A step of 15 falls short of the 20 degree turn and gives 350 + 15 = 365. A step of 25 covers
    // it, and then the target itself comes back as 10, not as 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 15), 365.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 25), 10.0f, 1e-4f);
}

TEST(MathfAngles, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat keeps negative input in range, so -10 becomes 350, where the % operator or fmod would
    // keep the sign. PingPong runs up and back down over twice the length: for 370 with length 360
    // it is 10 past the top, hence 350.
    for (const Case& c :
         {Case{370, 360, 10, 350}, Case{-10, 360, 350, 10}, Case{3.5f, 1, 0.5f, 0.5f},
          Case{-0.25f, 1, 0.75f, 0.25f}, Case{2.5f, 2, 0.5f, 1.5f}, Case{5, 2, 1, 1}}) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " % " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f)
            << c.t << " ping-pong " << c.length;
    }
}

TEST(MathfRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // Several values here defeat rounding by floor(x + 0.5). In float, 0.49999997 + 0.5 comes to
    // 1, and 8388609 + 0.5 comes to 8388610, because floats of that size have no halves. 2.5000002
    // lies just above the tie and so must go up to 3.
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4},
                          Case{-0.5f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2}, Case{0.49999997f, 0},
                          Case{2.5000002f, 3}, Case{-3.7f, -4}, Case{8388609.0f, 8388609}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // Rounding -0.5 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
    // A plain cast to int would cut -0.5 to 0, so this tells floor apart from truncation.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Out-of-range values saturate rather than being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
}

TEST(MathfPowersOfTwo, ClosestPicksTheNearerAndTiesGoUp) {
    struct Case {
        int value, expected;
    };
    // 3 and 6 are ties, halfway between 2 and 4 and between 4 and 8. 1500 is 476 above 1024 but
    // 548 below 2048, so it goes down, while 1600 is nearer to 2048.
    for (const Case& c : {Case{1, 1}, Case{3, 4}, Case{5, 4}, Case{6, 8}, Case{7, 8},
                          Case{1000, 1024}, Case{1500, 1024}, Case{1600, 2048}}) {
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.expected) << c.value;
    }
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // Zero needs a check of its own, because the usual bit test n & (n - 1) == 0 holds for it too.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(768));
}

TEST(MathfFormatGeneral, ShortestTextWithSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* expected;
    };
    // The cases pin down where the notation changes: 1234567 and 0.0001 are still written out,
    // while 1e7 and 0.00001 switch to an exponent of at least two digits. 12345678 has one digit
    // too many and is rounded to 1.234568E+07. Negative zero loses its sign.
    for (const Case& c :
         {Case{85, "85"}, Case{72.5f, "72.5"}, Case{0.1f, "0.1"}, Case{-2.25f, "-2.25"},
          Case{100, "100"}, Case{1.0f / 3.0f, "0.3333333"}, Case{1234567, "1234567"},
          Case{1e7f, "1E+07"}, Case{12345678, "1.234568E+07"}, Case{0.0001f, "0.0001"},
          Case{0.00001f, "1E-05"}, Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{inf, "Infinity"},
          Case{-inf, "-Infinity"}, Case{std::nanf(""), "NaN"}}) {
        EXPECT_EQ(Mathf::FormatGeneral(c.value), c.expected);
    }
}

TEST(MathfMixedArguments, IntBoundsOnAFloatValueStayFloat) {
    const float health = 120.5f;
    // If the value took the type of the int bounds, Max(0.25f, 0) below would come out as 0. The
    // last line shows that an all-int call still works.
    EXPECT_EQ(Mathf::Clamp(health, 0, 100), 100.0f);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0, 100), 0.0f);
    EXPECT_EQ(Mathf::Max(0.25f, 0), 0.25f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
}

// ---- Vector2 / Vector3 ----

TEST(Vector3Basics, EqualityAndNormalizeUseTheEngineTolerances) {
    // The first pair differs by about 1e-6, which counts as equal, and the second by 1e-4, which
    // does not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    // A vector this short has no dependable direction, so normalizing gives the zero vector
    // instead of scaling it up to length 1.
    EXPECT_EQ(Vector3(0, 0, 5e-6f).normalized().sqrMagnitude(), 0.0f);

    // The conversions between the two vector types are implicit: going to Vector2 drops z, and
    // going back sets z to 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(lifted.z, 0.0f);
}

TEST(Vector3Angles, UnsignedAndSignedAnglesInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right() * 3.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(-1, 0, 0)), 180.0f, 1e-4f);
    // A zero vector has no direction, and the answer is 0 rather than the NaN that dividing by its
    // length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // A tiny angle that acos(dot) would flatten to zero in float.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 1e-4f * Mathf::Rad2Deg,
                1e-7f);
    // Turning from forward to right is a right turn: positive about up, like a positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
                1e-4f);
}

TEST(Vector3SmoothDamp, DampsTheWholeVector) {
    const float e = kDecay;
    Vector3 velocity;
    // Unlimited: each component follows the scalar spring (out = target + 2e * change).
    Vector3 value = Vector3::SmoothDamp(Vector3::zero(), Vector3(10, -4, 0), velocity, 1.0f,
                                        Mathf::Infinity, 0.5f);
    EXPECT_TRUE(Near(value, Vector3(10 - 20 * e, -4 + 8 * e, 0)));
    EXPECT_TRUE(Near(velocity, Vector3(20 * e, -8 * e, 0)));

    // The speed limit caps the length of the change (10 -> 5), not each axis separately.
    velocity = Vector3::zero();
    // The change is 10 long and may be at most 5 * 1 = 5, so the chase goes to (3, 4, 0), in the
    // same direction. Capping each axis at 5 would bend the path towards (5, 5, 0).
    value = Vector3::SmoothDamp(Vector3::zero(), Vector3(6, 8, 0), velocity, 1.0f, 5.0f, 0.5f);
    EXPECT_TRUE(Near(value, Vector3(3 - 6 * e, 4 - 8 * e, 0)));

    // Overshoot along the line to the target lands on it and stops.
    velocity = Vector3(100, 0, 0);
    value = Vector3::SmoothDamp(Vector3(9.9f, 1, 0), Vector3(10, 1, 0), velocity, 1.0f,
                                Mathf::Infinity, 0.5f);
    EXPECT_EQ(value, Vector3(10, 1, 0));
    EXPECT_EQ(velocity, Vector3::zero());

    // Approaches from above with a negative velocity, so the stop must work for both signs of
    // movement.
    Vector2 velocity2(0, -100);
    EXPECT_EQ(Vector2::SmoothDamp(Vector2(3, 0.1f), Vector2(3, 0), velocity2, 1.0f, Mathf::Infinity,
                                  0.5f),
              Vector2(3, 0));
}

TEST(Vector3Turning, SlerpAndRotateTowardsWorkOnDirections) {
    // Both the sine and the cosine of 45 degrees.
    const float h = std::sqrt(0.5f);
    // Direction half-way round, length half-way between 2 and 4.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f),
                     Vector3(3 * h, 0, 3 * h)));
    // Opposite directions: turn through the level plane, not over the top.
    const Vector3 halfTurn = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    // A straight blend of opposite vectors would pass through zero at the half-way point, so the
    // length is checked too.
    EXPECT_NEAR(halfTurn.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(halfTurn.y, 0.0f, 1e-5f);

    // The turn limit is in degrees. 30 degrees from forward towards right is (0.5, 0, 0.866), and
    // the length grows from 1 towards 2 by at most 0.5, giving 1.5.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f, 30.0f, 0.5f),
             Vector3(0.5f, 0, std::sqrt(0.75f)) * 1.5f));
    // The 120 degree limit exceeds the 90 degrees between the two, so the turn ends on the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 120.0f, 0.0f),
                     Vector3::right()));
}

// ---- Quaternion ----

TEST(QuaternionEuler, AppliesRollThenPitchThenYaw) {
    const float c30 = std::cos(30.0f * Mathf::Deg2Rad);
    struct Case {
        Vector3 euler, input, expected;
    };
    // The cases with two angles fix the order. For {90, 0, 90}, roll first takes right to up and
    // pitch then takes up to forward. With pitch first, right would stay put and then roll to up.
    for (const Case& c : {
             Case{{90, 0, 0}, Vector3::forward(), {0, -1, 0}},  // positive pitch: nose down
             Case{{0, 90, 0}, Vector3::forward(), {1, 0, 0}},   // positive yaw: turn right
             Case{{0, 0, 90}, Vector3::right(), {0, 1, 0}},     // roll about forward
             Case{{30, 90, 0}, Vector3::forward(), {c30, -0.5f, 0}},
             Case{{0, 90, 90}, Vector3::right(), {0, 1, 0}},  // roll before yaw
             Case{{90, 90, 0}, Vector3::up(), {1, 0, 0}},     // pitch before yaw
             Case{{90, 0, 90}, Vector3::right(), {0, 0, 1}},  // roll before pitch
         }) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler;
    }
    EXPECT_EQ(
        Quaternion::Euler(30, 45, 60),
        Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60));
}

TEST(QuaternionEuler, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input;
        std::optional<Vector3> expected;  // when the canonical angles are known exactly
    };
    for (const Case& c : {
             Case{{0, 0, 0}, Vector3(0, 0, 0)},
             Case{{30, 45, 60}, Vector3(30, 45, 60)},
             Case{{-30, 10, 0}, Vector3(330, 10, 0)},
             Case{{80, 370, -45}, Vector3(80, 10, 315)},
             Case{{10, -90, 720}, Vector3(10, 270, 0)},
             Case{{89.5f, 20, 30}, Vector3(89.5f, 20, 30)},
             Case{{120, 0, 0}, Vector3(60, 180, 180)},  // past vertical: flipped over
             Case{{90, 30, 0}, Vector3(90, 30, 0)},
             Case{{90, 30, 20}, Vector3(90, 10, 0)},    // straight down: roll joins yaw
             Case{{-90, 30, 20}, Vector3(270, 50, 0)},  // straight up
             Case{{89.99f, 20, 30}, std::nullopt},
             Case{{-89.999f, 200, -75}, std::nullopt},
             Case{{359.9999f, 0, 0}, std::nullopt},
         }) {
        // When looking straight down or up, yaw and roll turn about the same line, so roll is
        // folded into yaw and reported as 0. Pitch 90 with yaw 30 and roll 20 gives yaw 30 - 20 =
        // 10, and pitch -90 gives 30 + 20 = 50.
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << c.input;
            // The upper bound is strict. An angle a hair below zero can round to exactly 360 when
            // 360 is added, which the input 359.9999 comes close to.
            EXPECT_LT(angles[i], 360.0f) << c.input;
        }
        if (c.expected) {
            // The tolerance is wider than usual because near vertical pitch a tiny change in the
            // quaternion moves the angles a lot.
            EXPECT_TRUE(Near(angles, *c.expected, 2e-3f)) << c.input;
        }
        // Runs for the cases without exact angles as well. Yaw -90 comes back as 270, which builds
        // the same quaternion with all signs flipped, so equality has to treat q and -q as the
        // same rotation.
        EXPECT_EQ(Quaternion::Euler(angles), q) << c.input << " came back as " << angles;
    }
}

TEST(QuaternionLookRotation, PointsForwardAlongTheGivenDirection) {
    for (const Vector3& direction : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1),
                                     Vector3(-2, -0.5f, 3), Vector3(0, 1, 0), Vector3(0, -3, 0)}) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized())) << direction;
        // Close to vertical, world up is almost parallel to the view direction and no longer
        // settles the roll, so just the forward axis is checked there.
        if (std::fabs(direction.normalized().y) < 0.99f) {
            // Up stays in the vertical plane through the view direction, never upside down.
            const Vector3 up = q * Vector3::up();
            EXPECT_GT(up.y, 0.0f) << direction;
            // Cross(up, direction) is the level sideways axis. A zero dot product with it means
            // that the rotation has no roll.
            EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), direction)), 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(),
                     Vector3::right()));
    // A zero direction says nothing about where to look, so the result is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionInterpolation, SlerpFollowsTheShortArc) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Quaternion flipped{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};  // same rotation
    // The flipped quaternion has a negative dot product with identity. Blending towards it without
    // changing its sign would take the long way round and be at yaw -135 half-way, not 45.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), flipped, 0.5f),
              Quaternion::Euler(0, 45, 0));
    // Slerp clamps t = 1.5 to 1 and stops at the end, while SlerpUnclamped goes on past it: t = 2
    // doubles the 90 degrees to 180.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), yaw90, 1.5f), yaw90);
    EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::identity(), yaw90, 2.0f),
              Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::Lerp(Quaternion::identity(), flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), yaw90, 30.0f),
              Quaternion::Euler(0, 30, 0));
}

TEST(QuaternionAngle, MeasuresTheShortestTurnInDegrees) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    // The 0.05 degree case is a precision check. The dot product is about 1 - 9.5e-8, and float
    // steps just below 1 are about 6e-8, so taking its acos in float would miss the 1e-3
    // tolerance.
    for (const Case& c : {Case{Quaternion::identity(), yaw90, 90},
                          Case{Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90},
                          Case{Quaternion::identity(), Quaternion(0, 0, 0, -1), 0},
                          Case{Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30), 0},
                          Case{yaw90, yaw90 * Quaternion::Euler(0.05f, 0, 0), 0.05f},
                          Case{Quaternion::Euler(90, 0, 0), Quaternion::Euler(-90, 0, 0), 180}}) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-3f) << c.a << " to " << c.b;
    }
}

TEST(QuaternionAxes, FromToAndAngleAxisAgree) {
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::forward(), Vector3(1, 1, 0)) * Vector3::forward(),
             Vector3(1, 1, 0).normalized()));
    // Opposite directions have a zero cross product, which gives no axis to turn about. Several
    // half turns are right, so the test checks where forward ends up and not which axis was
    // chosen.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
             Vector3::back()));

    float angle = 0;
    Vector3 axis;
    // The axis passed in is not of unit length, and the one read back must be.
    Quaternion::AngleAxis(70, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));

    const Quaternion q = Quaternion::Euler(20, -40, 75);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
}

// ---- Color ----

TEST(ColorMath, LerpClampsAndMultiplyIsPerChannel) {
    // The three-argument Color is opaque, so this also checks that alpha stays at 1 between two
    // opaque colours.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 2.0f), Color::red());
    EXPECT_EQ(Color::red() * Color::grey(), Color(0.5f, 0, 0, 1));
    // Scaling by a number scales alpha along with the colour channels.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

// ---- Matrix4x4 ----

TEST(Matrix4x4Transform, TrsScalesRotatesThenTranslates) {
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // Forward is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved to (3, 2, 3).
    // MultiplyVector below leaves out the move and stops at (2, 0, 0).
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward()), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3(2, 0, 0)));
    // Column-major: the translation is the last column, floats 12..14.
    EXPECT_EQ(Vector3(m.data()[12], m.data()[13], m.data()[14]), Vector3(1, 2, 3));

    // Right-hand factor first: scale (1,1,1) -> (2,2,2), then move to (3,2,2).
    EXPECT_TRUE(Near((Matrix4x4::Translate(Vector3(1, 0, 0)) * Matrix4x4::Scale(Vector3::one() * 2))
                         .MultiplyPoint(Vector3::one()),
                     Vector3(3, 2, 2)));
}

TEST(Matrix4x4Transform, InverseUndoesTrs) {
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(-4, 0.5f, 7), Quaternion::Euler(30, -60, 15), Vector3(1, 3, 0.5f));
    const Matrix4x4 inverse = m.inverse();
    // Checked from both sides, with uneven scale, since that is where mixing up the order of the
    // inverted factors would show.
    EXPECT_EQ(m * inverse, Matrix4x4::identity());
    EXPECT_EQ(inverse * m, Matrix4x4::identity());
    const Vector3 p(2, -3, 5);
    EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p));
    // A scale of 0 flattens one axis and cannot be undone. The zero matrix marks that case instead
    // of a division by zero.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumOntoOpenGlClipSpace) {
    const float nearPlane = 0.3f, farPlane = 1000.0f, aspect = 16.0f / 9.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, aspect, nearPlane, farPlane);
    // Half the height of the near plane: 60 degrees is the full vertical angle, so its half, 30,
    // goes into the tangent.
    const float halfHeight = nearPlane * std::tan(30.0f * Mathf::Deg2Rad);
    // Depth z maps to NDC 0 at the harmonic mean of the planes, 2 * far * near / (far + near).
    const float k = 2.0f * farPlane / (farPlane + nearPlane);
    struct Case {
        Vector3 view, ndc;
    };
    // View depth grows along +z here. The last case sits at depth 0.3 * k, about 0.6, where the
    // frustum is k times as wide and high as at the near plane. Its edges must still map to 1 and
    // -1.
    for (const Case& c : {
             Case{{0, 0, nearPlane}, {0, 0, -1}},
             Case{{0, 0, farPlane}, {0, 0, 1}},
             Case{{0, halfHeight, nearPlane}, {0, 1, -1}},
             Case{{-halfHeight * aspect, 0, nearPlane}, {-1, 0, -1}},
             Case{{halfHeight * aspect * k, -halfHeight * k, nearPlane * k}, {1, -1, 0}},
         }) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc)) << c.view;
    }
    // Clip w is the view depth.
    EXPECT_NEAR((p * Vector4(Vector3(1, 2, 50), 1)).w, 50.0f, 1e-4f);
}

}  // namespace
}  // namespace strike
