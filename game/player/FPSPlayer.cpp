/*
 * Runs the player's health, pain feedback, zoom, crosshair, use ray, pause, bullet time and
 * restart. Start finds the components the rest works with and creates the displays. Update handles
 * pause, time scale and healing over time; FixedUpdate runs zoom, crosshair and use ray in that
 * order, because each step reads state the one before has set, such as zoomed, zoomStopTime and
 * reticleColor. Damage and healing change hitPoints and then refresh the display. Below 1 hit
 * point the player counts as dead, and damage, healing and the meters do nothing more.
 */
#include "game/player/FPSPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidTool.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HealthText.h"
#include "game/player/HungerText.h"
#include "game/player/InputControl.h"
#include "game/player/LevelLoadFade.h"
#include "game/player/PainFade.h"
#include "game/player/PlayerAudio.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/ThirstText.h"
#include "game/player/WorldRecenter.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace strike {
namespace {
constexpr float kMissionFadeIn = 2;
constexpr float kRestartFade = 2;
constexpr float kPainFlashLength = 0.75f;
constexpr float kBulletTimeEase = 3;     // time scale per second
constexpr float kCrosshairDelay = 0.2f;  // after the zoom ends
constexpr float kSprintUseDelay = 0.4f;  // no use ray this soon after a sprint
constexpr float kUseReach = 2.1f;        // plus the player's extra height
// The largest share of the way towards the kicked rotation that one hit may turn the view.
constexpr float kMaxKick = 0.15f;

// Pairs of layers that never collide: props, enemies, the player and helper layers.
constexpr std::pair<int, int> kIgnoredLayerPairs[] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 2},
                                                      {8, 13},  {8, 12},  {8, 11}, {8, 10}, {8, 9}};

// Judged on the unrounded value with the limits included: 25 is red, while 25.4 is displayed as 25
// and is still yellow.
Color HealthColor(float hitPoints, const Color& normal) {
    if (hitPoints <= 25) return Color::red();
    if (hitPoints <= 40) return Color::yellow();
    return normal;
}

// Runs the other way from health, since high points are bad here. The limits belong to the calmer
// colour: 85 is still yellow and 65 still normal.
Color MeterColor(float points, const Color& normal) {
    if (points > 85) return Color::red();
    if (points > 65) return Color::yellow();
    return normal;
}

// Both texts of a meter display get the rounded value, in the meter's warning colour.
template <class Meter>
void ShowMeter(const Ref<GameObject>& display, float value, float Meter::*field) {
    // Without a display the points still count; they are just not shown.
    if (!display) return;
    for (Meter* text : display->GetComponentsInChildren<Meter>(true)) {
        text->*field = float(Mathf::RoundToInt(value));
        if (Text* label = text->label()) label->color = MeterColor(value, text->textColor);
    }
}

// A kick angle: 0 stays, anything else is at least 50 degrees either way.
float KickAngle(int value) {
    if (value > 0 && value < 50) return 50;
    if (value < 0 && value > -50) return -50;
    return float(value);
}
}  // namespace

