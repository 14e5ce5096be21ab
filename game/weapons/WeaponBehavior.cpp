/*
 * Runs one held weapon: firing, bursts, melee swings, reloading, sprint pose and the ammunition
 * display. Update reads the fire and reload buttons each frame, fades the flash and turns the gun;
 * FixedUpdate decides whether the weapon may shoot, cancels or starts reloads and drives the
 * sprint animation. A shot goes from Fire to the FireOneShot routine, then through CastShot or
 * SwingMelee to HitObject. canShoot, written by UpdatePose, gates that path, and so does the
 * reloading flag, which lives on the player's Ironsights and is thus shared by the weapons.
 * FindParts must have run before the rest, so Start and OnEnable both begin with it.
 */
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/GameLayers.h"
#include "game/enemies/CharacterDamage.h"
#include "game/player/AmmoText.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/JoystickEvent.h"
#include "game/player/PlayerAudio.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/EyeHeight.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerLookup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponEffects.h"

namespace strike {
namespace {
constexpr float kLevelSettleTime = 2;  // no reload and no ready sound before this
constexpr float kCrossFade = 0.35f;
// Seconds after a shot for which `shooting` stays true.
constexpr float kShootingWindow = 0.4f;
constexpr float kAimablePose = 0.35f;  // sprint pose time below which the weapon counts as up
// Smoothing time, in seconds, with which gunAngles follows gunAnglesTarget in Update.
constexpr float kAngleSmoothing = 0.14f;
constexpr float kNeutralSpeed = 1.5f;
// Camera clips that FinishCameraClips jumps to their end when a reload is cancelled. A new camera
// reload clip has to be added here too, or it would play on after the cancel.
constexpr const char* kCameraReloads[] = {"CameraReloadMP5", "CameraReloadAK47",
                                          "CameraReloadPistol", "CameraReloadSingle",
                                          "CameraSwitch"};

// Null without a main camera or when that camera has no Animation; both callers test for it.
Animation* CameraAnimation() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<Animation>() : nullptr;
}
}  // namespace

void WeaponBehavior::Reflect(TypeBuilder<WeaponBehavior>& b) {
    // FireOneShot and Reload are started, and Reload also stopped, by name, so the strings
    // registered here must stay the same as those given to StartCoroutine and StopCoroutine.
    STRIKE_FIELDS(
        b, playerObj, weaponObj, weaponDropObj, weaponMesh, haveWeapon, weaponNumber, ammo,
        bulletsPerClip, bulletsToReload, maxAmmo, damage, force, range, fireRate, projectileCount,
        fireModeSelectable, fireModeState, semiAuto, burstFire, burstAndAuto, burstShots,
        burstState, burstShotsFired, burstHold, silentShots, fireableUnderwater, waterFireState,
        unarmed, meleeSwingDelay, swingSide, shootStartTime, ammoGuiObj, AmmoText1, AmmoText2,
        myTransform, mainCamTransform, FPSWalkerComponent, PlayerWeaponsComponent,
        IronsightsComponent, FPSPlayerComponent, InputComponent, MouseLookComponent,
        showAimingCrosshair, droppable, addsToTotalWeaps, dropWillDupe, weaponUnzoomXPosition,
        weaponUnzoomYPosition, weaponUnzoomZPosition, weaponZoomXPosition, weaponZoomYPosition,
        weaponZoomZPosition, weaponSprintXPosition, weaponSprintYPosition, weaponSprintZPosition,
        canZoom, zoomFOV, kickBackAmtZoom, kickBackAmtUnzoom, swayAmountUnzoomed, swayAmountZoomed,
        PistolSprintAnim, sprintBobAmountX, sprintBobAmountY, walkBobAmountX, walkBobAmountY,
        proneBobAmountX, proneBobAmountY, gunAnglesTarget, gunAngles, gunAngleVel, canShoot,
        shooting, sprintAnimState, sprintState, recoveryTime, horizontal, vertical, fireAnimSpeed,
        bulletMask, liquidMask, bulletsNeeded, bulletsLeft, bulletsReloaded, reloadTime,
        reloadStartTime, sprintReloadState, reloadEndTime, reloadAnimSpeed, shellRldAnimSpeed,
        readyAnimSpeed, readyTime, recoveryTimeAmt, startTime, reloadLastTime, reloadLastStartTime,
        lastReload, cantFireState, muzzleFlash, muzzleFlashReduction, muzzleFlashColor,
        muzzleLightObj, shellEjection, aSources, firefx, otherfx, fireSnd, reloadSnd, reloadLastSnd,
        noammoSnd, readySnd, capsule)
        .Method("Fire", &Self::Fire)
        .Method("MuzzFlash", &Self::MuzzFlash)
        .Sequence("FireOneShot", &Self::FireOneShot)
        .Sequence("Reload", &Self::Reload);
}

// ---- Parts and small helpers ----

