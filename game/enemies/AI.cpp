/*
 * Runs a soldier through coroutines: a base sequence, patrol or watch, looks for the target and
 * awaits the attack, so it stands still until the attack ends. The base sequences space their
 * sight tests by the shared lastSearchTime, while the attack tests on each pass. CanSeeTarget also
 * leaves behind the stance's range and whether it saw the lean point, which the attack reads next.
 * MoveTowards moves at speedAmt, so callers set that first. OnEnable fills in the transform,
 * controller, player and mask before it starts a sequence.
 */
#include "game/enemies/AI.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {

constexpr float kArrivedDistance = 0.5f;    // MoveTowards stops this close, units
constexpr float kFacingDistance = 0.1f;     // RotateTowards does nothing this close
constexpr float kTurnOnTheSpot = 10.0f;     // RotateTowards turns this much faster
constexpr float kEyeAboveOrigin = 1.0f;     // the sight line starts eyeHeight + this up
constexpr float kSightDrop = 0.25f;         // the last seen point sits this far below the target
constexpr float kLeanShown = 0.1f;          // a lean beyond this shows the lean point
constexpr float kProneRangeFactor = 0.75f;  // on top of sneakRangeMod
constexpr float kExtraShotPause = 0.75f;    // random pause after a shot, on top of shotDuration
constexpr float kHeardRangeFactor = 6.0f;   // attackRange after hearing a shot
constexpr float kPushSteepest = -0.3f;      // bumps heading down more steeply push nothing

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// The yaw of `q`, upright.
Quaternion YawOnly(const Quaternion& q) {
    return Quaternion::Euler(0, q.eulerAngles().y, 0);
}

}  // namespace

void AI::Reflect(TypeBuilder<AI>& b) {
    STRIKE_FIELDS(b, waypointgroup, playerObj, FPSWalker, PlayerWeaponsComponent,
                  WeaponBehaviorComponent, controller, objectWithAnims, randomSpawnChance, runSpeed,
                  walkSpeed, walkAnimSpeed, runAnimSpeed, speedAmt, pushPower, rotationSpeed,
                  targetPlayer, shootRange, attackRange, listenRange, shotDuration, shootAnimSpeed,
                  attackRangeAmt, sneakRangeMod, shootAngle, dontComeCloserRange, delayShootTime,
                  eyeHeight, pickNextWaypointDistance, target, lastSearchTime, targetDistance,
                  pursueTarget, lastVisiblePlayerPosition, timeout, heardPlayer, myTransform,
                  doPatrol, patrolOnce, walkOnPatrol, curWayPoint, firstWayPoint, searchMask,
                  countBackwards)
        .Sequence("Patrol", &AI::Patrol)
        .Sequence("StandWatch", &AI::StandWatch)
        .Sequence("AttackPlayer", &AI::AttackPlayer)
        .Sequence("Shoot", &AI::Shoot)
        .Method("DestroyWaypoint", &AI::DestroyWaypoint);
}

void AI::OnEnable() {
    if (firstWayPoint) {
        Transform* route = firstWayPoint->transform()->parent();
        waypointgroup = route ? route->gameObject() : nullptr;
    }
    myTransform = transform();
    timeout = kSearchTime;
    // A soldier that loses this draw never existed for the mission.
    if (Random::value() > randomSpawnChance) {
        // The return keeps a soldier that is being removed from starting a sequence. With a chance
        // of 0.3, a draw of 0.5 ends here.
        Object::Destroy(gameObject());
        return;
    }
    searchMask = LayerMask::Of(layers::kSightBlock, layers::kHeadAndProps);
    SetUpAnimation();
    FindPlayer();
    attackRangeAmt = attackRange;
    CrossFade("idle");
    // Needs the playerObj that FindPlayer supplies. A target set beforehand wins; with
    // targetPlayer off an empty target stays empty and sight is not tested.
    if (!target && playerObj && targetPlayer) target = playerObj->transform();
    if (doPatrol) {
        curWayPoint = firstWayPoint;
        StartCoroutine(Patrol(), "Patrol");
    } else {
        StartCoroutine(StandWatch(), "StandWatch");
    }
    if (!targetPlayer) gameObject()->layer = layers::kProps;
}