void FPSPlayer::Reflect(TypeBuilder<FPSPlayer>& b) {
    STRIKE_FIELDS(b, hitPoints, maximumHitPoints, regenerateHealth, maxRegenHealth,
                  healthRegenDelay, healthRegenRate, timeLastDamaged, usePlayerHunger,
                  usePlayerThirst, hungerPoints, maxHungerPoints, thirstPoints, maxThirstPoints,
                  lastHungerTime, lastThirstTime, allowBulletTime, bulletTimeSpeed,
                  bulletTimeActive, pausedTime, gotHitTimer, PainColor, painTexture, painFadeColor,
                  painScreenKickAmt, zoomed, zoomBtnState, zoomStopTime, zoomStart, zoomEnd,
                  zoomStartState, zoomEndState, zoomDelay, crosshairEnabled, crosshairVisibleState,
                  crosshairTextureState, useSwapReticle, aimingReticle, pickupReticle, swapReticle,
                  noPickupReticle, pickupTex, reticleColor, pickupReticleColor, rayMask,
                  pickUpBtnState, restarting, painLittle, painBig, painDrown, die, dieDrown,
                  enterBulletTimeFx, exitBulletTimeFx, gasp, catchBreath, jumpfx, levelLoadFadeObj,
                  painFadeObj, healthGuiObj, CrosshairGuiObj, healthGuiObjInstance,
                  CrosshairGuiObjInstance, hungerGuiObjInstance, thirstGuiObjInstance, CrossHairObj,
                  children, weaponObj, mainCamTransform, InputComponent, FPSWalkerComponent,
                  WorldRecenterComponent, MouseLookComponent, IronsightsComponent,
                  PlayerWeaponsComponent, WeaponEffectsComponent, WeaponBehaviorComponent)
        .Method("ApplyDamage", &FPSPlayer::ApplyDamage)
        .Method("HealPlayer", &FPSPlayer::HealPlayer)
        .Method("UpdateHunger", &FPSPlayer::UpdateHunger)
        .Method("UpdateThirst", &FPSPlayer::UpdateThirst)
        .Method("Die", &FPSPlayer::Die)
        .Method("OnClickRecoverBtn", &FPSPlayer::OnClickRecoverBtn)
        .Method("recoverhealth", &FPSPlayer::recoverhealth);
}

// ---- start-up ------------------------------------------------------------------------------

void FPSPlayer::Start() {
    if (Camera* cam = Camera::main()) {
        mainCamTransform = cam->transform();
        if (Transform* rig = cam->transform()->parent())
            MouseLookComponent = rig->GetComponent<SmoothMouseLook>();
    }
    InputComponent = GetComponent<InputControl>();
    FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
    WorldRecenterComponent = GetComponent<WorldRecenter>();
    IronsightsComponent = GetComponent<Ironsights>();
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        WeaponEffectsComponent = weaponObj->GetComponent<WeaponEffects>();
    }

    // Sets the scale outright, whatever a pause or bullet time left behind.
    Time::SetTimeScale(1);
    for (const auto& [a, b] : kIgnoredLayerPairs) Physics::IgnoreLayerCollision(a, b);

    StartFade(Color::black(), kMissionFadeIn, true);
    const Quaternion rotation = transform()->rotation();
    if (healthGuiObj)
        healthGuiObjInstance = Object::Instantiate(healthGuiObj.get(), Vector3::zero(), rotation);
    if (CrosshairGuiObj) {
        CrosshairGuiObjInstance =
            Object::Instantiate(CrosshairGuiObj.get(), Vector3(0.5f, 0.5f, 0), rotation);
        if (CrosshairGuiObjInstance)
            crosshair_ = CrosshairGuiObjInstance->GetComponentInChildren<RawImage>(true);
    }

    pickupReticleColor.a = 0.5f;
    // An alpha of 0 hides the crosshair while its element stays enabled. UpdateCrosshair sets the
    // same alpha again on each physics tick.
    reticleColor.a = crosshairEnabled ? 0.25f : 0.0f;
    if (!crosshairEnabled)
        if (RawImage* c = crosshair_.get()) c->color = reticleColor;
    // The first value is published unrounded.
    if (healthGuiObjInstance)
        for (HealthText* text : healthGuiObjInstance->GetComponentsInChildren<HealthText>(true))
            text->healthGui = hitPoints;
}

// Null both without an inventory and without a current weapon. The helpers below then answer as
// for a weapon that can zoom, uses a crosshair and is not reloading, so nothing is blocked.
const WeaponBehavior* FPSPlayer::CurrentWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get()
                                  : nullptr;
}

bool FPSPlayer::AimingReloads() const {
    return IronsightsComponent && IronsightsComponent->reloading;
}

bool FPSPlayer::WeaponCanZoom() const {
    const WeaponBehavior* w = CurrentWeapon();
    return !w || w->canZoom;
}

bool FPSPlayer::WeaponHidesCrosshairWhenAiming() const {
    const WeaponBehavior* w = CurrentWeapon();
    // Melee weapons and bare hands keep their crosshair while aiming.
    return !w || (w->meleeSwingDelay == 0 && !w->unarmed);
}

