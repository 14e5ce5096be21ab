#pragma once
// One weapon object under the weapon root; only the one in hand is active. Turns the fire and
// reload buttons into shots and reloads: fire rate and fire modes (automatic, semi-automatic,
// burst), hit-scan rays from the camera along the weapon's forward axis, impact force and
// damage, the clip and reserve counters and their display, the weapon's animations and
// sounds, the sprint pose, and melee weapons that swing instead of shooting.
//
// Frame tick: flash fade, reload and fire buttons, bursts, the weapon's angles. Physics tick:
// the display, reload cancel and automatic reload, the sprint pose and the fire-mode button.
// Two kinds of reload: a whole magazine (bulletsToReload = bulletsPerClip) or shell by shell.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"

namespace strike {

class AmmoText;
class Animation;
class AnimationState;
class AudioSource;
class CapsuleCollider;
class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class InputControl;
class Ironsights;
class ParticleSystem;
class PlayerWeapons;
class SmoothMouseLook;
class Transform;
class WeaponEffects;
struct RaycastHit;

class WeaponBehavior : public Behaviour {
    STRIKE_TYPE(WeaponBehavior, Behaviour)
    static void Reflect(TypeBuilder<WeaponBehavior>& b);

    Ref<GameObject> playerObj;      // the camera kick's player when not set
    Ref<GameObject> weaponObj;      // the weapon root, this object's parent
    Ref<GameObject> weaponDropObj;  // template thrown when the weapon is dropped
    Ref<GameObject> weaponMesh;     // carries "Fire…", "Reload…", "Ready…", "Neutral", swings
    bool haveWeapon = false;        // carried
    int weaponNumber = 0;           // slot, set by the inventory

    // Rounds
    int ammo = 150;  // reserve outside the clip
    int bulletsPerClip = 30;
    int bulletsToReload = 50;  // per reload step; below bulletsPerClip: shell by shell
    int maxAmmo = 999;
    int damage = 10;  // per ray that hits
    int force = 200;  // impact force per ray
    float range = 100;
    float fireRate = 0.097f;  // seconds between shots at least
    int projectileCount = 1;  // rays per shot

    // Fire modes
    bool fireModeSelectable = false;
    bool fireModeState = false;  // the mode button was let go since the last change
    bool semiAuto = false;
    bool burstFire = false;
    bool burstAndAuto = false;  // the mode cycle includes the burst
    int burstShots = 3;
    bool burstState = false;  // a burst runs
    int burstShotsFired = 0;
    bool burstHold = false;    // the press that started the burst is still held
    bool silentShots = false;  // enemies don't hear the shots
    bool fireableUnderwater = true;
    bool waterFireState = false;
    bool unarmed = false;       // empty hands: nothing happens
    float meleeSwingDelay = 0;  // 0 firearm; else seconds from the swing to the hit test
    bool swingSide = false;     // the next swing is the right-hand one
    float shootStartTime = -1;  // time of the last shot

    // Display
    Ref<GameObject> ammoGuiObj;
    Ref<AmmoText> AmmoText1;
    std::vector<Ref<AmmoText>> AmmoText2;

    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<SmoothMouseLook> MouseLookComponent;

    bool showAimingCrosshair = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    bool dropWillDupe = false;

    // Where the aiming component holds the weapon, in the weapon root's space (units).
    float weaponUnzoomXPosition = -0.02f;
    float weaponUnzoomYPosition = 0.0127f;
    float weaponUnzoomZPosition = 0;
    float weaponZoomXPosition = -0.07f;
    float weaponZoomYPosition = 0.032f;
    float weaponZoomZPosition = 0;
    float weaponSprintXPosition = 0.075f;
    float weaponSprintYPosition = 0.0075f;
    float weaponSprintZPosition = 0;
    bool canZoom = true;                // forced off for melee weapons and empty hands
    float zoomFOV = 55;                 // degrees while aimed
    float kickBackAmtZoom = -0.0175f;   // how far a shot pushes the weapon back, aimed
    float kickBackAmtUnzoom = -0.025f;  // and from the hip
    float swayAmountUnzoomed = 1;
    float swayAmountZoomed = 1;
    bool PistolSprintAnim = false;  // pistol pose and timings
    float sprintBobAmountX = 1;
    float sprintBobAmountY = 1;
    float walkBobAmountX = 1;
    float walkBobAmountY = 1;
    float proneBobAmountX = 1;
    float proneBobAmountY = 1;
    Vector3 gunAnglesTarget;  // local Euler degrees
    Vector3 gunAngles;
    Vector3 gunAngleVel;