void WeaponBehavior::FindParts() {
    // Runs on every enable as well as in Start, so it has to be repeatable: both lists are cleared
    // before they are filled, and a playerObj that is already set is kept. Lookups that find
    // nothing leave null, which the other methods test for.
    myTransform = transform();
    if (GameObject* parent = gameObject()->parentObject()) weaponObj = parent;
    if (Camera* cam = Camera::main()) {
        mainCamTransform = cam->transform();
        if (Transform* rig = cam->transform()->parent())
            MouseLookComponent = rig->gameObject()->GetComponent<SmoothMouseLook>();
    }
    if (!playerObj) playerObj = PlayerFromCamera();
    if (playerObj) {
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
        FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = playerObj->GetComponent<Ironsights>();
        InputComponent = playerObj->GetComponent<InputControl>();
        capsule = playerObj->GetComponent<CapsuleCollider>();
    }
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        effects_ = weaponObj->GetComponent<WeaponEffects>();
        aSources.clear();
        // Order matters: the first source becomes firefx and the second otherfx further down, so
        // rearranging the audio sources under the weapon root swaps shot and reload sounds.
        for (AudioSource* s : weaponObj->GetComponentsInChildren<AudioSource>(true))
            aSources.emplace_back(s);
    }
    if (PlayerWeaponsComponent) ammoGuiObj = PlayerWeaponsComponent->ammoGuiObjInstance;
    AmmoText2.clear();
    if (ammoGuiObj) {
        AmmoText1 = ammoGuiObj->GetComponent<AmmoText>();
        for (AmmoText* t : ammoGuiObj->GetComponentsInChildren<AmmoText>(true))
            AmmoText2.emplace_back(t);
    }
    if (!aSources.empty()) {
        firefx = aSources[0];
        if (firefx) firefx->clip = fireSnd;
    }
    if (aSources.size() > 1) otherfx = aSources[1];
}

Animation* WeaponBehavior::OwnAnimation() const {
    return gameObject()->GetComponent<Animation>();
}

AnimationState* WeaponBehavior::SprintPoseState() const {
    Animation* own = OwnAnimation();
    return own ? own->State(PistolSprintAnim ? "PistolSprinting" : "RifleSprinting") : nullptr;
}

// How far the weapon is lowered, 0 being the start of the sprint clip. A weapon without that clip
// reads 0 and so counts as up.
float WeaponBehavior::SprintPoseTime() const {
    const AnimationState* pose = SprintPoseState();
    return pose ? pose->normalizedTime() : 0.0f;
}

Animation* WeaponBehavior::MeshAnimation() const {
    return weaponMesh ? weaponMesh->GetComponent<Animation>() : nullptr;
}

AnimationState* WeaponBehavior::MeshState(std::string_view prefix) const {
    Animation* mesh = MeshAnimation();
    if (!mesh) return nullptr;
    // Matches by prefix, so a mesh clip may carry any ending after "Fire", "Reload" or "Ready".
    // With several matches the last one wins. A result that is not null also proves that
    // MeshAnimation() is not null, and callers rely on this when they use it unchecked.
    AnimationState* found = nullptr;
    for (const auto& s : mesh->states())
        if (s->name().starts_with(prefix)) found = s.get();
    return found;
}

bool WeaponBehavior::Reloading() const {
    return IronsightsComponent && IronsightsComponent->reloading;
}

void WeaponBehavior::SetReloading(bool on) const {
    if (IronsightsComponent) IronsightsComponent->reloading = on;
}

void WeaponBehavior::StopReload() {
    // The routine and the flag have to go together: a flag left on would block firing and switch
    // off AutoReload, while a routine left running would still put rounds into the clip.
    StopCoroutine("Reload");
    SetReloading(false);
}

// Taking the clip away also silences it, as a reload step cut short should sound.
void WeaponBehavior::ClearOtherFx() {
    if (!otherfx) return;
    otherfx->Stop();
    otherfx->clip = {};
}

void WeaponBehavior::PlayOther(const Asset<AudioClip>& clip, float pitch) {
    // With sound effects off the source is left as it was, its old clip included.
    if (!otherfx || !SoundFxOn()) return;
    otherfx->clip = clip;
    otherfx->volume = 1;
    otherfx->pitch = pitch;
    otherfx->Play();
}

void WeaponBehavior::ResetBurst() {
    burstState = false;
    burstShotsFired = 0;
}

bool WeaponBehavior::Dead() const {
    return FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1;
}

bool WeaponBehavior::Switching() const {
    return PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
}

void WeaponBehavior::PlayCameraClip(const char* clip, float speed) const {
    Animation* cam = CameraAnimation();
    AnimationState* s = cam ? cam->State(clip) : nullptr;
    if (!s) return;
    s->speed = speed;
    // Rewinding first makes the clip start over even when it is still running from the previous
    // shell or swing.
    cam->Rewind(clip);
    cam->CrossFade(clip, kCrossFade);
}

void WeaponBehavior::FinishCameraClips() const {
    Animation* cam = CameraAnimation();
    if (!cam) return;
    for (const char* clip : kCameraReloads)
        if (AnimationState* s = cam->State(clip)) s->SetNormalizedTime(1);
}