bool FPSPlayer::WeaponReloadOver(float now) const {
    const WeaponBehavior* w = CurrentWeapon();
    // A weapon that loads its whole clip in one go passes at once. One that loads fewer rounds at
    // a time waits for its last load: started at 10 and lasting 0.5, it is over just after 10.5.
    return !w || w->bulletsPerClip == w->bulletsToReload ||
           w->reloadLastStartTime + w->reloadLastTime < now;
}

bool FPSPlayer::WeaponShowsAimingCrosshair() const {
    const WeaponBehavior* w = CurrentWeapon();
    return !w || w->showAimingCrosshair;
}

bool FPSPlayer::WeaponBusy() const {
    const WeaponBehavior* w = CurrentWeapon();
    return (w && w->lastReload) || (PlayerWeaponsComponent && PlayerWeaponsComponent->switching);
}

// Takes one copy of the flags per tick, so the steps of that tick agree on which buttons are down.
FPSPlayer::Buttons FPSPlayer::ReadButtons() const {
    Buttons in;
    if (!InputComponent) return in;
    in.zoomHold = InputComponent->zoomHold;
    in.useHold = InputComponent->useHold;
    in.pausePress = InputComponent->pausePress;
    in.bulletTimePress = InputComponent->bulletTimePress;
    in.restartHold = InputComponent->restartHold;
    in.exitHold = InputComponent->exitHold;
    return in;
}

void FPSPlayer::StartFade(const Color& color, float length, bool fadeIn) {
    // Without the prefab there is no fade, and the caller is not told.
    if (!levelLoadFadeObj) return;
    GameObject* fade = Object::Instantiate(levelLoadFadeObj.get());
    if (!fade) return;
    fade->tag = "fadein";
    if (auto* f = fade->GetComponent<LevelLoadFade>()) f->FadeAndLoadLevel(color, length, fadeIn);
}

// ---- frame tick ------------------------------------------------------------------------

void FPSPlayer::UpdateBulletTime(bool pressed) {
    AudioSource* source = GetComponent<AudioSource>();
    if (pressed) {
        bulletTimeActive = !bulletTimeActive;
        if (source) {
            source->clip = bulletTimeActive ? enterBulletTimeFx : exitBulletTimeFx;
            source->volume = 1;
            if (SoundFxOn() && source->clip) source->Play();
        }
    }
    const float scale = Time::timeScale();
    // Ties the pitch of this object's sound to the time scale, so sounds deepen as time slows.
    if (source) source->pitch = scale;
    if (scale <= 0) return;  // paused: left alone
    // The scale moves by at most this much in a frame: 0.06 for a deltaTime of 0.02. With bullet
    // time off, a scale within 0.05 of 1 is set to exactly 1, and any lower one is pulled back
    // towards 1, so a slow-down set elsewhere does not last while allowBulletTime is on.
    const float step = kBulletTimeEase * Time::deltaTime();
    if (bulletTimeActive)
        Time::SetTimeScale(Mathf::MoveTowards(scale, bulletTimeSpeed, step));
    else if (1 - Mathf::Abs(scale) > 0.05f)
        Time::SetTimeScale(Mathf::MoveTowards(scale, 1, step));
    else
        Time::SetTimeScale(1);
}

void FPSPlayer::Update() {
    const Buttons in = ReadButtons();
    if (in.pausePress) {
        if (Time::timeScale() > 0) {
            // Kept so that resuming returns to the scale in force before, which may be a slowed
            // one: 0.4 goes to 0 and back to 0.4.
            pausedTime = Time::timeScale();
            Time::SetTimeScale(0);
        } else {
            Time::SetTimeScale(pausedTime);
        }
    }
    if (allowBulletTime) UpdateBulletTime(in.bulletTimePress);
    // zoomDelay follows the aiming component's mode once it is in the rig; until then the
    // scene's value stands.
    if (regenerateHealth && hitPoints < maxRegenHealth &&
        timeLastDamaged + healthRegenDelay < Time::time())
        HealPlayer(healthRegenRate * Time::deltaTime());
}

