/*
 * Simulates a particle effect held in one vector of live particles. While enabled, the system is
 * listed in the render world, whose Simulate calls move and age particles, drop the dead ones and
 * then emit new ones. Playing governs only that timed emission: live particles carry on after Stop
 * until they expire or Clear removes them. Emit and timed emission both end in Add, which enforces
 * the cap, and Spawn, which draws on the effect's own random sequence. Awake repairs the settings
 * beforehand, because the cycle arithmetic relies on a positive duration.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace strike {
namespace {

constexpr float kGravity = 9.81f;

// The bounds scene data must keep; Awake repairs with the same.
constexpr ValueRange kAnyNumber{};
constexpr ValueRange kPositive = ValueRange::Positive();
constexpr ValueRange kZeroOrMore = ValueRange::AtLeast(0);
constexpr ValueRange kConeAngle = ValueRange::Between(0, 90);  // degrees off the axis
constexpr ValueRange kParticleCount = ValueRange::Between(0, ParticleSystem::kMaxParticlesLimit);

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Particle& p) {
    return Finite(p.position) && Finite(p.velocity) && std::isfinite(p.size) &&
           std::isfinite(p.remainingLifetime) && std::isfinite(p.startLifetime);
}

// `n` cut to the render quality's share of particles, rounded up so a burst never vanishes.
int Shrunk(int n, float share) {
    // At share 0.4, 3 particles become ceil(1.2) = 2 and 1 stays 1. A negative count passes
    // through at full share, and Add then spawns nothing.
    if (share >= 1) return n;
    return static_cast<int>(std::ceil(static_cast<float>(std::max(n, 0)) * share));
}

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
    using P = ParticleSystem;
    b.Field("duration", &P::duration).Range(kPositive);
    b.Field("loop", &P::loop);
    b.Field("playOnAwake", &P::playOnAwake);
    b.Field("startLifetime", &P::startLifetime).Range(kPositive);
    b.Field("startSpeed", &P::startSpeed);
    b.Field("startSize", &P::startSize).Range(kZeroOrMore);
    b.Field("startColor", &P::startColor);
    b.Field("colorOverLifetime", &P::colorOverLifetime);
    b.Field("endColor", &P::endColor);
    b.Field("gravityModifier", &P::gravityModifier);
    b.Field("maxParticles", &P::maxParticles).Range(kParticleCount);
    b.Field("emission.enabled", &P::emission, &ParticleEmission::enabled);
    b.Field("emission.rateOverTime", &P::emission, &ParticleEmission::rateOverTime)
        .Range(kZeroOrMore);
    b.Field("shape.type", &P::shape, &ParticleShape::type);
    b.Field("shape.angle", &P::shape, &ParticleShape::angle).Range(kConeAngle);
    b.Field("shape.radius", &P::shape, &ParticleShape::radius).Range(kZeroOrMore);
    b.Field("texture", &P::texture);
    b.Field("randomSeed", &P::randomSeed);
    b.Method("Play", &P::Play);
    b.Method("Stop", &P::Stop);
    b.Method("Clear", &P::Clear);
    b.Method("Emit", &P::Emit);
}

void ParticleSystem::Awake() {
    // Scene data is in: replace what would make the simulation misbehave.
    const auto repair = [this](float& value, const ValueRange& range, float fallback,
                               const char* field) {
        if (range.Contains(value)) return;
        Log::Warning("ParticleSystem on " + name() + ": invalid " + field + ", using " +
                     std::to_string(fallback));
        value = fallback;
    };
    repair(duration, kPositive, 5, "duration");
    repair(startLifetime, kPositive, 5, "startLifetime");
    repair(startSpeed, kAnyNumber, 5, "startSpeed");
    repair(startSize, kZeroOrMore, 1, "startSize");
    repair(gravityModifier, kAnyNumber, 0, "gravityModifier");
    repair(emission.rateOverTime, kZeroOrMore, 10, "emission.rateOverTime");
    repair(shape.angle, kConeAngle, 25, "shape.angle");
    repair(shape.radius, kZeroOrMore, 1, "shape.radius");
    if (!kParticleCount.Contains(maxParticles)) {
        Log::Warning("ParticleSystem on " + name() + ": maxParticles must be 0.." +
                     std::to_string(kMaxParticlesLimit));
        maxParticles = std::clamp(maxParticles, 0, kMaxParticlesLimit);
    }
}

void ParticleSystem::OnEnable() {
    engine().GetSystem<RenderWorld>().particleSystems().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (RenderWorld* world = engine().FindSystem<RenderWorld>())
        world->particleSystems().Remove(this);
    // An effect switched off vanishes with its object, as players expect.
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // Calling this while already playing restarts the cycle; particles still alive are kept.
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::QualityShare() const {
    // Read again at each emission, so a quality change affects new particles and leaves the live
    // ones alone.
    return engine().GetSystem<RenderWorld>().quality().particleShare;
}

void ParticleSystem::Emit(int count) {
    // With share 0.4 and maxParticles 1000, Emit(100) adds 40 particles and stops at 400 alive.
    const float share = QualityShare();
    Add(Shrunk(count, share), Shrunk(maxParticles, share));
}

void ParticleSystem::Add(int count, int cap) {
    // The live count can exceed the cap, for example after the quality share drops or SetParticles
    // fills up to the unshrunk maxParticles. Room is then 0 and nothing is added until enough
    // particles expire.
    const int room = std::max(0, cap - particleCount());
    for (int i = std::min(count, room); i > 0; --i) particles_.push_back(Spawn());
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in) {
    particles_.clear();
    int rejected = 0;
    for (const Particle& p : in) {
        // Earlier entries win: once maxParticles are stored, the rest of the input is counted as
        // rejected.
        if (Finite(p) && particleCount() < maxParticles)
            particles_.push_back(p);
        else
            ++rejected;
    }
    if (rejected > 0)
        Log::Warning("ParticleSystem on " + name() + ": SetParticles dropped " +
                     std::to_string(rejected) + " particles (non-finite or past maxParticles)");
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime || p.startLifetime <= 0) return p.startColor;
    // The blend runs from 0 at birth to 1 at death: with 2 of 5 seconds left it is 1 - 2/5 = 0.6.
    // The check above avoids dividing by a zero startLifetime, which SetParticles accepts.
    return Color::Lerp(p.startColor, endColor, 1.0f - p.remainingLifetime / p.startLifetime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;  // paused
    const Vector3 fall{0, -kGravity * gravityModifier * dt, 0};
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move: from rest, with modifier 1 and dt 0.1, a particle gains 0.981 units/s and drops
        // 0.0981 units.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their room under the cap for this step's new
    // particles, which first age and move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (!playing_) return;
    time_ += dt;
    if (emission.enabled && emission.rateOverTime > 0) {
        const float share = QualityShare();
        // Carrying the fraction keeps the rate independent of frame length: 10 per second over
        // 0.25 s owes 2.5, so two spawn now and the next equal step yields three. Whole particles
        // are deducted before Add, so those the cap turns away are not made up later.
        emitCarry_ += emission.rateOverTime * share * dt;
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Add(due, Shrunk(maxParticles, share));
    }
    // The overshoot is kept when looping: with duration 5, a time of 5.25 becomes 0.25. Emission
    // has already run for the full step, even when the cycle ends within it.
    if (time_ >= duration) {
        if (loop)
            time_ = std::fmod(time_, duration);
        else
            playing_ = false;
    }
}

Particle ParticleSystem::Spawn() {
    const Transform* t = transform();
    Vector3 offset, direction;
    if (shape.type == ParticleShapeType::Sphere) {
        // A uniform direction, and a distance that fills the ball evenly.
        const float z = 2 * NextRandom() - 1, a = 2 * Mathf::PI * NextRandom();
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // Volume grows with the cube of the distance, hence the cube root: half the particles
        // start beyond about 0.79 of the radius. Without it they would crowd the centre.
        offset = direction * (shape.radius * std::cbrt(NextRandom()));
    } else {
        // A point on the unit disc; the further out it starts, the more it leans outward.
        const float rho = std::sqrt(NextRandom()), a = 2 * Mathf::PI * NextRandom();
        // The square root in rho does the same for the disc, whose area grows with the square of
        // the distance.
        const Vector2 disc{rho * std::cos(a), rho * std::sin(a)};
        // Stopping at 89 degrees keeps the tangent usable, since 90 is an accepted angle. A
        // particle at the rim leans by the full angle and one at the centre flies straight ahead.
        const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // With radius 0 all particles start at one point but still spread, because the direction
        // uses the disc point before scaling.
        offset = t->rotation() * Vector3(disc.x * shape.radius, disc.y * shape.radius, 0);
        direction = t->rotation() * Vector3(disc.x * spread, disc.y * spread, 1).normalized();
    }
    Particle p;
    p.position = t->position() + offset;
    p.velocity = direction * startSpeed;
    p.startColor = startColor;
    p.size = startSize;
    p.remainingLifetime = p.startLifetime = startLifetime;
    return p;
}

float ParticleSystem::NextRandom() {
    // SplitMix64: the effect's own sequence, so particles never disturb the game's Random.
    if (randomState_ == 0)
        randomState_ = (static_cast<std::uint64_t>(randomSeed) << 32) ^ GetInstanceID() ^
                       0x9E3779B97F4A7C15ull;
    // State 0 means not yet seeded, so seeding waits for the first draw. Play and Clear leave the
    // state alone, and a replay continues the sequence.
    std::uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding never
    // reaches 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace strike
