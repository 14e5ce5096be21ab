/*
 * Merges child meshes once, in two passes. Start first sorts the eligible parts by LookKey,
 * appending each one's geometry to its group's mesh and disabling its renderer. It then gives each
 * finished mesh a child object whose MeshRenderer copies the look of the group's first part.
 * Vertices travel from part space through world space into this object's space.
 */
#include "engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace strike {
namespace {

// Everything that must match for two parts to share a draw.
using LookKey = std::tuple<Texture*, float, float, float, float, float, bool, bool, int, int, int>;

// The cell comes from the part's world-space centre, so a part goes whole into one group even if
// it straddles a border. floor matters below zero: with cell 80, x = -10 gives -1 and x = 10 gives
// 0, while plain truncation would put both in cell 0.
LookKey KeyOf(const MeshRenderer& r, const Vector3& centre, float cell) {
    const Material& m = r.material;
    const Color c = m.DrawColor();
    return {m.texture.get(),
            m.tiling,
            c.r,
            c.g,
            c.b,
            c.a,
            m.lit,
            r.castShadows,
            r.gameObject()->layer,
            static_cast<int>(std::floor(centre.x / cell)),
            static_cast<int>(std::floor(centre.z / cell))};
}

// Appends `from` moved by `toBatch` (part space to the batch's space).
void Append(Mesh& into, const Mesh& from, const Matrix4x4& toBatch) {
    // Taken before any vertex is added, since the part's indices count from its own first vertex:
    // with 4 vertices already present, index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const Matrix4x4 normals = toBatch.inverse().transpose();
    for (std::size_t i = 0; i < from.vertices.size(); ++i) {
        into.vertices.push_back(toBatch.MultiplyPoint3x4(from.vertices[i]));
        const Vector3 n = from.normals.empty() ? Vector3::up() : from.normals[i];
        into.normals.push_back(normals.MultiplyVector(n).normalized());
        into.uvs.push_back(from.uvs.empty() ? Vector2() : from.uvs[i]);
    }
    // A mirroring scale turns the winding over; turn it back.
    const bool mirrored = toBatch.determinant() < 0;
    // Stops before an incomplete last triangle: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < from.indices.size(); t += 3) {
        const std::uint32_t a = base + from.indices[t], b = base + from.indices[t + 1],
                            c = base + from.indices[t + 2];
        into.indices.insert(into.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

}  // namespace

void StaticBatch::Reflect(TypeBuilder<StaticBatch>& b) {
    STRIKE_FIELDS(b, cellSize);
}

void StaticBatch::Start() {
    // KeyOf divides by cellSize, so zero or NaN would leave no usable cell number.
    if (!std::isfinite(cellSize) || cellSize <= 0) {
        Log::Warning("StaticBatch on " + name() + ": cellSize must be positive, using 80");
        cellSize = 80;
    }
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        MeshRenderer* look = nullptr;  // the first part: its material and flags
    };
    std::map<LookKey, Batch> batches;
    const Matrix4x4 toBatch = transform()->worldToLocalMatrix();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        // Transparent parts keep their own renderers, because blending depends on the order of
        // drawing.
        if (!r->enabled() || !r->mesh || r->material.transparent) continue;
        const Matrix4x4 model = r->transform()->localToWorldMatrix();
        const Mesh& part = *r->mesh.get();
        const Vector3 centre = model.MultiplyPoint3x4((part.boundsMin + part.boundsMax) * 0.5f);
        Batch& batch = batches[KeyOf(*r, centre, cellSize)];
        if (!batch.mesh) {
            batch.mesh = std::make_shared<Mesh>();
            batch.look = r;
        }
        Append(*batch.mesh, part, toBatch * model);
        // The geometry now lives in the batch; leaving the part enabled would draw it twice.
        r->SetEnabled(false);
    }
    for (auto& [key, batch] : batches) {
        batch.mesh->RecalculateBounds();
        batch.mesh->name = name() + " batch " + std::to_string(batches_.size());
        GameObject* holder = GameObject::Create("Batch " + std::to_string(batches_.size()));
        holder->layer = batch.look->gameObject()->layer;
        // The vertices are already in this object's space, so the holder must add no offset of its
        // own.
        holder->transform()->SetParent(transform(), false);
        auto* renderer = holder->AddComponent<MeshRenderer>();
        renderer->material = batch.look->material;
        renderer->castShadows = batch.look->castShadows;
        renderer->mesh = Asset<Mesh>(batch.mesh, batch.mesh->name);
        batches_.emplace_back(holder);
    }
}

}  // namespace strike