void WeaponBehavior::SetMeshSpeeds() {
    if (AnimationState* s = MeshState("Fire")) s->speed = fireAnimSpeed;
    if (AnimationState* s = MeshState("Reload")) s->speed = reloadAnimSpeed;
    if (AnimationState* s = MeshState("Ready")) s->speed = readyAnimSpeed;
}

void WeaponBehavior::AbortShellReload() {
    Animation* mesh = MeshAnimation();
    AnimationState* neutral = mesh ? mesh->State("Neutral") : nullptr;
    // Without a "Neutral" state this returns before bulletsReloaded is cleared, so CancelReload
    // zeroes that count itself before calling.
    if (!neutral) return;
    neutral->speed = kNeutralSpeed;
    mesh->Play("Neutral");
    bulletsReloaded = 0;
}

// ---- First run and enabling ----

void WeaponBehavior::Start() {
    FindParts();
    // Empty hands need no more than this: Update and FixedUpdate skip firing, posing and reloading
    // for them.
    if (unarmed) {
        canZoom = false;
        return;
    }
    if (!IsMelee()) {
        if (muzzleFlash)
            if (Renderer* flash = muzzleFlash->gameObject()->GetComponent<Renderer>()) {
                flash->SetEnabled(false);
                muzzleFlashColor = flash->material.GetColor("_TintColor");
            }
        if (muzzleLightObj) muzzleLightObj->SetActive(false);
        // std::clamp needs its lower bound not to exceed the upper, so bulletsPerClip, and maxAmmo
        // further down, must not be negative.
        bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
    } else {
        // A melee weapon never spends rounds in FireOneShot. The full clip is there to pass the
        // bulletsLeft test at the top of Fire, so bulletsPerClip must be at least 1 for it to
        // swing.
        bulletsLeft = bulletsPerClip;
    }
    // Alpha lost per second by the flash. MuzzFlash starts it between 0.4 and 0.5, so a flash of
    // 0.5 lasts 0.25 s at 2.0 but only about 0.08 s at 6.5.
    muzzleFlashReduction = projectileCount > 1 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    // The bullet mask without the kUnderWater layer, for the second ray that CastShot sends on
    // below a water surface.
    liquidMask = LayerMask(bulletMask.value & ~(1u << layers::kUnderWater));
    // A second in the past, so that a fireRate below 1 does not hold back a first shot at time 0.
    shootStartTime = -1;
    // Start at the target angles, otherwise the first frames would show the gun swinging into
    // place.
    gunAngles = gunAnglesTarget;
    transform()->SetLocalEulerAngles(gunAngles);

    if (Animation* own = OwnAnimation()) {
        // A negative speed runs the sprint clip back towards its start, which is the weapon-up end
        // that CanFireNow and SprintPoseTime test for.
        if (AnimationState* s = own->State("RifleSprinting")) s->speed = -1.5f;
        if (PistolSprintAnim)
            if (AnimationState* s = own->State("PistolSprinting")) s->speed = -1.5f;
    }
    SetMeshSpeeds();
    if (ReloadsPieceByPiece())
        if (Animation* mesh = MeshAnimation())
            if (AnimationState* s = mesh->State("Neutral")) s->speed = kNeutralSpeed;

    // Applied only once, at the first run. Reserve rounds added later, such as a magazine bought
    // in the mission, may therefore stand above maxAmmo.
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    if (IsMelee()) canZoom = false;
}

void WeaponBehavior::OnEnable() {
    FindParts();
    // The ready sound and animation belong to a weapon switch, so an enable during level loading
    // or outside a switch only refreshes the parts.
    if (unarmed || Time::timeSinceLevelLoad() <= kLevelSettleTime || !Switching()) return;
    // The reloading flag sits on the player and may still be on from the weapon that was put away;
    // left on, it would keep this one from firing.
    StopReload();
    PlayOther(readySnd, Time::timeScale());
    // Fire and AutoReload wait until readyTime has passed since this moment, so the weapon cannot
    // shoot while it is being raised.
    startTime = Time::time() - Time::deltaTime();
    gunAngles = gunAnglesTarget;
    if (AnimationState* ready = MeshState("Ready")) {
        ready->speed = readyAnimSpeed;
        MeshAnimation()->CrossFade(ready->name(), kCrossFade);
    }
}

// ---- Frame tick ----

