#pragma once
// The player's radar: two blips per enemy soldier, a near one on the enemy and an edge one
// pinned to the radar's rim when the enemy is out of range. A radar view draws only the
// "Radar" layer; blips switch between that layer and "Invisible".
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class Radar : public Behaviour {
    STRIKE_TYPE(Radar, Behaviour)
    static void Reflect(TypeBuilder<Radar>& b);

    static constexpr float kStartDelay = 2.0f;

    std::vector<Ref<GameObject>> trackedobjects;
    std::vector<Ref<GameObject>> radarobjects;   // near blips, one per tracked enemy
    Ref<GameObject> blip;                        // template of both blips; carries the blip tag
    std::vector<Ref<GameObject>> borderobjects;  // edge blips, same order
    float switchDistance = 0;                    // radar range in world units
    Ref<Transform> helptransform;                // turned to take bearings to enemies
    std::vector<Ref<GameObject>> foundBlips;     // what the last clearing found
    bool startradar = false;

    void Awake() override;
    void Update() override;

    // Rebuilds the blips for every enemy now in the scene.
    void callFunction();
    // Destroys every object carrying the blip tag.
    void ClearBlips();

  private:
    Routine StartAfterDelay();
    void PlaceBlips();
};

}  // namespace strike
