/*
 * Fires a soldier's bursts of hit-scan shots. Fire starts a burst with its first shot; Update then
 * calls Fire every frame until the burst's count is reached, and Fire itself holds back until
 * fireRate has passed. FireOneShot casts the ray and hands a hit to DamageWhatWasHit. The pace
 * hangs on shootStartTime, set by each shot, and on shootElapsedTime, which Update refreshes and
 * Fire and LateUpdate read.
 */
#include "game/enemies/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/AI.h"
#include "game/enemies/CharacterDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/player/LeanColliderDamage.h"

namespace strike {
namespace {
constexpr float kAimDrop = 0.5f;         // the aim sits eyeHeight × this below the last seen point
constexpr float kForcePerTick = 100.0f;  // push = force / (fixedDeltaTime × this)
}  // namespace

void NPCAttack::Reflect(TypeBuilder<NPCAttack>& b) {
    STRIKE_FIELDS(b, AIComponent, myTransform, range, inaccuracy, fireRate, burstShots, randomShots,
                  force, damage, damageAmt, bulletsPerClip, doneShooting, shotsFired,
                  randBurstState, randShotsAmt, shooting, reloading, mFlashState, hitParticles,
                  muzzleFlash, bulletsLeft, shootStartTime, shootElapsedTime)
        .Method("Fire", &NPCAttack::Fire);
}

void NPCAttack::Start() {
    myTransform = transform();
    AIComponent = GetComponentInParent<AI>();
    hitParticles = GetComponentInChildren<ParticleSystem>();
    if (hitParticles) hitParticles->emission.enabled = false;
    bulletsLeft = bulletsPerClip;
    // Dates the last shot two intervals back, so even at time 0 the elapsed time (0.194 s for a
    // fireRate of 0.097) allows a shot at once and shows no muzzle flash.
    shootStartTime = -2 * fireRate;
}

void NPCAttack::Update() {
    shootElapsedTime = Time::time() - shootStartTime;
    // Cleared before the burst check, so the Fire call below can shoot in the very frame the
    // interval ends.
    if (shootElapsedTime >= fireRate) shooting = false;
    // The shot fired by the message already counts. With burstShots 3 and a draw of 2, the burst
    // goes on while shotsFired is below 5, so it has five shots in all.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt) {
        Fire();
        // Draws the extra shots once per burst; without the flag the burst's length would change
        // every frame.
        if (!randBurstState) {
            randShotsAmt = randomShots > 0 ? Random::Range(0, randomShots) : 0;
            randBurstState = true;
        }
    } else {
        shotsFired = 0;
        doneShooting = true;
        randBurstState = false;
    }
}

void NPCAttack::LateUpdate() {
    if (!muzzleFlash) return;
    // The flash lasts a third of the interval, about 0.032 s for a fireRate of 0.097. A shot fired
    // from Update leaves shootElapsedTime at its old value, so its flash waits for the next frame.
    if (shootElapsedTime < fireRate / 3) {
        if (mFlashState) {
            muzzleFlash->SetEnabled(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        muzzleFlash->SetEnabled(false);
    }
}

void NPCAttack::Fire() {
    // Shots don't lower bulletsLeft, so this holds back a weapon with an empty clip size or one
    // whose Start has not filled it yet.
    if (bulletsLeft == 0) return;
    if (reloading) {
        shooting = false;
        return;
    }
    if (shooting) {
        if (shootElapsedTime >= fireRate) shooting = false;
        return;
    }
    FireOneShot();
    shootStartTime = Time::time();
    shooting = true;
    // Opens the burst: from here Update keeps calling Fire until the count is reached.
    doneShooting = false;
}

void NPCAttack::FireOneShot() {
    // Without a brain there is no target and no ray, yet the shot still counts, flashes and
    // sounds, so the burst can end.
    if (AIComponent) {
        const AI& brain = *AIComponent;
        // Drawn in this order: x, y, z.
        const float r1 = Random::Range(-inaccuracy, inaccuracy);
        const float r2 = Random::Range(-inaccuracy, inaccuracy);
        const float r3 = Random::Range(-inaccuracy, inaccuracy);
        const Vector3 aim =
            brain.lastVisiblePlayerPosition + Vector3(r1, -brain.eyeHeight * kAimDrop + r2, r3);
        const Vector3 soldier = brain.transform()->position();
        const Vector3 direction = aim - soldier;
        // The direction is measured from the soldier's position but the ray starts eyeHeight above
        // it, so the ray runs parallel to the line towards aim, raised by eyeHeight.
        const Vector3 origin = soldier + Vector3(0, brain.eyeHeight, 0);
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, hit, range))
            DamageWhatWasHit(hit, direction, soldier);
    }
    ++shotsFired;
    mFlashState = true;
    // Update and LateUpdate carry on the burst and end the flash, so the component has to be
    // enabled after a shot.
    SetEnabled(true);
    PlayShotSound();
}

void NPCAttack::DamageWhatWasHit(const RaycastHit& hit, const Vector3& direction,
                                 const Vector3& from) {
    if (hit.rigidbody) {
        // With force 20 and a fixed step of 0.02 s, the push is 20 / (0.02 × 100) = 10 along the
        // shot. Hits without a rigidbody skip it but still go on to the damage.
        const Vector3 push =
            direction.normalized() * force / (Time::fixedDeltaTime() * kForcePerTick);
        hit.rigidbody->AddForceAtPosition(push, hit.point);
    }
    damageAmt = Random::Range(damage, 2 * damage);
    GameObject* struck = hit.collider->gameObject();
    switch (struck->layer) {
        case layers::kPlayer:
        case layers::kPlayerLean:
            if (FPSPlayer* player = struck->GetComponent<FPSPlayer>())
                player->ApplyDamage(damageAmt);
            // A lean collider holds no health itself; it passes the damage on to the player it is
            // linked to.
            if (LeanColliderDamage* lean = struck->GetComponent<LeanColliderDamage>();
                lean && lean->FPSPlayerComponent)
                lean->FPSPlayerComponent->ApplyDamage(damageAmt);
            break;
        case layers::kEnemyBody:
            // The other soldier gets the shooter's position along with the damage, and a zero
            // vector in place of the shot's direction.
            if (CharacterDamage* other = struck->GetComponent<CharacterDamage>())
                other->ApplyDamage(damageAmt, Vector3::zero(), from);
            break;
        default:
            break;
    }
}

void NPCAttack::PlayShotSound() {
    AudioSource* source = GetComponent<AudioSource>();
    if (source && source->clip && SettingIsOn(ReadPref(keys::soundfx)))
        source->PlayOneShot(source->clip);
}

}  // namespace strike
