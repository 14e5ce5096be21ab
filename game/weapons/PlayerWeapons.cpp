/*
 * Manages the player's weapon slots: which are carried, which one is in hand, and how one is
 * swapped, dropped and saved. Start loads the shop gun's ammo and selects a first weapon; after
 * that Update turns input into a slot number for the SelectWeapon coroutine, which sets
 * currentWeapon. That coroutine lowers the old weapon, swaps the active object and passes the new
 * one to the aiming, player and camera components. Carrying is only a flag on the slot's
 * WeaponBehavior, so a dropped weapon's object stays in its slot. After such a flag changes,
 * totalWeapons is stale until UpdateTotalWeapons runs.
 */
#include "game/weapons/PlayerWeapons.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/PrefKeys.h"
#include "game/menus/carSelection.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerAudio.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerLookup.h"
#include "game/weapons/ShopGuns.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {
constexpr float kLevelSettleTime = 2;  // no switch sound, wait or lowering before this
constexpr float kSwitchLowerWait = 0.2f;
// Far shorter than a frame, so the sprint pose snaps into place instead of blending.
constexpr float kSprintCrossFade = 0.00025f;
constexpr float kCameraCrossFade = 0.35f;
constexpr float kDropTorque = 7;

bool LevelSettled() {
    return Time::timeSinceLevelLoad() > kLevelSettleTime;
}
}  // namespace

void PlayerWeapons::Reflect(TypeBuilder<PlayerWeapons>& b) {
    STRIKE_FIELDS(b, InputComponent, FPSWalkerComponent, FPSPlayerComponent,
                  CurrentWeaponBehaviorComponent, IronsightsComponent, CameraKickComponent,
                  firstWeapon, backupWeapon, maxWeapons, totalWeapons, currentWeapon, weaponOrder,
                  playerObj, ammoGuiObj, ammoGuiObjInstance, myTransform, mainCamTransform,
                  waterMuzzleFlashColor, switchTime, sprintSwitchTime, switching, sprintSwitching,
                  dropWeapon, deadDropped, changesnd, audioPaused, aSources)
        .Method("DropWeapon", &Self::DropWeapon)
        .Method("UpdateTotalWeapons", &Self::UpdateTotalWeapons)
        .Method("UpdateAmmo", &Self::UpdateAmmo)
        .Method("InnerAddAmmo", &Self::InnerAddAmmo);
}

// Gives null for a slot out of range, an empty slot or an object without a WeaponBehavior, so
// callers test the result instead of the index.
WeaponBehavior* PlayerWeapons::WeaponAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    const Ref<GameObject>& weapon = weaponOrder[static_cast<std::size_t>(slot)];
    return weapon ? weapon->GetComponent<WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::Carried(int slot) const {
    const WeaponBehavior* w = WeaponAt(slot);
    return w && w->haveWeapon;
}

void PlayerWeapons::SetCarried(int slot, bool carried) {
    if (WeaponBehavior* w = WeaponAt(slot)) w->haveWeapon = carried;
}

// Without a cached transform the main camera is looked up on each call and not stored; the result
// can still be null.
Transform* PlayerWeapons::CameraTransform() const {
    if (mainCamTransform) return mainCamTransform.get();
    Camera* cam = Camera::main();
    return cam ? cam->transform() : nullptr;
}