void WeaponBehavior::Update() {
    // While time stands still nothing here moves, and a pitch of 0 is never written to the
    // sources.
    if (Time::timeScale() == 0) return;
    // Sounds already playing slow down and speed up along with the game.
    if (otherfx) otherfx->pitch = Time::timeScale();
    if (firefx) firefx->pitch = Time::timeScale();

    if (!unarmed && FPSPlayerComponent && FPSPlayerComponent->hitPoints > 0) {
        const float now = Time::time();
        const bool fireHeld = InputComponent && InputComponent->fireHold;
        FadeFlash(Time::deltaTime());
        // A manual reload needs a reserve round, a clip that is not full, the last shot's fireRate
        // gone by and the fire button up. Reload makes further checks of its own and may still
        // refuse.
        if (InputComponent && InputComponent->reloadPress && !Reloading() && ammo >= 1 &&
            bulletsLeft < bulletsPerClip && now - shootStartTime > fireRate && !fireHeld) {
            sprintReloadState = true;
            StartCoroutine("Reload");
        }
        ReadFireButton(fireHeld);
        // After ReadFireButton, so that a burst begun by this frame's press can fire its first
        // shot in the same frame.
        RunBurst(fireHeld);
        if (now - shootStartTime > kShootingWindow) shooting = false;
    }

    // Outside the alive check, so the gun still settles to its target after the player's death.
    // Angles are damped as angles, so a turn from 350 to 10 degrees goes 20 degrees forward and
    // not 340 back.
    if (!unarmed) {
        const float dt = Time::smoothDeltaTime();
        for (int axis = 0; axis < 3; ++axis)
            gunAngles[axis] =
                Mathf::SmoothDampAngle(gunAngles[axis], gunAnglesTarget[axis], gunAngleVel[axis],
                                       kAngleSmoothing, Mathf::Infinity, dt);
        transform()->SetLocalEulerAngles(gunAngles);
    }
}

void WeaponBehavior::FadeFlash(float dt) {
    if (!muzzleFlash) return;
    Renderer* flash = muzzleFlash->gameObject()->GetComponent<Renderer>();
    if (!flash || !flash->enabled()) return;
    muzzleFlashColor.a -= muzzleFlashReduction * dt;
    flash->material.SetColor("_TintColor", muzzleFlashColor);
    // Switching the renderer off ends the fade, since the test above then returns early until
    // MuzzFlash turns it on again.
    if (muzzleFlashColor.a <= 0) flash->SetEnabled(false);
}

void WeaponBehavior::ReadFireButton(bool fireHeld) {
    // waterFireState is set by a refused shot under water and cleared when the button is released,
    // so one held press does not keep trying.
    if (!fireHeld || waterFireState) {
        burstHold = false;
        return;
    }
    // Outside burst mode Fire is called on each frame the button is held; the fireRate test inside
    // Fire is what spaces the shots.
    if (semiAuto || !burstFire) {
        Fire();
    } else if (!burstState && !burstHold) {
        // burstHold stays on until the button is released, so holding it does not begin a second
        // burst.
        burstState = true;
        if (burstShotsFired < burstShots) burstHold = true;
    }
}

bool WeaponBehavior::CanFireNow(float now) const {
    // Only the rifle sprint clip is looked at here; a weapon without one is not held back by its
    // pose.
    const AnimationState* rifle =
        OwnAnimation() ? OwnAnimation()->State("RifleSprinting") : nullptr;
    return canShoot && !Reloading() && !Switching() &&
           !(rifle && rifle->normalizedTime() > kAimablePose) && now - startTime >= readyTime;
}

void WeaponBehavior::RunBurst(bool fireHeld) {
    // Calls Fire each frame until burstShots shots are out; Fire refuses until fireRate has
    // passed, and FireOneShot counts only real shots. With burstShots 3, a short tap still gives
    // three, as the button is not consulted before the third. After that the burst waits for the
    // release, which sets the count back to 0. A reload, a switch or a lowered weapon drops the
    // rest of the burst.
    if (!burstState) return;
    if (!CanFireNow(Time::time())) return ResetBurst();
    if (burstShotsFired < burstShots)
        Fire();
    else if (!fireHeld)
        ResetBurst();
}

// ---- Firing ----

void WeaponBehavior::Fire() {
    // Refuses silently unless every condition holds, so callers may try each frame. lastReload
    // covers the time in which the final shell's animation plays out.
    const float now = Time::time();
    if (bulletsLeft < 1 || lastReload || now - shootStartTime <= fireRate) return;

    // Under water only a weapon marked fireableUnderwater shoots, and not while the walker lowers
    // the gun for swimming. cantFireState makes the block below run once per press.
    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath &&
        !(fireableUnderwater && !FPSWalkerComponent->lowerGunForSwim)) {
        if (cantFireState) {
            if (otherfx) {
                otherfx->clip = noammoSnd;
                otherfx->volume = 1;
                otherfx->pitch = 1;
            }
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }

    if (!ReloadsPieceByPiece()) {
        if (Reloading()) return;
    } else {
        // A gun loaded shell by shell may also fire in the middle of a reload, with at least two
        // loading steps' worth of rounds in the clip and more than reloadTime since the last
        // shell. Holding fire can also get there through CancelReload, which ends the reload after
        // two steps and so makes `idle` true.
        const bool idle = !Reloading() && bulletsLeft > 0;
        const bool enoughLoaded =
            Reloading() && bulletsLeft >= 2 * bulletsToReload && now - reloadEndTime > reloadTime;
        if (!idle && !enoughLoaded) return;
    }
    if (!canShoot || Switching()) return;

    recoveryTimeAmt = PistolOr(0.2f, 0.4f);
    if (ReloadsPieceByPiece()) bulletsReloaded = 0;
    // recoveryTime is when UpdatePose last saw the weapon leave the sprint pose, startTime when it
    // was drawn; both waits must be over.
    if (now - recoveryTime <= recoveryTimeAmt || now - startTime <= readyTime) return;

    StartCoroutine("FireOneShot");
    if (canShoot && firefx && fireSnd) {
        // Dividing by the source's volume cancels it out: at 0.5 the scale is 1.8, and 0.5 x 1.8
        // gives 0.9 again. A volume of 0 takes plain 0.9 to avoid dividing by zero. The slightly
        // random pitch keeps repeated shots from sounding identical.
        const float scale = Time::timeScale();
        firefx->pitch = Random::Range(0.96f * scale, scale);
        // The shot is always heard, whatever the sound setting says.
        firefx->PlayOneShot(fireSnd, firefx->volume > 0 ? 0.9f / firefx->volume : 0.9f);
    }
    // A shell reload may be waiting for its next round; without this it would load on during the
    // shooting.
    StopReload();
    ClearOtherFx();
    if (!IsMelee()) MuzzFlash();
    // Set back by a twentieth of a frame, because the fireRate test is strict. At 0.02 s per frame
    // and a fireRate of 0.1, the fifth frame measures 0.101 instead of 0.1 and may fire, where it
    // would otherwise wait for the sixth.
    shootStartTime = now - Time::deltaTime() / 20;
    shooting = true;
}

