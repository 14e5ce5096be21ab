#pragma once
// One thing a camera draws this frame: a mesh with its surface, or a particle system's
// billboards. Built from components each frame, consumed by the GL backend; plain data, so
// what a camera would draw can be checked headless.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"

namespace strike {

struct Mesh;
struct Texture;
class ParticleSystem;

struct DrawItem {
    Mesh* mesh = nullptr;                       // null for particles
    const ParticleSystem* particles = nullptr;  // set for a particle system's billboards
    Texture* texture = nullptr;                 // null: untextured
    Matrix4x4 model = Matrix4x4::identity();    // local to world
    Color color = Color::white();
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    float viewDepth = 0;  // distance along the camera's forward, set when queued
};

}  // namespace strike
