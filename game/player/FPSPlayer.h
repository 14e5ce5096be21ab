#pragma once
// On the player object: the player's hit points and what follows from them — damage with its
// pain flash, sound and view kick; healing and regeneration; death and the hand-over to the
// fail panel; the optional hunger and thirst meters. Each tick it also runs the aim-zoom
// latch, the crosshair and its pickup reticle, the short use ray, bullet time and the pause,
// restart and exit requests.
//
// The player is dead below 1 hit point; from then on damage and healing are ignored.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/data/Texture.h"

namespace strike {

class FPSRigidBodyWalker;
class GameObject;
class InputControl;
class Ironsights;
class PlayerWeapons;
class RawImage;
class SmoothMouseLook;
class Transform;
class WeaponBehavior;
class WeaponEffects;
class WorldRecenter;

class FPSPlayer : public Behaviour {
    STRIKE_TYPE(FPSPlayer, Behaviour)
    static void Reflect(TypeBuilder<FPSPlayer>& b);

    // Vitals
    float hitPoints = 100;
    float maximumHitPoints = 200;  // healing cap
    bool regenerateHealth = false;
    float maxRegenHealth = 100;  // regeneration runs only below this
    float healthRegenDelay = 7;  // seconds after the last damage
    float healthRegenRate = 25;  // hit points per second
    float timeLastDamaged = 0;
    bool usePlayerHunger = false;
    bool usePlayerThirst = false;
    float hungerPoints = 0;  // higher is hungrier
    float maxHungerPoints = 100;
    float thirstPoints = 0;
    float maxThirstPoints = 100;
    float lastHungerTime = 0;
    float lastThirstTime = 0;

    // Bullet time and pause
    bool allowBulletTime = true;  // also lets a slowed time scale ease back to 1
    float bulletTimeSpeed = 0.35f;
    bool bulletTimeActive = false;
    float pausedTime = 0;  // time scale saved by the pause request

    // Pain
    float gotHitTimer = -1;  // earliest game time for the next pain sound
    Color PainColor{0.221f, 0, 0, 0.44f};
    Asset<Texture> painTexture;
    Color painFadeColor;
    float painScreenKickAmt = 0.016f;  // divisor of the view kick per point of damage

    // Aim zoom
    bool zoomed = false;
    bool zoomBtnState = true;  // not zoomed
    float zoomStopTime = 0;
    float zoomStart = -2;
    float zoomEnd = 0;
    bool zoomStartState = false;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;  // hold threshold, from the aiming mode

    // Crosshair
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    bool crosshairTextureState = false;  // showing a pickup reticle
    bool useSwapReticle = true;
    Asset<Texture> aimingReticle;
    Asset<Texture> pickupReticle;
    Asset<Texture> swapReticle;
    Asset<Texture> noPickupReticle;
    Asset<Texture> pickupTex;
    Color reticleColor = Color::white();
    Color pickupReticleColor = Color::white();

    // Use ray
    LayerMask rayMask;
    bool pickUpBtnState = true;  // the use button was up at the last physics tick
    bool restarting = false;

    // Sounds
    Asset<AudioClip> painLittle;
    Asset<AudioClip> painBig;
    Asset<AudioClip> painDrown;
    Asset<AudioClip> die;
    Asset<AudioClip> dieDrown;
    Asset<AudioClip> enterBulletTimeFx;
    Asset<AudioClip> exitBulletTimeFx;
    Asset<AudioClip> gasp;         // played by the walker on surfacing
    Asset<AudioClip> catchBreath;  // played by the walker when the stamina runs out
    Asset<AudioClip> jumpfx;       // played by the walker

    // Templates and their instances
    Ref<GameObject> levelLoadFadeObj;  // the screen fade
    Ref<GameObject> painFadeObj;       // the pain flash
    Ref<GameObject> healthGuiObj;      // two HealthText, root first
    Ref<GameObject> CrosshairGuiObj;   // a raw image element shows the reticle
    Ref<GameObject> healthGuiObjInstance;
    Ref<GameObject> CrosshairGuiObjInstance;
    Ref<GameObject> hungerGuiObjInstance;
    Ref<GameObject> thirstGuiObjInstance;
    Ref<GameObject> CrossHairObj;           // shown exactly while not zoomed
    std::vector<Ref<GameObject>> children;  // switched off on restart
    Ref<GameObject> weaponObj;              // the weapon root
    Ref<Transform> mainCamTransform;

    // Found at start: on the player object, and the inventory and weapon effects on weaponObj.
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, set by the inventory

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The only way the player loses hit points. Ignored once dead.
    void ApplyDamage(float damage);
    // Up to maximumHitPoints; ignored once dead.
    void HealPlayer(float healAmt);
    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    // Answers the "Die" message ApplyDamage sends: death sound, input stops, the red fade
    // that raises the mission-failed flag a second later.
    void Die();
    // The health-refill button: asks the bridge for a rewarded video that pays recoverhealth.
    void OnClickRecoverBtn();
    // The reward of a watched video: 100 hit points.
    void recoverhealth();
    // true: the aiming reticle in reticleColor; false: pickupTex in pickupReticleColor.
    void UpdateReticle(bool reticleType);

  private:
    struct Buttons {
        bool zoomHold = false, useHold = false, pausePress = false, bulletTimePress = false;
        bool restartHold = false, exitHold = false;
    };
    Buttons ReadButtons() const;

    void StartFade(const Color& color, float length, bool fadeIn);
    void ShowHealth();
    void FlashPain(float damage);
    void PlayPainSound(float damage, float now);
    void KickView(float damage);
    void UpdateBulletTime(bool pressed);
    void Restart();
    void UpdateZoom(const Buttons& in, float now);
    void UpdateCrosshair(float now);
    void CastUseRay(const Buttons& in, float now);

    // What the aiming component and the weapon in hand say; with neither in the rig,
    // nothing is reloading, switching or hiding the crosshair, and the player may aim.
    bool AimingReloads() const;
    bool WeaponCanZoom() const;
    bool WeaponHidesCrosshairWhenAiming() const;
    bool WeaponReloadOver(float now) const;
    bool WeaponShowsAimingCrosshair() const;
    bool WeaponBusy() const;
    const WeaponBehavior* CurrentWeapon() const;
    // The pickup reticle for a usable object: the weapon, health and ammunition pickups
    // choose their own once they exist; everything else shows pickupReticle.
    const Asset<Texture>& PickupReticleFor(const GameObject& /*usable*/) const {
        return pickupReticle;
    }

    Ref<RawImage> crosshair_;  // the crosshair display's reticle element
};

}  // namespace strike
