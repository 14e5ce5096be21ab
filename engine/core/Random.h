#pragma once
// Game-side random numbers. Each thread has its own generator; a fresh thread starts from a
// fixed seed, so runs repeat unless Randomize() has been called. InitState(seed) restarts the
// calling thread's sequence. The sequence for a seed is the same on every platform.
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace strike {

class Random {
  public:
    Random() = delete;

    // Restarts the calling thread's sequence.
    static void InitState(int seed);
    // Seeds the calling thread from the clock, and every thread started afterwards too.
    static void Randomize();

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform between a and b, both ends included (either order).
    static float Range(float a, float b);
    // Uniform in a .. b - 1; a itself when b <= a.
    static int Range(int a, int b);
    // Mixed int/float bounds take the float overload.
    template <typename A, typename B>
    requires MixedFloatArgs<A, B>
    static float Range(A a, B b) { return Range(static_cast<float>(a), static_cast<float>(b)); }

    // Uniform over the volume / area / surface.
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    // Uniformly distributed orientation.
    static Quaternion rotation();

    // The mapping value() applies to 32 raw bits: 0 gives exactly 0 and all ones exactly 1.
    static float UnitFromBits(std::uint32_t bits);
    // The mapping Range(float) applies to a value() result: t = 0 gives exactly a, t = 1
    // exactly b, and nothing falls outside them.
    static float RangeAt(float a, float b, float t);
};

}  // namespace strike