void AI::SetUpAnimation() {
    if (!objectWithAnims) objectWithAnims = transform();
    animation_ = objectWithAnims->GetComponent<Animation>();
    if (!animation_) return;
    Animation& anim = *animation_;
    anim.SetWrapMode(WrapMode::Loop);
    if (AnimationState* s = anim.State("shoot")) {
        s->wrapMode = WrapMode::Once;
        s->speed = shootAnimSpeed;
    }
    // Locomotion sits below "shoot", so a shot plays over whatever the legs are doing.
    for (const char* clip : {"idle", "walk", "run"})
        if (AnimationState* s = anim.State(clip)) s->layer = -1;
    if (AnimationState* s = anim.State("walk")) s->speed = walkAnimSpeed;
    if (AnimationState* s = anim.State("run")) s->speed = runAnimSpeed;
    anim.Stop();
}

void AI::FindPlayer() {
    controller = GetComponent<CharacterController>();
    // Without a camera rig the configured references stay.
    Camera* cam = Camera::main();
    CameraKick* kick = cam ? cam->GetComponent<CameraKick>() : nullptr;
    if (!kick) return;
    playerObj = kick->playerObj;
    if (kick->weaponObj)
        PlayerWeaponsComponent = kick->weaponObj->GetComponentInChildren<PlayerWeapons>();
    if (playerObj) FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
}

void AI::CrossFade(const char* clip) {
    if (animation_) animation_->CrossFade(clip, kCrossFade);
}

bool AI::PlayerCrouched() const {
    return FPSWalker && FPSWalker->crouched;
}

bool AI::PlayerProne() const {
    return FPSWalker && FPSWalker->prone;
}

float AI::PlayerLean() const {
    return FPSWalker ? FPSWalker->leanAmt : 0.0f;
}

Transform* AI::PlayerLeanPoint() const {
    return FPSWalker && FPSWalker->leanObj ? FPSWalker->leanObj->transform() : nullptr;
}

bool AI::HearsPlayerShot() {
    WeaponBehaviorComponent =
        PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent : nullptr;
    return WeaponBehaviorComponent && WeaponBehaviorComponent->shooting &&
           !WeaponBehaviorComponent->silentShots;
}

// Sets the range for the stance, listens, checks the distance, then casts the sight line. With
// attackRange 30 the range is 30 standing, 30 × 0.4 = 12 crouched and 12 × 0.75 = 9 prone. Even a
// call that returns false can change heardPlayer and attackRange.
bool AI::CanSeeTarget() {
    if (PlayerCrouched())
        attackRangeAmt = attackRange * sneakRangeMod;
    else if (PlayerProne())
        attackRangeAmt = attackRange * sneakRangeMod * kProneRangeFactor;
    else
        attackRangeAmt = attackRange;
    if (!target) return false;
    const Vector3 targetPosition = target->position();
    targetDistance = Vector3::Distance(myTransform->position(), targetPosition);
    // The widened range counts from the next test on.
    if (!heardPlayer && targetDistance < listenRange && HearsPlayerShot()) {
        // The flag lets hearing widen the range only once: 30 becomes 180, which is still cut to
        // 72 for a crouched player.
        heardPlayer = true;
        attackRange *= kHeardRangeFactor;
    }
    if (targetDistance > attackRangeAmt) return false;

    const Vector3 eye = myTransform->position() + myTransform->up() * (eyeHeight + kEyeAboveOrigin);
    // Linecast is true when something blocks the line. The lean point is tried first, so a player
    // leaning out of cover is seen even if the body is hidden, and pursueTarget then tells
    // AttackPlayer to go for that point.
    Transform* leanPoint = PlayerLeanPoint();
    if (leanPoint && std::fabs(PlayerLean()) > kLeanShown &&
        !Physics::Linecast(eye, leanPoint->position(), searchMask)) {
        pursueTarget = true;
        return true;
    }
    if (Physics::Linecast(eye, targetPosition, searchMask)) return false;
    pursueTarget = false;
    return true;
}

// Sight is tested only on the ground; in the air the controller is moved downwards instead.
// Without a controller the soldier counts as not grounded and does not look for the target.
Routine AI::StandWatch() {
    while (true) {
        CrossFade("idle");
        const float now = Time::time();
        const bool grounded = controller && controller->isGrounded();
        if (grounded && lastSearchTime + kSightTestInterval < now) {
            lastSearchTime = now;
            if (target && CanSeeTarget()) {
                co_await AttackPlayer();
                co_await WaitForFixedUpdate();
                continue;
            }
        }
        if (controller && !grounded) controller->SimpleMove(-myTransform->up());
        co_await WaitForFixedUpdate();
    }
}