void PlayerWeapons::Start() {
    if (weaponOrder.size() != 24)
        Log::Error("PlayerWeapons on '" + gameObject()->name + "' needs 24 weapon slots, has " +
                   std::to_string(weaponOrder.size()));
    // Seeding comes first because it may replace firstWeapon, which CacheParts reads for the
    // weapon in hand and the selection below tests. CacheParts in turn must precede the selection,
    // which uses the player's components.
    SeedShopGun();
    CacheParts();
    for (int slot = 0; slot <= lastSlot(); ++slot)
        if (WeaponBehavior* w = WeaponAt(slot)) w->weaponNumber = slot;
    StartSelectWeapon(Carried(firstWeapon) ? firstWeapon : 0);
    // The backup weapon can't be dropped by key and doesn't count towards totalWeapons. Both flags
    // must be set before the count below, or dropping the last other weapon would not fall back to
    // the backup.
    if (WeaponBehavior* backup = WeaponAt(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();
}

void PlayerWeapons::SeedShopGun() {
    // Despite its name, carIndex picks the shop gun here and also numbers its saved ammo;
    // UpdateAmmo and InnerAddAmmo use the same index.
    const int n = carSelection::carIndex;
    const std::optional<ShopGun> gun = ShopGunAt(n);
    if (gun) {
        firstWeapon = gun->slot;
        if (WeaponBehavior* w = WeaponAt(gun->slot)) {
            // The reserve subtracts a clip of 7 for every gun: a gun never used in a mission
            // starts with 33 in reserve beside its own starting clip.
            w->ammo =
                ReadPref(keys::magazine(n)) - ReadPref(keys::currentmagazine.WithDefault(n, 7));
            w->bulletsLeft = ReadPref(keys::currentmagazine.WithDefault(n, gun->startingClip));
        }
    }
    // Without a shop gun the scene's first weapon stays carried in its place.
    const int shopSlot = gun ? gun->slot : firstWeapon;
    // Slots 1, 2 and the shop slot keep the carried flag set in the scene; nothing here turns one
    // on. If the shop slot's flag is off, Start selects slot 0 instead.
    for (int slot = 0; slot <= lastSlot(); ++slot)
        if (slot != 1 && slot != 2 && slot != shopSlot) SetCarried(slot, false);
}

void PlayerWeapons::CacheParts() {
    myTransform = transform();
    if (Camera* cam = Camera::main()) {
        mainCamTransform = cam->transform();
        CameraKickComponent = cam->GetComponent<CameraKick>();
    }
    if (!playerObj) playerObj = PlayerFromCamera();
    if (playerObj) {
        InputComponent = playerObj->GetComponent<InputControl>();
        FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
        IronsightsComponent = playerObj->GetComponent<Ironsights>();
    }
    CurrentWeaponBehaviorComponent = WeaponAt(firstWeapon);
    // Inactive children are included, so sources on hidden weapons are found too.
    // PauseAudioWithTime and DropWeapon use element 1, so the order of the sources under this
    // object matters.
    aSources.clear();
    for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true))
        aSources.emplace_back(s);
    if (ammoGuiObj)
        ammoGuiObjInstance =
            Object::Instantiate(ammoGuiObj.get(), Vector3::zero(), transform()->rotation());
}

void PlayerWeapons::Update() {
    // Input is checked against the lock flags left by the previous frame; they are then recomputed
    // from the two start times.
    if (InputAllowed()) HandleInput();
    const float now = Time::time();
    switching = now < switchTime + kSwitchLock;
    sprintSwitching = now < sprintSwitchTime + kSprintSwitchLock;
    PauseAudioWithTime();
}

// A weapon that is firing blocks input, except when the player is dead, so that the drop on death
// still goes through with the trigger held. The other conditions hold for the dead too: dying
// during a sprinting jump delays the drop until landing or the end of the sprint.
bool PlayerWeapons::InputAllowed() const {
    if (Time::timeSinceLevelLoad() <= kLevelSettleTime || switching || sprintSwitching)
        return false;
    if (FPSWalkerComponent) {
        const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
        if (!walker.grounded && walker.sprintActive) return false;
        if (walker.holdingObject) return false;
    }
    const bool dead = FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1;
    const WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
    return !(inHand && inHand->shooting && !dead);
}