Vector3 WeaponBehavior::SprayDirection() const {
    // The weapon's own forward axis, which the damped gunAngles turn, so the gun's swing also
    // moves the aim. The ray's origin comes from the main camera instead.
    return transform()->TransformDirection(Vector3::forward());
}

Routine WeaponBehavior::FireOneShot() {
    if (!canShoot) co_return;
    if (!IsMelee()) {
        if (AnimationState* fire = MeshState("Fire")) {
            fire->speed = fireAnimSpeed;
            MeshAnimation()->Rewind(fire->name());
            MeshAnimation()->CrossFade(fire->name(), kCrossFade);
        }
        if (shellEjection) shellEjection->Emit(1);
        // One round per shot, however many projectiles it has; the burst count works the same way.
        bulletsLeft -= 1;
        if (burstState) burstShotsFired += 1;
    } else {
        const char* camClip = swingSide ? "CameraMeleeSwingRight" : "CameraMeleeSwingLeft";
        const char* meshClip = swingSide ? "MeleeSwingRight" : "MeleeSwingLeft";
        PlayCameraClip(camClip, swingSide ? 1.7f : 1.6f);
        if (Animation* mesh = MeshAnimation())
            if (AnimationState* swing = mesh->State(meshClip)) {
                swing->speed = fireAnimSpeed;
                mesh->Rewind(meshClip);
                mesh->CrossFade(meshClip, 0.1f);
            }
        swingSide = !swingSide;
        // The blow lands only after this delay. Origin and direction are read afterwards, so it
        // strikes where the player is looking by then.
        co_await WaitForSeconds(meleeSwingDelay);
    }

    for (int i = 0; i < projectileCount; ++i) {
        const Vector3 direction = SprayDirection();
        const Vector3 origin =
            mainCamTransform ? mainCamTransform->position() : transform()->position();
        if (IsMelee())
            SwingMelee(origin, direction);
        else
            CastShot(origin, direction);
    }
}

void WeaponBehavior::CastShot(const Vector3& origin, const Vector3& direction) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, range, bulletMask)) return;
    HitObject(hit, direction);
    if (hit.collider && hit.collider->CompareTag("Water")) {
        // The shot goes on under the surface.
        RaycastHit below;
        // Starts again at the surface with the full range: with a range of 100 and water at 40,
        // the shot can reach 140 in all. liquidMask keeps colliders on the kUnderWater layer from
        // stopping it.
        if (Physics::Raycast(hit.point, direction, below, range, liquidMask))
            HitObject(below, direction);
    }
}

void WeaponBehavior::SwingMelee(const Vector3& origin, const Vector3& direction) {
    // A sphere a third as wide as the player's capsule makes the swing forgiving, and
    // playerHeightMod lengthens its reach: a value of 1 gives 1.5 times the range. If the sphere
    // finds nothing, a thin ray at plain range gets a second try.
    const float radius = capsule ? capsule->radius() / 3 : 0.1f;
    const float heightMod = FPSWalkerComponent ? FPSWalkerComponent->playerHeightMod : 0.0f;
    RaycastHit hit;
    if (Physics::SphereCast(origin, radius, direction, hit, range * (1 + 0.5f * heightMod),
                            bulletMask) ||
        Physics::Raycast(origin, direction, hit, range, bulletMask))
        HitObject(hit, direction);
}