// Each exit starts StandWatch before it returns, so a soldier whose patrol ends still has a
// sequence running.
Routine AI::Patrol() {
    if (!curWayPoint) {
        StartCoroutine(StandWatch(), "StandWatch");
        co_return;
    }
    while (true) {
        // A route shared with a soldier that died is gone with him.
        if (!curWayPoint) {
            StartCoroutine(StandWatch(), "StandWatch");
            co_return;
        }
        const Vector3 waypointPosition = curWayPoint->transform()->position();
        // This distance includes height, while MoveTowards halts at 0.5 units measured flat. Keep
        // pickNextWaypointDistance well above 0.5 and above the height gap to the node, or the
        // soldier can halt before the node counts as reached.
        const float d = Vector3::Distance(myTransform->position(), waypointPosition);
        // The connection count stands for the route's length only if the node sees the whole
        // route. Number 3 connected to just 2, 3 and 4 would be taken for the end.
        const bool lastNode =
            curWayPoint->waypointNumber == static_cast<int>(curWayPoint->connected.size());
        if (lastNode && patrolOnce) {
            if (d < pickNextWaypointDistance) {
                StartCoroutine(StandWatch(), "StandWatch");
                co_return;
            }
        } else if (d < pickNextWaypointDistance) {
            curWayPoint = PickNextWaypoint(curWayPoint.get());
        }

        if (controller && controller->isGrounded()) {
            const float now = Time::time();
            if (target && lastSearchTime + kSightTestInterval < now) {
                lastSearchTime = now;
                if (CanSeeTarget()) co_await AttackPlayer();
            }
        } else if (controller) {
            controller->SimpleMove(-myTransform->up());
        }
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        MoveTowards(waypointPosition);
        co_await WaitForFixedUpdate();
    }
}

// Each pass acts on a visible target, searches while timeout lasts, or returns to the patrol or
// watch that awaits it. Every sighting within range refills timeout, so a search begins with the
// full 3 seconds.
Routine AI::AttackPlayer() {
    while (true) {
        if (!target) {
            speedAmt = walkSpeed;
            co_return;
        }
        if (CanSeeTarget()) {
            Transform* leanPoint = PlayerLeanPoint();
            const Vector3 seen =
                pursueTarget && leanPoint ? leanPoint->position() : target->position();
            lastVisiblePlayerPosition = seen - Vector3(0, kSightDrop, 0);
            const float d = Vector3::Distance(myTransform->position(), target->position());
            if (d > attackRangeAmt) {
                speedAmt = walkSpeed;
                co_return;
            }
            speedAmt = runSpeed;
            timeout = kSearchTime;
            if (d > dontComeCloserRange)
                MoveTowards(lastVisiblePlayerPosition);
            else
                RotateTowards(lastVisiblePlayerPosition);
            // Height is left out, so the angle measures only the turn still needed. With the
            // default ranges he shoots at 12 units and 10 degrees off, but at 20 units he just
            // runs closer. The loop waits for Shoot, so he neither turns nor looks meanwhile.
            const Vector3 toTarget = Flat(lastVisiblePlayerPosition - myTransform->position());
            const float angle = Vector3::Angle(myTransform->forward(), toTarget);
            if (d < shootRange && angle < shootAngle) co_await Shoot();
            co_await NextFrame();
        } else if (timeout > 0) {
            speedAmt = runSpeed;
            co_await SearchPlayer(lastVisiblePlayerPosition);
            // This second test can succeed where the first failed: a shot heard during the first
            // has widened attackRange, and only a fresh call works out its range from the new
            // value.
            co_await NextFrame();
        } else if (CanSeeTarget()) {
            co_await NextFrame();
        } else {
            speedAmt = walkSpeed;
            co_return;
        }
    }
}

// Makes one step per call and leaves the repetition to AttackPlayer. The order of the conditions
// matters: a target in view stops the evaluation before MoveTowards, so no step is taken towards
// the old position.
Routine AI::SearchPlayer(Vector3 position) {
    // A soldier that arrives with time left stands there and keeps looking.
    if (timeout > 0 && !CanSeeTarget() && !MoveTowards(position)) timeout -= Time::deltaTime();
    co_return;
}