void PlayerWeapons::HandleInput() {
    if (!InputComponent) return;
    const InputControl& in = *InputComponent;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    if ((in.dropPress || in.xboxDpadDownPress) && currentWeapon != 0 && !sprinting &&
        CurrentWeaponBehaviorComponent && CurrentWeaponBehaviorComponent->droppable &&
        !CurrentWeaponBehaviorComponent->dropWillDupe)
        DropWeapon(currentWeapon);

    // Runs once per death, guarded by deadDropped. The flag is set before DropWeapon because that
    // method reads it to choose the weaker throw and to end on slot 0. DropWeapon doesn't test
    // droppable, so even the backup weapon is thrown.
    if (FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1 && !deadDropped) {
        if (WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get()) {
            inHand->droppable = true;
            if (inHand->muzzleFlash)
                if (auto* flash = inHand->muzzleFlash->gameObject()->GetComponent<Renderer>())
                    flash->SetEnabled(false);
        }
        deadDropped = true;
        DropWeapon(currentWeapon);
    }

    // A drop made above leaves dropWeapon set, so with counted weapons remaining the next one is
    // selected in this same pass. A press for the previous weapon takes precedence.
    if (in.mouseWheel < 0 || in.selectPrevPress || in.xboxDpadLeftPress)
        SelectPrevious();
    else if (in.mouseWheel > 0 || in.selectNextPress || in.xboxDpadRightPress ||
             (dropWeapon && totalWeapons != 0))
        SelectNext();

    SelectDirect();
}

// With slots 1 and 5 carried and 1 in hand, the first loop finds nothing at 0 and the second comes
// down from the last slot to 5. With no other weapon carried, nothing happens.
void PlayerWeapons::SelectPrevious() {
    for (int slot = currentWeapon - 1; slot >= 0; --slot)
        if (Carried(slot)) return StartSelectWeapon(slot);
    // Wrapped past slot 0: go on from the last slot down.
    for (int slot = lastSlot(); slot > currentWeapon; --slot)
        if (Carried(slot)) return StartSelectWeapon(slot);
}

void PlayerWeapons::SelectNext() {
    // After a drop the backup is passed over, since this path is taken only while a counted weapon
    // is left. The test against currentWeapon keeps the wrapped scan from choosing the weapon
    // already in hand.
    auto qualifies = [this](int slot) {
        return Carried(slot) && slot != currentWeapon && !(dropWeapon && slot == backupWeapon);
    };
    for (int slot = currentWeapon + 1; slot <= lastSlot(); ++slot)
        if (qualifies(slot)) return StartSelectWeapon(slot);
    // Wrapped past the last slot: one scan from the start, the last slot left out.
    for (int slot = 0; slot < lastSlot(); ++slot)
        if (qualifies(slot)) return StartSelectWeapon(slot);
}

void PlayerWeapons::SelectDirect() {
    const InputControl& in = *InputComponent;
    const bool keys[] = {in.selectWeap1Press, in.selectWeap2Press, in.selectWeap3Press,
                         in.selectWeap4Press, in.selectWeap5Press, in.selectWeap6Press,
                         in.selectWeap7Press, in.selectWeap8Press, in.selectWeap9Press};
    int chosen = -1;
    // Holstering wins over the number keys, and the lowest pressed number wins among those. Key k
    // means slot k, and a slot that isn't carried is still passed on, to be refused by
    // SelectWeapon.
    if (in.holsterPress) {
        chosen = 0;
    } else {
        for (int k = 1; k <= 9 && chosen < 0; ++k)
            if (keys[k - 1] && k <= lastSlot()) chosen = k;
    }
    if (chosen >= 0 && chosen != currentWeapon) StartSelectWeapon(chosen);
}

void PlayerWeapons::PauseAudioWithTime() {
    if (aSources.size() < 2 || !aSources[1]) return;
    AudioSource& source = *aSources[1];
    // Resumes only what this method paused itself: audioPaused is set just when the source was
    // playing as time stopped.
    if (Time::timeScale() > 0 && audioPaused) {
        source.UnPause();
        audioPaused = false;
    } else if (Time::timeScale() == 0 && source.isPlaying()) {
        source.Pause();
        audioPaused = true;
    }
}

void PlayerWeapons::LateUpdate() {
    if (Transform* cam = CameraTransform()) transform()->SetPosition(cam->position());
}

void PlayerWeapons::StartSelectWeapon(int index) {
    StartCoroutine(SelectWeapon(index), "SelectWeapon");
}

void PlayerWeapons::PlayCameraSwitch() const {
    Camera* cam = Camera::main();
    Animation* anim = cam ? cam->GetComponent<Animation>() : nullptr;
    if (!anim || !anim->State("CameraSwitch")) return;
    // Rewound first, so that a second switch soon after the first starts the clip from its
    // beginning.
    anim->Rewind("CameraSwitch");
    anim->CrossFade("CameraSwitch", kCameraCrossFade);
}

