#pragma once
// The enemy soldier's brain. Timed sequences patrol a waypoint route (every physics tick) or
// stand watch; a sight test at most every 0.75 s, which also listens for unsilenced player
// shots, starts the attack: chasing, turning and shooting every frame while the player is
// visible, then running to where the player was last seen until the search time runs out.
// The player is reached through the main camera's CameraKick when the soldier is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"
#include "game/core/GameLayers.h"

namespace strike {

class Animation;
class AutoWayPoint;
class CharacterController;
class FPSRigidBodyWalker;
class GameObject;
class PlayerWeapons;
class Transform;
class WeaponBehavior;

class AI : public Behaviour {
    STRIKE_TYPE(AI, Behaviour)
    static void Reflect(TypeBuilder<AI>& b);

    static constexpr float kSightTestInterval = 0.75f;  // seconds between patrol sight tests
    static constexpr float kSearchTime = 3.0f;          // seconds of search after losing sight
    static constexpr float kCrossFade = 0.3f;           // seconds of every clip change

    Ref<GameObject> waypointgroup;  // the route, parent of firstWayPoint
    Ref<GameObject> playerObj;
    // The player's components, found when the soldier is enabled.
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;  // refreshed by the hearing test
    Ref<CharacterController> controller;
    Ref<Transform> objectWithAnims;  // owner of the "idle", "walk", "run", "shoot" clips
    float randomSpawnChance = 1.0f;  // probability that a spawned soldier stays
    float runSpeed = 6.0f;           // units per second while chasing
    float walkSpeed = 1.0f;          // units per second on patrol; the walk/run clip threshold
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float speedAmt = 1.0f;   // commanded speed
    float pushPower = 5.0f;  // speed given to loose bodies walked into
    float rotationSpeed = 5.0f;
    bool targetPlayer = true;
    float shootRange = 15.0f;
    float attackRange = 30.0f;  // base detection range: ×6 on hearing a shot, ×3 per hit taken
    float listenRange = 30.0f;
    float shotDuration = 0.0f;  // least extra pause after a shot, seconds
    float shootAnimSpeed = 1.0f;
    float attackRangeAmt = 30.0f;  // detection range for the player's stance, per sight test
    float sneakRangeMod = 0.4f;    // range factor for a crouched player (×0.75 more prone)
    float shootAngle = 23.0f;      // degrees off the facing within which it shoots
    float dontComeCloserRange = 5.0f;
    float delayShootTime = 0.35f;  // seconds from the "shoot" clip's start to the shot
    float eyeHeight = 0.4f;
    float pickNextWaypointDistance = 2.0f;
    Ref<Transform> target;
    float lastSearchTime = 0;
    float targetDistance = 0;
    bool pursueTarget = false;  // the last sighting was of the player's lean point
    Vector3 lastVisiblePlayerPosition;
    float timeout = kSearchTime;
    bool heardPlayer = false;
    Ref<Transform> myTransform;
    bool doPatrol = true;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    Ref<AutoWayPoint> curWayPoint;
    Ref<AutoWayPoint> firstWayPoint;
    LayerMask searchMask = LayerMask::Of(layers::kSightBlock, layers::kHeadAndProps);
    bool countBackwards = false;

    // Set-up when the soldier is enabled; starts Patrol or StandWatch.
    void OnEnable() override;
    // Pushes loose bodies the mover walks into.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    Routine Patrol();
    Routine StandWatch();
    Routine AttackPlayer();
    Routine SearchPlayer(Vector3 position);
    Routine Shoot();

    // Sight and hearing: true when the target is within the stance's range and in view.
    bool CanSeeTarget();
    // Turns towards `position` and walks at speedAmt; true once there (within 0.5 units).
    bool MoveTowards(const Vector3& position);
    void RotateTowards(const Vector3& position);
    // Picks the locomotion clip for a speed.
    void SetSpeed(float speed);
    AutoWayPoint* PickNextWaypoint(AutoWayPoint* current);
    // At death: the route goes with the soldier.
    void DestroyWaypoint();

  private:
    void FindPlayer();
    void SetUpAnimation();
    void CrossFade(const char* clip);
    // The posture and lean of the player, standing and upright when there is none.
    bool PlayerCrouched() const;
    bool PlayerProne() const;
    float PlayerLean() const;
    Transform* PlayerLeanPoint() const;
    // Whether the player's weapon in hand is firing shots that can be heard.
    bool HearsPlayerShot();

    Ref<Animation> animation_;
};

}  // namespace strike