void WeaponBehavior::HitObject(const RaycastHit& hit, const Vector3& direction) {
    if (!hit.collider) return;
    // Scales the push with the physics step: at 0.02 s the divisor is 2, so a force of 100 pushes
    // with 50. Bodies without gravity are left alone.
    if (Rigidbody* body = hit.collider->attachedRigidbody(); body && body->useGravity())
        body->AddForceAtPosition(direction * (float(force) / (Time::fixedDeltaTime() * 100)),
                                 hit.point);
    const Vector3 attacker = mainCamTransform ? mainCamTransform->position() : Vector3::zero();
    GameObject* object = hit.collider->gameObject();
    // The layer decides the outcome. An enemy body takes plain damage from the component on the
    // object hit. A head hit looks for it on the root of the hierarchy and triples the damage, 20
    // becoming 60; a prop on that layer has none there and takes nothing. Any other layer gets an
    // impact effect.
    switch (object->layer) {
        case layers::kEnemyBody:
            if (auto* enemy = object->GetComponent<CharacterDamage>())
                enemy->ApplyDamage(float(damage), direction, attacker);
            break;
        case layers::kHeadAndProps: {
            GameObject* root = object->transform()->root()->gameObject();
            if (auto* enemy = root->GetComponent<CharacterDamage>())
                enemy->HeadShotDamage(float(3 * damage), direction, attacker);
            break;
        }
        default:
            if (effects_) effects_->ImpactAt(hit);
            break;
    }
}

void WeaponBehavior::MuzzFlash() {
    if (!muzzleFlash) return;
    Renderer* flash = muzzleFlash->gameObject()->GetComponent<Renderer>();
    if (!flash) return;
    const bool submerged = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    const Color tint = submerged && PlayerWeaponsComponent
                           ? PlayerWeaponsComponent->waterMuzzleFlashColor
                           : Color::white();
    // Restores the alpha that FadeFlash has run down; the random strength and the random turn
    // below make successive flashes differ.
    muzzleFlashColor = Color(tint.r, tint.g, tint.b, Random::Range(0.4f, 0.5f));
    flash->material.SetColor("_TintColor", muzzleFlashColor);
    muzzleFlash->Rotate(Vector3::forward(), Random::Range(0.0f, 360.0f));
    flash->SetEnabled(true);
}

// ---- Reload ----

Routine WeaponBehavior::Reload() {
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive &&
                           (std::abs(horizontal) > 0.75f || std::abs(vertical) > 0.75f) &&
                           !FPSWalkerComponent->cancelSprint;
    // Returning here leaves the reloading flag untouched. For shell-by-shell guns this is also
    // where the chain ends once the reserve is empty.
    if (Time::timeSinceLevelLoad() <= kLevelSettleTime || sprinting ||
        (FPSWalkerComponent && FPSWalkerComponent->hideWeapon) || ammo < 1)
        co_return;
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;

    if (!ReloadsPieceByPiece()) {
        PlayOther(reloadSnd, Time::timeScale());
        const char* camClip = PistolSprintAnim                         ? "CameraReloadPistol"
                              : weaponNumber == 5 || weaponNumber == 6 ? "CameraReloadAK47"
                                                                       : "CameraReloadMP5";
        PlayCameraClip(camClip, 1);
        if (AnimationState* reload = MeshState("Reload")) {
            reload->speed = reloadAnimSpeed;
            MeshAnimation()->Rewind(reload->name());
            MeshAnimation()->CrossFade(reload->name(), kCrossFade);
        }
    }
    SetReloading(true);
    reloadStartTime = Time::time();
    // An unfinished burst must not carry on after the reload.
    ResetBurst();

    if (ReloadsPieceByPiece()) {
        // The first shell goes in at once; later ones wait, because LoadShell has already counted
        // at least one.
        if (bulletsReloaded >= 1) co_await WaitForSeconds(reloadTime);
        LoadShell();
        co_return;
    }
    co_await WaitForSeconds(reloadTime);
    // Rounds move only now, after the wait, so a reload stopped earlier leaves both counts as they
    // were. CancelReload makes up for that past the halfway point.
    SetReloading(false);
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    MoveIntoClip(bulletsNeeded);
}

void WeaponBehavior::MoveIntoClip(int rounds) {
    // Never takes more than the reserve holds and keeps the total: with 12 in a clip of 30 and 10
    // in reserve, 18 are wanted, 10 move, and 22 and 0 remain.
    const int moved = std::min(rounds, ammo);
    bulletsLeft += moved;
    ammo -= moved;
}

void WeaponBehavior::LoadShell() {
    // Loads one step and restarts Reload for the next. With a clip of 7 holding 5, a reserve of 10
    // and one shell per step, the first pass gives 6 and 9, the second 7 and 8, and the third
    // finds nothing needed and ends the chain.
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (bulletsNeeded < 1) {
        SetReloading(false);
        bulletsReloaded = 0;
        return;
    }
    if (ammo >= bulletsToReload) {
        const int loaded = std::min(bulletsToReload, bulletsNeeded);
        bulletsLeft += loaded;
        ammo -= loaded;
        bulletsReloaded += bulletsToReload;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }
    StartCoroutine("Reload");  // the next shell

    // bulletsNeeded is still the gap from before this step: a gap of 2 with one shell per step
    // leaves another to load, a gap of 1 does not.
    const bool more = bulletsNeeded > bulletsToReload && ammo > 0;
    AnimationState* reload = MeshState("Reload");
    if (more) {
        if (reload) reload->speed = shellRldAnimSpeed;
    } else {
        if (reload) reload->speed = 1;
        // Starts the lastReload window, in which Fire refuses and sprinting does not cancel. The
        // reloading flag is cleared after the restart above, since Reload sets it.
        reloadLastStartTime = Time::time();
        SetReloading(false);
    }
    if (SoundFxOn()) {
        const float scale = Time::timeScale();
        PlayOther(more ? reloadSnd : reloadLastSnd, Random::Range(0.95f * scale, scale));
    }
    if (reload) {
        MeshAnimation()->Rewind(reload->name());
        MeshAnimation()->CrossFade(reload->name(), kCrossFade);
    }
    PlayCameraClip("CameraReloadSingle", 1);
    reloadEndTime = Time::time();
}

