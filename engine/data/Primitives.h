#pragma once
// The built-in meshes, unit-sized as level designers expect, with normals, uvs and bounds.
// Triangles wind clockwise seen from outside (the Mesh convention). Each call builds a new
// mesh; the asset registry keeps one of each under its name.
#include <functional>
#include <memory>
#include <string>

#include "engine/data/Mesh.h"

namespace strike {

// 1 x 1 x 1, centred on the origin; every face has its own four vertices (flat shading).
std::shared_ptr<Mesh> MakeCube();
// Diameter 1, centred; `segments` around the equator (clamped to 3..256), half as many rings.
std::shared_ptr<Mesh> MakeSphere(int segments = 24);
// Height 2 along Y, radius 0.5: two half spheres joined by a 1 unit tall cylinder.
std::shared_ptr<Mesh> MakeCapsule();
// Height 2 along Y, diameter 1, with flat caps.
std::shared_ptr<Mesh> MakeCylinder();
// 10 x 10 units in the XZ plane facing +Y, in a 10 x 10 grid of quads.
std::shared_ptr<Mesh> MakePlane();
// 1 x 1 in the XY plane facing -Z, toward a camera that looks along +Z.
std::shared_ptr<Mesh> MakeQuad();
// A gable roof: 1 x 1 x 1, centred; a triangle across X (base at y = -0.5, ridge at
// y = +0.5 over x = 0) pushed along Z. Flat faces.
std::shared_ptr<Mesh> MakeWedge();
// Base diameter 1 at y = -0.5, tip at y = +0.5, with a flat bottom; 16 sides.
std::shared_ptr<Mesh> MakeCone();
// A 1 x 1 x 1 block, centred, pierced along Z by a round-topped passage: 0.6 wide, straight
// sides up to y = 0, then a half circle up to y = 0.3. Walls and gateways scale it.
std::shared_ptr<Mesh> MakeArch();
// Ground of `size` x `size` units in the XZ plane, centred, in `cells` x `cells` quads
// (clamped to 1..512), each vertex raised by `height(x, z)`; normals follow the slopes.
std::shared_ptr<Mesh> MakeHeightfield(std::string name, float size, int cells,
                                      const std::function<float(float x, float z)>& height);

}  // namespace strike
