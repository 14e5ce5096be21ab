#pragma once
// On the weapon root: what a shot leaves where it strikes something that is not a soldier —
// a burst of sparks, a short-lived mark on the surface and a crack of the impact.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

namespace strike {

class GameObject;
struct RaycastHit;

class WeaponEffects : public Behaviour {
    STRIKE_TYPE(WeaponEffects, Behaviour)
    static void Reflect(TypeBuilder<WeaponEffects>& b);

    Ref<GameObject> sparkObj;  // template, faces away from the surface
    Ref<GameObject> markObj;   // template, a quad laid on the surface
    Asset<AudioClip> impactSnd;
    float sparkLife = 1;  // seconds
    float markLife = 5;
    float impactVolume = 0.5f;

    // Sparks, mark and sound where `hit` struck.
    void ImpactAt(const RaycastHit& hit);
};

}  // namespace strike
