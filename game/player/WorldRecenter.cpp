/*
 * Shifts the scene's root objects back towards the origin when the player has strayed too far.
 * Start can first make the player a root; LateUpdate then measures the ground offset and subtracts
 * it from the roots and their particles.
 */
#include "game/player/WorldRecenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"

namespace strike {

void WorldRecenter::Reflect(TypeBuilder<WorldRecenter>& b) {
    STRIKE_FIELDS(b, objects, threshold, refreshTerrain, worldRecenterTime, detachFromRoot);
}

void WorldRecenter::Start() {
    if (!detachFromRoot) return;
    Transform* root = transform()->parent();
    if (!root) return;
    // The children must leave before the root is destroyed, or they would be destroyed with it.
    root->DetachChildren();
    Object::Destroy(root->gameObject());
}

void WorldRecenter::LateUpdate() {
    Vector3 offset = transform()->position();
    offset.y = 0;
    // A player at (600, 5, 400) is about 721 units out, past the default 700, and as a root lands
    // at (0, 5, 0).
    if (offset.magnitude() <= threshold || Time::timeScale() <= 0) return;
    worldRecenterTime = Time::time();
    objects.clear();
    std::vector<Particle> particles;
    for (const auto& root : SceneManager::GetActiveScene().roots()) {
        if (root->layer == layers::kOverlay) continue;
        objects.emplace_back(root.get());
        Transform* t = root->transform();
        t->SetPosition(t->position() - offset);
        for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true)) {
            ps->GetParticles(particles);
            for (Particle& p : particles) p.position -= offset;
            ps->SetParticles(particles);
        }
    }
}

}  // namespace strike
