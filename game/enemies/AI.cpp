#include "game/enemies/AI.h"

namespace strike {

void AI::Reflect(TypeBuilder<AI>& b) {
    b.Field("waypointgroup", &AI::waypointgroup)
        .Field("playerObj", &AI::playerObj)
        .Field("controller", &AI::controller)
        .Field("objectWithAnims", &AI::objectWithAnims)
        .Field("randomSpawnChance", &AI::randomSpawnChance)
        .Field("runSpeed", &AI::runSpeed)
        .Field("walkSpeed", &AI::walkSpeed)
        .Field("walkAnimSpeed", &AI::walkAnimSpeed)
        .Field("runAnimSpeed", &AI::runAnimSpeed)
        .Field("speedAmt", &AI::speedAmt)
        .Field("pushPower", &AI::pushPower)
        .Field("rotationSpeed", &AI::rotationSpeed)
        .Field("targetPlayer", &AI::targetPlayer)
        .Field("shootRange", &AI::shootRange)
        .Field("attackRange", &AI::attackRange)
        .Field("listenRange", &AI::listenRange)
        .Field("shotDuration", &AI::shotDuration)
        .Field("shootAnimSpeed", &AI::shootAnimSpeed)
        .Field("attackRangeAmt", &AI::attackRangeAmt)
        .Field("sneakRangeMod", &AI::sneakRangeMod)
        .Field("shootAngle", &AI::shootAngle)
        .Field("dontComeCloserRange", &AI::dontComeCloserRange)
        .Field("delayShootTime", &AI::delayShootTime)
        .Field("eyeHeight", &AI::eyeHeight)
        .Field("pickNextWaypointDistance", &AI::pickNextWaypointDistance)
        .Field("target", &AI::target)
        .Field("lastSearchTime", &AI::lastSearchTime)
        .Field("targetDistance", &AI::targetDistance)
        .Field("pursueTarget", &AI::pursueTarget)
        .Field("lastVisiblePlayerPosition", &AI::lastVisiblePlayerPosition)
        .Field("timeout", &AI::timeout)
        .Field("heardPlayer", &AI::heardPlayer)
        .Field("myTransform", &AI::myTransform)
        .Field("doPatrol", &AI::doPatrol)
        .Field("patrolOnce", &AI::patrolOnce)
        .Field("walkOnPatrol", &AI::walkOnPatrol)
        .Field("curWayPoint", &AI::curWayPoint)
        .Field("firstWayPoint", &AI::firstWayPoint)
        .Field("searchMask", &AI::searchMask)
        .Field("countBackwards", &AI::countBackwards);
}

}  // namespace strike