// ---- physics tick ----------------------------------------------------------------------

void FPSPlayer::Restart() {
    Time::SetTimeScale(1);
    StartFade(Color::black(), kRestartFade, false);
    restarting = true;
    for (const Ref<GameObject>& child : children) {
        if (!child) continue;
        // Switches off the behaviours on the listed children and everything below them; the
        // objects themselves stay active.
        for (Behaviour* b : child->GetComponentsInChildren<Behaviour>(true)) b->SetEnabled(false);
    }
}

void FPSPlayer::UpdateZoom(const Buttons& in, float now) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool proneMove = walker && walker->proneMove;
    // Losing any of these conditions counts as letting go of the button. When it returns with the
    // button still down, that counts as a new press.
    const bool allowed = in.zoomHold && WeaponCanZoom() && !AimingReloads() && !proneMove &&
                         !(walker && walker->hideWeapon);
    // Separates a tap from a hold. At time scale 0.5 a zoomDelay of 0.2 becomes 0.1, so the limit
    // shrinks with slowed time.
    const float threshold = zoomDelay * Time::timeScale();
    // The two latches let each edge run once. With a limit of 0.2, pressing at 5.0 zooms in.
    // Letting go at 5.1 is a tap and leaves the zoom on until the next press, while letting go at
    // 5.6 was a hold and ends it.
    if (allowed && !zoomStartState) {
        zoomStart = now;
        zoomStartState = true;
        zoomEndState = false;
        // zoomEnd is still the end of the previous press, so the difference is zero or negative
        // and a limit above 0 lets each new press toggle.
        if (zoomEnd - zoomStart < threshold) zoomed = !zoomed;
    } else if (!allowed && !zoomEndState) {
        zoomEnd = now;
        zoomEndState = true;
        zoomStartState = false;
        if (zoomEnd - zoomStart > threshold) {
            zoomed = false;
            if (CrossHairObj) CrossHairObj->SetActive(true);
        }
    }
    // Crawling ends the zoom even if a tap had left it on, and resets the latches so that the next
    // allowed press starts afresh.
    if (proneMove) {
        zoomStartState = false;
        zoomEndState = true;
        zoomed = false;
    }
    // Notes the moment the zoom ended, once per zoom. UpdateCrosshair counts its delay from there.
    if (zoomed) {
        zoomBtnState = false;
    } else if (!zoomBtnState) {
        zoomStopTime = now;
        zoomBtnState = true;
    }
}

void FPSPlayer::UpdateCrosshair(float now) {
    RawImage* element = crosshair_.get();
    // crosshairVisibleState makes each change happen once. After a zoom that stopped at 5.0 the
    // crosshair is back just after 5.2, provided the reload is over too.
    if (AimingReloads() || zoomed) {
        if (WeaponHidesCrosshairWhenAiming() && crosshairVisibleState) {
            if (element) element->SetEnabled(false);
            crosshairVisibleState = false;
        }
    } else if (WeaponReloadOver(now) && !crosshairVisibleState &&
               zoomStopTime + kCrosshairDelay < now) {
        if (element) element->SetEnabled(true);
        crosshairVisibleState = true;
    }
    reticleColor.a = crosshairEnabled && WeaponShowsAimingCrosshair() ? 0.25f : 0.0f;
    if (element) element->color = reticleColor;
}

