#pragma once
// One live particle, in world space. Code may read, move and write particles back through
// ParticleSystem::GetParticles / SetParticles (the world recentring shifts them).
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace strike {

struct Particle {
    Vector3 position;  // world units
    Vector3 velocity;  // world units per second
    Color startColor = Color::white();
    float size = 1;               // billboard side, world units
    float remainingLifetime = 1;  // seconds; at or below 0 the particle is gone
    float startLifetime = 1;      // seconds
};

}  // namespace strike
