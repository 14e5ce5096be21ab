#include "game/enemies/AutoWayPoint.h"

namespace strike {

void AutoWayPoint::Reflect(TypeBuilder<AutoWayPoint>& b) {
    b.Field("connected", &AutoWayPoint::connected)
        .Field("waypointGroup", &AutoWayPoint::waypointGroup)
        .Field("waypointNumber", &AutoWayPoint::waypointNumber)
        .Field("capsuleMask", &AutoWayPoint::capsuleMask);
}

}  // namespace strike