// ---- Physics tick ----

void WeaponBehavior::FixedUpdate() {
    if (Time::timeScale() == 0 || Time::deltaTime() == 0) return;
    if (FPSWalkerComponent) {
        horizontal = FPSWalkerComponent->inputX;
        vertical = FPSWalkerComponent->inputY;
    }
    // Before the unarmed return, so the display is also refreshed for empty hands.
    PublishAmmo();
    if (unarmed) return;

    const float now = Time::time();
    const bool fireHeld = InputComponent && InputComponent->fireHold;
    if (!Dead()) {
        // lastReload has to be current before CancelReload reads it. CancelReload in turn comes
        // before UpdatePose, which takes up the sprint pose only when no reload is running.
        lastReload = now < reloadLastStartTime + reloadLastTime;
        CancelReload(fireHeld, now);
        UpdatePose(fireHeld, now);
        DryFireAndMode(fireHeld);
    }
    // Runs for a dead player too, using whatever canShoot was last set to.
    UpdateSprintAnimation();
}

void WeaponBehavior::PublishAmmo() {
    // Fills the main text and the second one in the list; either may be absent.
    for (AmmoText* text : {AmmoText1.get(), AmmoText2.size() > 1 ? AmmoText2[1].get() : nullptr})
        if (text) {
            text->ammoGui = bulletsLeft;
            text->ammoGui2 = ammo;
        }
}

void WeaponBehavior::CancelReload(bool fireHeld, float now) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    // Three things end a reload: sprinting with the fire button up, holding fire once a
    // shell-by-shell gun has taken two steps, and the walker hiding the weapon. With none of them,
    // this tick may start an automatic reload instead.
    const bool sprintCancel = walker && walker->sprintActive && !fireHeld && !lastReload &&
                              !walker->cancelSprint && walker->moving;
    const bool shellCancel =
        fireHeld && ReloadsPieceByPiece() && Reloading() && bulletsReloaded >= 2 * bulletsToReload;
    const bool hidden = walker && walker->hideWeapon;
    if (!sprintCancel && !shellCancel && !hidden) {
        AutoReload(now);
        return;
    }
    if (!Reloading()) return;
    StopReload();
    if (ReloadsPieceByPiece()) {
        bulletsReloaded = 0;
        AbortShellReload();
    }
    FinishCameraClips();
    // With a reloadTime of 2 s, a cancel at 1.2 s fills the clip and one at 0.8 s loads nothing.
    // The early return lets the reload sound play on. sprintReloadState keeps the credit from
    // being given again until UpdatePose clears it.
    if (!ReloadsPieceByPiece() && now - reloadStartTime > reloadTime / 2 && !sprintReloadState) {
        // Past halfway the magazine is in: the reload counts.
        MoveIntoClip(bulletsPerClip - bulletsLeft);
        sprintReloadState = true;
        return;
    }
    ClearOtherFx();
    if (!ReloadsPieceByPiece())
        if (AnimationState* reload = MeshState("Reload")) {
            // Too early to count: the sound is cut and the reload animation runs backwards at one
            // and a half times its speed.
            reload->speed = -1.5f * reloadAnimSpeed;
            MeshAnimation()->CrossFade(reload->name(), kCrossFade);
        }
}

void WeaponBehavior::AutoReload(float now) {
    // Only an empty clip reloads by itself, and only when the last shot's fireRate is over and the
    // weapon is up, drawn and not being switched.
    if (bulletsLeft > 0 || now - shootStartTime <= fireRate || !canShoot || ammo < 1 ||
        Reloading() || Switching() || now - startTime <= readyTime)
        return;
    StartCoroutine("Reload");
    if (!ReloadsPieceByPiece())
        if (AnimationState* s = MeshState("Reload")) s->speed = reloadAnimSpeed;
    if (AnimationState* s = MeshState("Ready")) s->speed = readyAnimSpeed;
}

