#include "game/enemies/AutoWayPoint.h"

namespace strike {

void AutoWayPoint::Reflect(TypeBuilder<AutoWayPoint>& b) {
    STRIKE_FIELDS(b, connected, waypointGroup, waypointNumber, capsuleMask);
}

}  // namespace strike
