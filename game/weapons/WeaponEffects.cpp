#include "game/weapons/WeaponEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/PlayerAudio.h"

namespace strike {
namespace {
constexpr float kLift = 0.01f;  // off the surface, so the mark never flickers into it
}

void WeaponEffects::Reflect(TypeBuilder<WeaponEffects>& b) {
    STRIKE_FIELDS(b, sparkObj, markObj, impactSnd, sparkLife, markLife, impactVolume);
}

void WeaponEffects::ImpactAt(const RaycastHit& hit) {
    const Vector3 at = hit.point + hit.normal * kLift;
    if (sparkObj)
        if (GameObject* spark =
                Object::Instantiate(sparkObj.get(), at, Quaternion::LookRotation(hit.normal)))
            Object::Destroy(spark, sparkLife);
    // A quad shows its face towards -Z: turn that face out of the surface.
    if (markObj)
        if (GameObject* mark =
                Object::Instantiate(markObj.get(), at, Quaternion::LookRotation(-hit.normal)))
            Object::Destroy(mark, markLife);
    if (SoundFxOn()) PlayClipAt(impactSnd, at, impactVolume);
}

}  // namespace strike