    // State
    bool canShoot = true;   // off in the sprint pose, while climbing, after death
    bool shooting = false;  // a shot within the last 0.4 s
    bool sprintAnimState = false;
    bool sprintState = false;  // the weapon is up
    float recoveryTime = 0;    // when the weapon came up from the sprint pose
    float horizontal = 0;
    float vertical = 0;
    float fireAnimSpeed = 1;
    LayerMask bulletMask;  // layers shots hit
    LayerMask liquidMask;  // bulletMask without the under-water layer
    int bulletsNeeded = 0;
    int bulletsLeft = 0;  // in the clip
    int bulletsReloaded = 0;
    float reloadTime = 1.75f;  // a magazine, or one shell
    float reloadStartTime = 0;
    bool sprintReloadState = false;
    float reloadEndTime = 0;  // time of the last shell
    float reloadAnimSpeed = 1.15f;
    float shellRldAnimSpeed = 0.7f;
    float readyAnimSpeed = 1;
    float readyTime = 0.6f;  // no firing this long after being readied
    float recoveryTimeAmt = 0.4f;
    float startTime = 0;  // when the weapon was readied
    float reloadLastTime = 1.2f;
    float reloadLastStartTime = 0;
    bool lastReload = false;
    bool cantFireState = false;  // the fire button was up: the next dry press clicks

    Ref<Transform> muzzleFlash;         // a quad whose renderer has a "_TintColor"
    float muzzleFlashReduction = 6.5f;  // alpha lost per second
    Color muzzleFlashColor{1, 1, 1, 0};
    Ref<GameObject> muzzleLightObj;
    Ref<ParticleSystem> shellEjection;  // one particle per shot, when set

    std::vector<Ref<AudioSource>> aSources;
    Ref<AudioSource> firefx;   // the weapon root's source 0
    Ref<AudioSource> otherfx;  // the weapon root's source 1
    Asset<AudioClip> fireSnd;
    Asset<AudioClip> reloadSnd;
    Asset<AudioClip> reloadLastSnd;
    Asset<AudioClip> noammoSnd;  // empty click, also the fire-mode click
    Asset<AudioClip> readySnd;
    Ref<CapsuleCollider> capsule;  // the player's; sizes the melee sweep

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // Tries one shot; fire rate, reload, sprint and ready rules decide.
    void Fire();
    Routine FireOneShot();
    Routine Reload();
    void HitObject(const RaycastHit& hit, const Vector3& direction);
    // The weapon's forward axis; shots have no random spread.
    Vector3 SprayDirection() const;
    void MuzzFlash();

    bool ReloadsPieceByPiece() const { return bulletsToReload != bulletsPerClip; }
    bool IsMelee() const { return meleeSwingDelay > 0; }
    // Ends a shell-by-shell reload at the rest pose, when the mesh has one.
    void AbortShellReload();
    // The weapon object's own animation and its sprint pose ("PistolSprinting" or
    // "RifleSprinting"); null when missing.
    Animation* OwnAnimation() const;
    AnimationState* SprintPoseState() const;

  private:
    void FindParts();
    Animation* MeshAnimation() const;
    // The last state of the mesh whose name starts with `prefix`.
    AnimationState* MeshState(std::string_view prefix) const;
    float SprintPoseTime() const;
    bool Reloading() const;
    void SetReloading(bool on) const;
    void StopReload();
    void ClearOtherFx();
    void PlayOther(const Asset<AudioClip>& clip, float pitch);
    void ResetBurst();
    void SetMeshSpeeds();
    bool Dead() const;
    bool Switching() const;
    float PistolOr(float pistol, float rifle) const { return PistolSprintAnim ? pistol : rifle; }
    void PlayCameraClip(const char* clip, float speed) const;
    void FinishCameraClips() const;

    void FadeFlash(float dt);
    void ReadFireButton(bool fireHeld);
    void RunBurst(bool fireHeld);
    bool CanFireNow(float now) const;
    void PublishAmmo();
    void CancelReload(bool fireHeld, float now);
    void AutoReload(float now);
    void UpdatePose(bool fireHeld, float now);
    void DryFireAndMode(bool fireHeld);
    void CycleFireMode();
    void UpdateSprintAnimation();
    void CastShot(const Vector3& origin, const Vector3& direction);
    void SwingMelee(const Vector3& origin, const Vector3& direction);
    void LoadShell();
    void MoveIntoClip(int rounds);

    Ref<WeaponEffects> effects_;
};

}  // namespace strike
