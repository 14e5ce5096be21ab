#include "game/enemies/AI.h"

#include "game/player/FPSRigidBodyWalker.h"

namespace strike {

void AI::Reflect(TypeBuilder<AI>& b) {
    STRIKE_FIELDS(b, waypointgroup, playerObj, FPSWalker, controller, objectWithAnims,
                  randomSpawnChance, runSpeed, walkSpeed, walkAnimSpeed, runAnimSpeed, speedAmt,
                  pushPower, rotationSpeed, targetPlayer, shootRange, attackRange, listenRange,
                  shotDuration, shootAnimSpeed, attackRangeAmt, sneakRangeMod, shootAngle,
                  dontComeCloserRange, delayShootTime, eyeHeight, pickNextWaypointDistance, target,
                  lastSearchTime, targetDistance, pursueTarget, lastVisiblePlayerPosition, timeout,
                  heardPlayer, myTransform, doPatrol, patrolOnce, walkOnPatrol, curWayPoint,
                  firstWayPoint, searchMask, countBackwards);
}

}  // namespace strike