Routine PlayerWeapons::SelectWeapon(int index) {
    // Cleared even when the request is refused below; otherwise HandleInput would ask for the next
    // weapon again every frame.
    dropWeapon = false;
    if ((!Carried(index) && index != 0) || (FPSWalkerComponent && FPSWalkerComponent->hideWeapon))
        co_return;
    // Slot 0 may be selected without being carried. Clearing its flag when leaving it makes the
    // previous and next scans skip it, while holstering still reaches it by number.
    if (index != 0) SetCarried(0, false);
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;

    WeaponBehavior* outgoing = WeaponAt(currentWeapon);
    // Read before the shared flag is cleared below, because a piece-by-piece reload needs its own
    // abort besides the stopped coroutine.
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    if (outgoing && reloading && outgoing->ReloadsPieceByPiece()) outgoing->AbortShellReload();
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    if (outgoing) outgoing->StopCoroutine("Reload");

    switchTime = Time::time() - Time::deltaTime();
    // Taken once, before the wait, so the sound, the lowering and the later raise agree even if
    // the level settles meanwhile. The selection made by Start normally comes too early for any of
    // them.
    const bool settled = LevelSettled();
    if (settled) {
        if (SoundFxOn())
            if (Transform* cam = CameraTransform()) PlayClipAt(changesnd, cam->position());
        PlayCameraSwitch();
    }

    const bool carried =
        FPSWalkerComponent && (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove);
    if (outgoing)
        if (AnimationState* pose = outgoing->SprintPoseState()) {
            if (carried) {
                pose->SetNormalizedTime(1);
            } else {
                pose->SetNormalizedTime(0);
                pose->speed = 1.5f;
                outgoing->OwnAnimation()->CrossFade(pose->name(), kSprintCrossFade);
            }
        }

    if (settled) {
        // The target is set first and the wait then gives the old weapon 0.2 seconds to sink
        // before it is hidden. Weapons with a melee swing delay go down three times as far, -1.2
        // against -0.4.
        if (IronsightsComponent)
            IronsightsComponent->switchMove =
                outgoing && outgoing->meleeSwingDelay != 0 ? -1.2f : -0.4f;
        co_await WaitForSeconds(kSwitchLowerWait);
    }

    // There is no wait inside this loop, so the new weapon's activation and the hiding of the
    // others happen within one frame.
    for (int slot = 0; slot <= lastSlot(); ++slot) {
        GameObject* object = weaponOrder[static_cast<std::size_t>(slot)].get();
        if (!object) continue;
        WeaponBehavior* weapon = object->GetComponent<WeaponBehavior>();
        if (slot == index) {
            object->SetActive(true);
            currentWeapon = index;
            // The weapon comes in low; the aiming component raises it.
            Transform* t = object->transform();
            const Vector3 local = t->localPosition();
            t->SetLocalPosition(local + Vector3(0, local.y - 0.3f, 0));
            if (settled && IronsightsComponent) IronsightsComponent->switchMove = 0;
            if (weapon)
                if (AnimationState* pose = weapon->SprintPoseState()) {
                    if (FPSWalkerComponent &&
                        (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove)) {
                        pose->SetNormalizedTime(1);
                        pose->speed = 1.5f;
                    } else {
                        // Played backwards: a weapon hidden by this loop was left at the end of
                        // its sprint pose, so it comes in from there and returns to the pose's
                        // start.
                        pose->speed = -1.5f;
                    }
                    weapon->OwnAnimation()->CrossFade(pose->name(), kSprintCrossFade);
                }
            HandOver(index);
        } else {
            if (myTransform) object->transform()->SetPosition(myTransform->position());
            if (weapon) {
                if (AnimationState* pose = weapon->SprintPoseState()) pose->SetNormalizedTime(1);
                weapon->sprintState = true;
            }
            object->SetActive(false);
        }
    }
}