void WeaponBehavior::UpdatePose(bool fireHeld, float now) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    enum class Pose { Sprint, Ready, NotSprinting } pose = Pose::NotSprinting;
    if (walker && walker->hideWeapon) {
        // Climbing with the gun lowered settles everything here: climbMove shifts the weapon,
        // further for melee, and no shot is possible.
        if (walker->climbing && walker->lowerGunForClimb) {
            if (IronsightsComponent) IronsightsComponent->climbMove = IsMelee() ? -1.4f : -0.4f;
            canShoot = false;
            sprintState = false;
            return;
        }
        pose = Pose::Ready;
    } else {
        if (IronsightsComponent) IronsightsComponent->climbMove = 0;
        const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
        // The weapon is carried low while sprinting or prone, unless the player is reloading,
        // crouched, aiming a gun, jumping, falling more than 0.75 or, when not prone, holding
        // fire. Forward or backward input gives the sprint pose; sideways input does so only when
        // prone.
        const bool carry = walker && (walker->sprintActive || walker->prone) && !Reloading() &&
                           !walker->crouched && !(zoomed && !IsMelee()) && !walker->cancelSprint &&
                           !(!walker->grounded && walker->jumping) &&
                           walker->fallingDistance <= 0.75f && !(fireHeld && !walker->prone);
        if (carry)
            pose = vertical != 0 || (horizontal != 0 && walker->prone) ? Pose::Sprint : Pose::Ready;
    }

    if (pose == Pose::Sprint) {
        sprintState = false;
        canShoot = false;
        return;
    }
    // Stamps recoveryTime once, on the first tick out of the sprint pose. Stamping every tick
    // would keep Fire's recovery wait from ever ending.
    if (!sprintState) {
        recoveryTime = now;
        sprintState = true;
    }
    if (pose == Pose::Ready) {
        canShoot = true;
    } else {
        // canShoot keeps its earlier value until joystickended is set, so after a sprint it stays
        // false until then.
        if (JoystickEvent::joystickended) canShoot = true;
        sprintReloadState = false;
    }
}

void WeaponBehavior::DryFireAndMode(bool fireHeld) {
    // Releasing the button arms the empty click again, so an empty weapon clicks once per press
    // instead of on every physics tick.
    if (!fireHeld) {
        cantFireState = true;
        waterFireState = false;
    } else if (cantFireState && canShoot && bulletsLeft <= 0 && ammo <= 0 &&
               SprintPoseTime() < kAimablePose) {
        PlayOther(noammoSnd, 1);
        shooting = false;
        cantFireState = false;
    }

    const bool modePressed =
        InputComponent && (InputComponent->fireModePress || InputComponent->xboxDpadUpPress);
    if (!modePressed) {
        // The mode key must come up before the next change counts; CycleFireMode clears this flag.
        fireModeState = true;
        return;
    }
    if (fireModeState && canShoot && !Reloading() && SprintPoseTime() < kAimablePose) {
        ResetBurst();
        if (fireModeSelectable) CycleFireMode();
    }
}

// Semi → auto → semi; with burstAndAuto semi → burst → auto → semi.
void WeaponBehavior::CycleFireMode() {
    const bool pellets = projectileCount > 1;
    if (semiAuto) {
        semiAuto = false;
        muzzleFlashReduction = pellets ? 2.0f : 6.5f;
        if (burstAndAuto && !burstFire) burstFire = true;
    } else {
        if (burstAndAuto && burstFire)
            burstFire = false;
        else
            semiAuto = true;
        muzzleFlashReduction = pellets ? 2.0f : 3.5f;
    }
    fireModeState = false;
    PlayOther(noammoSnd, 1);
}

void WeaponBehavior::UpdateSprintAnimation() {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    // A missing walker ends the test early, so the later terms may use it unchecked. The list is
    // wider than UpdatePose's, so the pose can end here even while canShoot is false.
    const bool leave = canShoot || !walker || walker->hideWeapon || walker->crouched ||
                       (walker->proneRisen && !AtStandingHeight(*walker)) || Reloading() ||
                       walker->cancelSprint || !walker->moving;
    AnimationState* pose = SprintPoseState();
    Animation* own = OwnAnimation();
    const float now = Time::time();
    if (leave) {
        // sprintAnimState makes each change of pose happen once, not on every tick.
        if (!sprintAnimState) return;
        // PlayerWeapons keeps this time for its lock on switching just after a pose change.
        if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = now;
        if (pose) {
            // The clip's time may have run past its end. From 3.2 the backward run would first
            // have to come down to 1, leaving the weapon low for too long. Going the other way, a
            // time below 0 is raised to 0 for the same reason.
            pose->SetNormalizedTime(std::min(pose->normalizedTime(), 1.0f));
            pose->speed = PistolOr(-4, -2);
            own->CrossFade(pose->name(), kCrossFade);
        }
        sprintAnimState = false;
        return;
    }
    if (sprintAnimState) return;
    if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = now;
    if (pose) {
        pose->SetNormalizedTime(std::max(pose->normalizedTime(), 0.0f));
        pose->speed = PistolOr(4, 2);
        own->CrossFade(pose->name(), kCrossFade);
    }
    sprintAnimState = true;
    if (Switching() && Reloading())
        if (AnimationState* reload = MeshState("Reload"))
            MeshAnimation()->CrossFade(reload->name(), kCrossFade);
}

}  // namespace strike
