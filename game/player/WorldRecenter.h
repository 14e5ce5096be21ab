#pragma once
// Keeps the player near the origin, where float positions are precise: once the player is
// more than `threshold` units from the origin's vertical line, the whole scene (except the
// screen overlays) and every live particle are moved back by the player's ground offset.
// On the player object; when it first runs it also frees the player from the rig's root.
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class GameObject;

class WorldRecenter : public Behaviour {
    STRIKE_TYPE(WorldRecenter, Behaviour)
    static void Reflect(TypeBuilder<WorldRecenter>& b);

    std::vector<Ref<GameObject>> objects;  // the root objects moved by the last shift
    float threshold = 700;                 // world units on the ground plane
    // Rewrite the terrain after a shift. The missions have no terrain, so nothing is redone.
    bool refreshTerrain = true;
    float worldRecenterTime = 0;  // game time of the last shift
    // At start the rig's root hands its children to the scene and is removed, so the player
    // is a root object.
    bool detachFromRoot = true;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace strike