// Repoints each component that keeps its own reference to the weapon in hand, so a new holder of
// such a reference belongs here. The slot must hold an object, which the caller has checked; the
// WeaponBehavior may be null and is passed on as such.
void PlayerWeapons::HandOver(int index) {
    GameObject* object = weaponOrder[static_cast<std::size_t>(index)].get();
    WeaponBehavior* weapon = WeaponAt(index);
    if (IronsightsComponent) {
        IronsightsComponent->gun = object->transform();
        IronsightsComponent->gunObj = object;
        IronsightsComponent->WeaponBehaviorComponent = weapon;
    }
    if (FPSPlayerComponent) FPSPlayerComponent->WeaponBehaviorComponent = weapon;
    if (CameraKickComponent) CameraKickComponent->gun = object;
    CurrentWeaponBehaviorComponent = weapon;
}

// Clears the flag, recounts, throws the pickup and then settles what comes next. With the backup
// in slot 1 and a gun in slot 4, dropping 4 leaves a count of 0 and selects 1; with slot 6 carried
// too the count is 1, and HandleInput moves on to 6 through dropWeapon.
void PlayerWeapons::DropWeapon(int weapon) {
    SetCarried(weapon, false);
    if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();

    const float forward = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0.0f;
    float strength;
    if (deadDropped)
        strength = forward > 0 ? 4.0f : 2.0f;
    else
        strength = forward > 0 ? 8.0f : forward < 0 ? 2.0f : 4.0f;

    if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
    UpdateTotalWeapons();

    if (const WeaponBehavior* dropped = WeaponAt(weapon)) ThrowDrop(*dropped, strength);

    if (deadDropped) return StartSelectWeapon(0);
    if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
    const bool alive = FPSPlayerComponent && FPSPlayerComponent->hitPoints > 1;
    StartSelectWeapon(Carried(backupWeapon) && alive ? backupWeapon : 0);
}

// Throws along the player's facing, so the camera's pitch doesn't steer it; the camera's forward
// serves only without a player. Being an impulse, a strength of 8 gives a body of mass 2 a speed
// of 4. The two spins pick their signs independently. A weapon without a drop object just leaves
// the inventory.
void PlayerWeapons::ThrowDrop(const WeaponBehavior& weapon, float strength) const {
    Transform* cam = CameraTransform();
    if (!weapon.weaponDropObj || !cam) return;
    const Vector3 playerForward = playerObj ? playerObj->transform()->forward() : cam->forward();
    const Vector3 at = cam->position() + playerForward * 0.25f - Vector3::up() * 0.25f;
    GameObject* drop = Object::Instantiate(weapon.weaponDropObj.get(), at, cam->rotation());
    Rigidbody* body = drop ? drop->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->AddForce(playerForward * strength, ForceMode::Impulse);
    auto spin = [] { return Random::value() < 0.5f ? -kDropTorque : kDropTorque; };
    body->AddTorque(drop->transform()->up() * spin(), ForceMode::Impulse);
    body->AddTorque(drop->transform()->right() * spin(), ForceMode::Impulse);
}

void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (int slot = 1; slot <= lastSlot(); ++slot)
        if (const WeaponBehavior* w = WeaponAt(slot); w && w->haveWeapon && w->addsToTotalWeaps)
            ++totalWeapons;
}

// Stores the total and the loaded part, which SeedShopGun splits again: 26 in reserve and 5 loaded
// are written as 31 and 5, and read back as 31 - 5 = 26 and 5.
void PlayerWeapons::UpdateAmmo() {
    const int n = carSelection::carIndex;
    const std::optional<ShopGun> gun = ShopGunAt(n);
    const WeaponBehavior* w = gun ? WeaponAt(gun->slot) : nullptr;
    if (!w) return;
    WritePref(keys::magazine(n), w->ammo + w->bulletsLeft);
    WritePref(keys::currentmagazine(n), w->bulletsLeft);
}

void PlayerWeapons::InnerAddAmmo() {
    const std::optional<ShopGun> gun = ShopGunAt(carSelection::carIndex);
    WeaponBehavior* w = gun ? WeaponAt(gun->slot) : nullptr;
    if (!w) return;
    // Raises the reserve in memory only; it reaches the saved values when UpdateAmmo next runs.
    w->ammo += 15;
    Log::Info(std::to_string(w->ammo));
}

}  // namespace strike