void FPSPlayer::CastUseRay(const Buttons& in, float now) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    // Grounds for not looking for anything to use. Without a walker the sprint stop counts as 0,
    // so the ray waits until time has passed 0.4.
    const bool skipped = AimingReloads() || WeaponBusy() || (walker && walker->holdingObject) ||
                         (walker && walker->canRun && walker->inputY != 0) ||
                         now <= (walker ? walker->sprintStopTime : 0.0f) + kSprintUseDelay ||
                         !mainCamTransform;
    RaycastHit hit;
    const float reach = (walker ? walker->playerHeightMod : 0.0f) + kUseReach;
    // The order matters: `skipped` covers a missing camera, so mainCamTransform is not touched
    // then, and `hit` is read only after the ray has struck something.
    const bool usable = !skipped &&
                        Physics::Raycast(mainCamTransform->position(), mainCamTransform->forward(),
                                         hit, reach, rayMask) &&
                        hit.collider->CompareTag("Usable");
    if (!usable) {
        // True while the pickup reticle is up, so the aiming one is put back once and not on each
        // tick.
        if (crosshairTextureState) UpdateReticle(true);
        return;
    }
    // True only if use was not held on the previous tick, so one press acts once. Both messages
    // are sent because the target may answer to either, and neither needs a receiver.
    if (pickUpBtnState && in.useHold) {
        GameObject* target = hit.collider->gameObject();
        target->SendMessageUpwards("PickUpItem", {}, SendMessageOptions::DontRequireReceiver);
        target->SendMessageUpwards("ActivateObject", {}, SendMessageOptions::DontRequireReceiver);
        // Cleared at once, so no reticle is looked up for an object that has just been acted on.
        pickUpBtnState = false;
        if (FPSWalkerComponent) FPSWalkerComponent->cancelSprint = true;
    }
    if (pickUpBtnState) pickupTex = PickupReticleFor(*hit.collider->gameObject());
    UpdateReticle(false);
}

void FPSPlayer::FixedUpdate() {
    const float now = Time::time();
    const Buttons in = ReadButtons();
    // Goes by the zoom of the previous tick, as UpdateZoom runs further down.
    if (CrossHairObj) CrossHairObj->SetActive(!zoomed);
    if (in.exitHold) Application::Quit();
    // One restart per request, however long the button is held.
    if (in.restartHold && !restarting) Restart();
    UpdateZoom(in, now);
    UpdateCrosshair(now);
    CastUseRay(in, now);
    // Must come last: CastUseRay has to see whether use was up on the tick before. Set any
    // earlier, it would be false whenever the button is down, and nothing could be used.
    pickUpBtnState = !in.useHold;
}

// True puts up the aiming reticle, false the pickup one. The state is recorded even without an
// element, since CastUseRay goes by it.
void FPSPlayer::UpdateReticle(bool reticleType) {
    RawImage* element = crosshair_.get();
    if (reticleType) {
        if (element) {
            element->texture = aimingReticle;
            element->color = reticleColor;
        }
        crosshairTextureState = false;
    } else {
        if (element) {
            element->texture = pickupTex;
            element->color = pickupReticleColor;
        }
        crosshairTextureState = true;
    }
}

// ---- damage and healing ----------------------------------------------------------------

void FPSPlayer::ShowHealth() {
    if (!healthGuiObjInstance) return;
    const float shown = float(Mathf::RoundToInt(hitPoints));
    for (HealthText* text : healthGuiObjInstance->GetComponentsInChildren<HealthText>(true)) {
        text->healthGui = shown;
        if (Text* label = text->label()) label->color = HealthColor(hitPoints, text->textColor);
    }
}

void FPSPlayer::FlashPain(float damage) {
    if (!painFadeObj) return;
    GameObject* flash = Object::Instantiate(painFadeObj.get());
    PainFade* fade = flash ? flash->GetComponent<PainFade>() : nullptr;
    if (!fade) return;
    painFadeColor = PainColor;
    // The flash gets stronger with the hit: a damage of 2 gives an alpha of 0.4, and 5 gives 1.
    painFadeColor.a = damage / 5;
    fade->FadeIn(painFadeColor, painTexture, kPainFlashLength);
}

void FPSPlayer::PlayPainSound(float damage, float now) {
    // Spaces the pain sounds 0.5 to 0.75 seconds apart, so rapid hits do not pile up.
    if (now <= gotHitTimer) return;
    // Holding the breath takes precedence. Otherwise the big clip goes with more than 30 damage or
    // fewer than 40 hit points left after this hit, and both clips must be set for either to play.
    Asset<AudioClip> clip;
    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath)
        clip = painDrown;
    else if (painBig && painLittle)
        clip = damage > 30 || hitPoints < 40 ? painBig : painLittle;
    if (!clip) return;  // nothing to play: the timer stays as it was
    if (SoundFxOn() && mainCamTransform) PlayClipAt(clip, mainCamTransform->position());
    gotHitTimer = now + Random::Range(0.5f, 0.75f);
}

