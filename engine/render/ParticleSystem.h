#pragma once
// A particle effect (blood, sparks, explosions, splashes): emits particles from a sphere or
// cone around its object, moves them with their velocity and gravity, ages and removes them,
// and is drawn as camera-facing billboards. Simulated after Update each frame in game time,
// headless too. Particles live in world space: moving the emitter does not drag them along.
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"
#include "engine/render/Particle.h"

namespace strike {

enum class ParticleShapeType { Sphere, Cone };

template <>
struct EnumNames<ParticleShapeType> {
    static EnumTable Get() { return {{"Sphere", 0}, {"Cone", 1}}; }
};

// Continuous emission while playing.
struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second, >= 0
};

// Where particles start and which way they fly. Sphere: anywhere inside `radius`, outward.
// Cone: from a disc of `radius` across the object's forward axis, spreading up to `angle`
// degrees from forward.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25;  // degrees, 0..90
    float radius = 1;  // world units, >= 0
};

class ParticleSystem : public Behaviour {
    STRIKE_TYPE(ParticleSystem, Behaviour)
    static void Reflect(TypeBuilder<ParticleSystem>& b);

    static constexpr int kMaxParticlesLimit = 100000;

    float duration = 5;       // seconds of one emission cycle
    bool loop = true;         // start a new cycle when one ends
    bool playOnAwake = true;  // play whenever the system becomes enabled
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // world units per second
    float startSize = 1;      // world units
    Color startColor = Color::white();
    bool colorOverLifetime = false;  // fade startColor to endColor over each life
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;  // multiples of 9.81 units/s^2 pulling down
    int maxParticles = 1000;    // live particles at most, 0..kMaxParticlesLimit
    ParticleEmission emission;
    ParticleShape shape;
    Asset<Texture> texture;  // none: a soft round dot
    int randomSeed = 0;      // mixed with the instance id, so runs repeat

    // Starts a new cycle of emission.
    void Play();
    // Ends emission; live particles play out.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Adds `count` particles now, playing or not, up to maxParticles. At a render quality
    // with fewer particles, the count, the rate and the cap shrink alike (rounded up, so a
    // burst never vanishes).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    const std::vector<Particle>& particles() const { return particles_; }
    // Copies the live particles into `out`; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles (extra ones past maxParticles and any with non-finite
    // values are dropped, with a warning).
    void SetParticles(const std::vector<Particle>& in);
    // The colour a particle is drawn with now.
    Color ColorOf(const Particle& p) const;

    // One step of `dt` game seconds: age, move, then emit. Called by the render world.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Particle Spawn();
    float NextRandom();  // uniform in [0, 1)
    float QualityShare() const;
    void Add(int count, int cap);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed by the emission rate
    std::uint64_t randomState_ = 0;
};

}  // namespace strike
