#include "engine/core/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

namespace strike {
namespace {

constexpr std::uint32_t kDefaultSeed = 5489u;
std::atomic<bool> randomized{false};

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // Mix so threads started in the same tick still differ.
    std::seed_seq mix{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                      static_cast<std::uint32_t>(thread),
                      static_cast<std::uint32_t>(std::uint64_t(thread) >> 32)};
    std::uint32_t seed = 0;
    mix.generate(&seed, &seed + 1);
    return seed;
}

// mt19937's output for a seed is fixed by the standard, unlike the std distributions, which
// is why the mappings below are our own.
std::mt19937& Generator() {
    thread_local std::mt19937 generator(randomized.load() ? ClockSeed() : kDefaultSeed);
    return generator;
}

}  // namespace

void Random::InitState(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

void Random::Randomize() {
    randomized.store(true);
    Generator().seed(ClockSeed());
}

float Random::UnitFromBits(std::uint32_t bits) {
    // 24 bits fit a float exactly; dividing by the largest gives both ends exactly.
    constexpr float kLargest = float((1u << 24) - 1);
    return static_cast<float>(bits >> 8) / kLargest;
}

float Random::RangeAt(float a, float b, float t) {
    // This blend is exact at both ends, unlike a + (b - a) * t; the clamp catches rounding.
    const float blended = a * (1.0f - t) + b * t;
    return Mathf::Clamp(blended, Mathf::Min(a, b), Mathf::Max(a, b));
}

float Random::value() {
    return UnitFromBits(Generator()());
}

float Random::Range(float a, float b) {
    return RangeAt(a, b, value());
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(std::int64_t(b) - std::int64_t(a));
    // Lemire's multiply-and-reject: unbiased, and usually a single draw.
    std::mt19937& generator = Generator();
    std::uint64_t product = std::uint64_t(generator()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = std::uint64_t(generator()) * span;
    }
    return static_cast<int>(std::int64_t(a) + std::int64_t(product >> 32));
}

Vector2 Random::insideUnitCircle() {
    // sqrt spreads the radius so equal areas get equal chances.
    const float radius = std::sqrt(value());
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    // Uniform height gives uniform area on a sphere (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Quaternion Random::rotation() {
    // Shoemake's uniform unit quaternion.
    const float u1 = value();
    const float a = Range(0.0f, 2.0f * Mathf::PI);
    const float b = Range(0.0f, 2.0f * Mathf::PI);
    const float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return Quaternion{s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)}
        .normalized();
}

}  // namespace strike