void FPSPlayer::KickView(float damage) {
    if (!mainCamTransform) return;
    const float pitch = KickAngle(Random::Range(-99, 101));
    const float yaw = KickAngle(Random::Range(-99, 101));
    const Quaternion target =
        Quaternion::Euler(mainCamTransform->localEulerAngles() - Vector3(pitch, yaw, 0));
    // Says how far to turn towards the target, not by how many degrees. With painScreenKickAmt at
    // 10, a damage of 10 gives 0.1, or about 0.03 while zoomed, and a damage of 50 gives 0.5,
    // which is cut to 0.15.
    float amount = damage / (painScreenKickAmt * 10);
    if (zoomed) amount /= 3;
    amount = Mathf::Clamp(amount, 0.0f, kMaxKick);
    mainCamTransform->SetLocalRotation(
        Quaternion::Slerp(mainCamTransform->localRotation(), target, amount));
}

void FPSPlayer::ApplyDamage(float damage) {
    if (hitPoints < 1) return;
    const float now = Time::time();
    timeLastDamaged = now;
    // Comes before the feedback calls, because the display colour and the choice of pain sound
    // read the new value. The time stamp above restarts the wait for healing over time.
    hitPoints -= damage;
    ShowHealth();
    FlashPain(damage);
    PlayPainSound(damage, now);
    KickView(damage);
    // A later hit returns at the top while hitPoints is below 1, so death is sent once.
    if (hitPoints < 1) gameObject()->SendMessage("Die");
}

void FPSPlayer::HealPlayer(float healAmt) {
    if (hitPoints < 1) return;
    // Capped at the overall maximum. The lower limit for healing over time is checked in Update
    // alone, so its last step may end slightly above maxRegenHealth.
    hitPoints = Mathf::Min(hitPoints + healAmt, maximumHitPoints);
    ShowHealth();
}

void FPSPlayer::OnClickRecoverBtn() {
    // The click itself heals nothing; the heal sits in the callback handed over here.
    AndroidTool::single().CallAdEvent(AndroidToolEnum::hqtfppljgcqzk,
                                      AdCallBack(*this, [this] { recoverhealth(); }));
}

void FPSPlayer::recoverhealth() {
    // Goes through HealPlayer, so its checks hold here too: a dead player stays dead, and the
    // result is capped.
    HealPlayer(100);
}

void FPSPlayer::Die() {
    // With the flag off, UpdateBulletTime eases the time scale back to 1 where bullet time is
    // allowed.
    bulletTimeActive = false;
    const bool drowning = FPSWalkerComponent && FPSWalkerComponent->drowning;
    if (SoundFxOn() && mainCamTransform)
        PlayClipAt(drowning ? dieDrown : die, mainCamTransform->position());
    if (FPSWalkerComponent) {
        // Drops the last movement input, which would otherwise still stand in the walker after
        // death.
        FPSWalkerComponent->inputX = FPSWalkerComponent->inputY = 0;
        FPSWalkerComponent->cancelSprint = true;
    }
    StartFade(Color::red(), 0, false);
}

// ---- meters ----------------------------------------------------------------------------

void FPSPlayer::UpdateHunger(float hungerAmt) {
    if (hitPoints < 1) return;
    // More points mean hungrier, so a negative amount feeds the player. With a maximum of 100, 95
    // plus 10 stops at 100.
    hungerPoints = Mathf::Min(hungerPoints + hungerAmt, maxHungerPoints);
    ShowMeter(hungerGuiObjInstance, hungerPoints, &HungerText::hungerGui);
    lastHungerTime = Time::time();
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    if (hitPoints < 1) return;
    // Works as the hunger meter does, with its own points, maximum and time stamp.
    thirstPoints = Mathf::Min(thirstPoints + thirstAmt, maxThirstPoints);
    ShowMeter(thirstGuiObjInstance, thirstPoints, &ThirstText::thirstGui);
    lastThirstTime = Time::time();
}

}  // namespace strike