Routine AI::Shoot() {
    CrossFade("shoot");
    speedAmt = 0;
    SetSpeed(0);
    co_await WaitForSeconds(delayShootTime);
    gameObject()->BroadcastMessage("Fire", {}, SendMessageOptions::DontRequireReceiver);
    AnimationState* clip = animation_ ? animation_->State("shoot") : nullptr;
    const float clipLength = clip ? clip->length() : 0.0f;
    // The delay has already passed, so it is taken off. A 1-second clip with a delay of 0.35 and
    // shotDuration 0 leaves 0.65 seconds plus a random 0 to 0.75.
    co_await WaitForSeconds(clipLength - delayShootTime +
                            Random::Range(shotDuration, shotDuration + kExtraShotPause));
}

bool AI::MoveTowards(const Vector3& position) {
    const Vector3 direction = Flat(position - myTransform->position());
    if (direction.magnitude() < kArrivedDistance) {
        SetSpeed(0);
        return true;
    }
    const Quaternion facing = Quaternion::LookRotation(direction);
    myTransform->SetRotation(YawOnly(
        Quaternion::Slerp(myTransform->rotation(), facing, rotationSpeed * Time::deltaTime())));
    // Slower while still facing away.
    const Vector3 forward = myTransform->forward();
    // The dot product is the cosine of the angle still to turn: 60 degrees off gives half speed,
    // and 90 or more gives 0, so he turns on the spot first.
    const float f = Mathf::Clamp01(Vector3::Dot(forward, direction.normalized()));
    if (controller) controller->SimpleMove(forward * speedAmt * f);
    SetSpeed(speedAmt * f);
    return false;
}

void AI::RotateTowards(const Vector3& position) {
    SetSpeed(0);
    const Vector3 direction = Flat(position - myTransform->position());
    if (direction.magnitude() < kFacingDistance) return;
    const Quaternion facing = Quaternion::LookRotation(direction);
    // In a frame of 0.01 seconds the factor is 5 × 0.01 × 10 = 0.5, half of the remaining turn.
    myTransform->SetRotation(YawOnly(Quaternion::Slerp(
        myTransform->rotation(), facing, rotationSpeed * Time::deltaTime() * kTurnOnTheSpot)));
}

void AI::SetSpeed(float speed) {
    if (speed > walkSpeed)
        CrossFade("run");
    else if (speed > 0)
        CrossFade("walk");
    else
        CrossFade("idle");
}

// Walks the route back and forth by number. On a route of 5, node 5 leads to 4 and sets
// countBackwards; node 1 leads to 2 and clears it. The direction flips only once the wanted
// neighbour is found, so a failed search leaves the state as it was.
AutoWayPoint* AI::PickNextWaypoint(AutoWayPoint* current) {
    const int c = current->waypointNumber;
    const int m = static_cast<int>(current->connected.size());
    int wanted = 0;
    bool turnsAround = false;
    if (countBackwards) {
        wanted = c != 1 ? c - 1 : 2;
        turnsAround = c == 1;
    } else {
        wanted = c == m ? c - 1 : c + 1;
        turnsAround = c == m;
    }
    for (auto it = current->connected.rbegin(); it != current->connected.rend(); ++it) {
        AutoWayPoint* candidate = it->get();
        if (!candidate || candidate->waypointNumber != wanted) continue;
        if (turnsAround) countBackwards = !countBackwards;
        return candidate;
    }
    return current;  // nowhere to go: it stays at its node
}

// Removes the parent and with it all the nodes, so other soldiers on this route drop to StandWatch
// at their next patrol tick.
void AI::DestroyWaypoint() {
    if (firstWayPoint && waypointgroup) Object::Destroy(waypointgroup.get());
}

void AI::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic() || hit.gameObject->layer == layers::kPlayer) return;
    if (hit.moveDirection.y < kPushSteepest) return;
    // Replaces the body's velocity instead of adding to it, so repeated contacts do not build up
    // speed; any vertical motion is cancelled too.
    body->SetVelocity(Flat(hit.moveDirection) * pushPower);
}

}  // namespace strike
