#pragma once
// A soldier's weapon, on a child of the soldier. The brain's "Fire" message starts a burst of
// hit-scan shots at the player's last seen position, at most one per fireRate seconds; each
// shot may hurt the player, another soldier or a prop, flashes the muzzle and plays the
// weapon's own sound. The magazine never runs down.
#include "engine/core/Behaviour.h"

namespace strike {

class AI;
class ParticleSystem;
class Renderer;
class Transform;
struct RaycastHit;

class NPCAttack : public Behaviour {
    STRIKE_TYPE(NPCAttack, Behaviour)
    static void Reflect(TypeBuilder<NPCAttack>& b);

    Ref<AI> AIComponent;  // the soldier's brain, on this object or above it
    Ref<Transform> myTransform;
    float range = 100;        // units
    float inaccuracy = 0.5f;  // half-width of the aim's random offset per axis, units
    float fireRate = 0.097f;  // least seconds between shots
    int burstShots = 0;       // shots of a burst, besides randShotsAmt
    int randomShots = 0;      // extra random shots per burst: 0 … randomShots - 1
    float force = 20;         // push on bodies that are hit
    float damage = 10;        // each hit deals damage … 2 × damage
    float damageAmt = 0;
    int bulletsPerClip = 50;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;  // a shot less than fireRate ago
    bool reloading = false;
    bool mFlashState = false;  // a shot whose flash has not been shown yet
    Ref<ParticleSystem> hitParticles;
    Ref<Renderer> muzzleFlash;
    int bulletsLeft = 0;
    float shootStartTime = 0;
    float shootElapsedTime = 0;

    void Start() override;
    // Continues a burst.
    void Update() override;
    // Shows the muzzle flash right after a shot and hides it afterwards.
    void LateUpdate() override;

    // The "Fire" message.
    void Fire();
    int GetBulletsLeft() const { return bulletsLeft; }

  private:
    void FireOneShot();
    void DamageWhatWasHit(const RaycastHit& hit, const Vector3& direction, const Vector3& from);
    void PlayShotSound();
};

}  // namespace strike
