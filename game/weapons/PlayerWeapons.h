#pragma once
// On the weapon root, which parents every weapon the player can hold and follows the main
// camera each late tick: the player's weapon inventory. It owns the 24 weapon slots
// (weaponOrder), decides which are carried and which one is in hand, switches and drops
// weapons, and turns the ammunition bought in the shop into the shop gun's counters at the
// start of a mission (and back into the store through UpdateAmmo).
//
// Slots: 0 empty hands, 1 the backup sidearm, 2 whatever the scene gives it (the knife),
// 3 .. 23 the twenty shop guns (8 holds none).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace strike {

class AudioSource;
class CameraKick;
class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class InputControl;
class Ironsights;
class Transform;
class WeaponBehavior;

class PlayerWeapons : public Behaviour {
    STRIKE_TYPE(PlayerWeapons, Behaviour)
    static void Reflect(TypeBuilder<PlayerWeapons>& b);

    static constexpr float kSwitchLock = 0.87f;        // seconds after a switch began
    static constexpr float kSprintSwitchLock = 0.44f;  // seconds after a sprint pose change

    // Found when the inventory first runs.
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;  // the weapon in hand
    Ref<Ironsights> IronsightsComponent;
    Ref<CameraKick> CameraKickComponent;

    int firstWeapon = 0;  // slot in hand at the start; the shop gun's slot replaces it
    int backupWeapon = 1;
    int maxWeapons = 10;  // carrying limit, read by weapon pickups
    int totalWeapons = 0;
    int currentWeapon = 0;
    std::vector<Ref<GameObject>> weaponOrder;  // 24 weapon objects, one per slot
    Ref<GameObject> playerObj;                 // the camera kick's player when not set
    Ref<GameObject> ammoGuiObj;                // ammunition display template
    Ref<GameObject> ammoGuiObjInstance;
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    Color waterMuzzleFlashColor{0.6f, 0.8f, 1.0f, 1.0f};
    float switchTime = 0;        // when the last switch began
    float sprintSwitchTime = 0;  // when the last sprint pose change began (set by the weapon)
    bool switching = false;
    bool sprintSwitching = false;
    bool dropWeapon = false;  // a weapon was just dropped; the next carried one is chosen
    bool deadDropped = false;
    Asset<AudioClip> changesnd;
    bool audioPaused = false;
    // The weapon root's sources: 0 plays the shots, 1 reloads, clicks and the ready sound.
    std::vector<Ref<AudioSource>> aSources;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Puts slot `index` in hand; a slot that is not carried (other than 0) is ignored, and so
    // is any selection while the walker hides the weapon. Waits 0.2 s after the first two
    // seconds of a level. Started by name ("SelectWeapon").
    Routine SelectWeapon(int index);
    void StartSelectWeapon(int index);
    // Throws slot `weapon` out of the inventory and picks what comes next.
    void DropWeapon(int weapon);
    // Counts the carried weapons of slots 1 .. 23 that count towards the limit.
    void UpdateTotalWeapons();
    // Stores the shop gun's rounds: "magazine" + N = reserve + clip, "currentmagazine" + N =
    // clip. Called when the mission is left through next level, restart or the win panel.
    void UpdateAmmo();
    // A magazine bought in the mission: 15 more reserve rounds for the shop gun, past its
    // reserve limit.
    void InnerAddAmmo();

    // The component of slot `slot`, or null for a slot outside the list or without one.
    WeaponBehavior* WeaponAt(int slot) const;

  private:
    bool Carried(int slot) const;
    void SetCarried(int slot, bool carried);
    int lastSlot() const { return static_cast<int>(weaponOrder.size()) - 1; }
    void SeedShopGun();
    void CacheParts();
    void HandleInput();
    bool InputAllowed() const;
    void SelectPrevious();
    void SelectNext();
    void SelectDirect();
    void PauseAudioWithTime();
    void ThrowDrop(const WeaponBehavior& weapon, float strength) const;
    Transform* CameraTransform() const;
    void PlayCameraSwitch() const;
    void HandOver(int index);
};

}  // namespace strike
