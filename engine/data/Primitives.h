#pragma once
// The built-in meshes, unit-sized as level designers expect, with normals, uvs and bounds.
// Triangles wind clockwise seen from outside (the Mesh convention). Each call builds a new
// mesh; the asset registry keeps one of each under its name.
#include <memory>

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

}  // namespace strike
