#pragma once
// The enemy soldier's brain: patrol, sight, hearing, chase and attack. Its data model is
// complete so templates can configure it; the behaviour is added with the soldier's patrol.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/core/GameLayers.h"
#include "game/enemies/AutoWayPoint.h"

namespace strike {

class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class AI : public Behaviour {
    STRIKE_TYPE(AI, Behaviour)
    static void Reflect(TypeBuilder<AI>& b);

    Ref<GameObject> waypointgroup;
    Ref<GameObject> playerObj;
    // The player's components, found when the soldier is enabled. The weapon ones are
    // registered with the weapons' own classes.
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<CharacterController> controller;
    Ref<Transform> objectWithAnims;
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float speedAmt = 1.0f;
    float pushPower = 5.0f;
    float rotationSpeed = 5.0f;
    bool targetPlayer = true;
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    float attackRangeAmt = 30.0f;
    float sneakRangeMod = 0.4f;
    float shootAngle = 23.0f;
    float dontComeCloserRange = 5.0f;
    float delayShootTime = 0.35f;
    float eyeHeight = 0.4f;
    float pickNextWaypointDistance = 2.0f;
    Ref<Transform> target;
    float lastSearchTime = 0;
    float targetDistance = 0;
    bool pursueTarget = false;
    Vector3 lastVisiblePlayerPosition;
    float timeout = 3.0f;
    bool heardPlayer = false;
    Ref<Transform> myTransform;
    bool doPatrol = true;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    Ref<AutoWayPoint> curWayPoint;
    Ref<AutoWayPoint> firstWayPoint;
    LayerMask searchMask = LayerMask::Of(layers::kSightBlock, layers::kHeadAndProps);
    bool countBackwards = false;
};

}  // namespace strike
