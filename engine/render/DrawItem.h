#pragma once
// One thing a camera draws this frame: a mesh with its surface, or a particle system's
// billboards. Built from components each frame, consumed by the GL backend; plain data, so
// what a camera would draw can be checked headless.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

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
    bool castShadows = false;
    float tiling = 0;  // world units per texture repeat; 0: the mesh's uvs
    // A sphere around the drawn shape in world units (particles: around the emitter).
    Vector3 boundsCenter;
    float boundsRadius = 0;
    float viewDepth = 0;  // distance along the camera's forward, set when queued
};

}  // namespace strike
