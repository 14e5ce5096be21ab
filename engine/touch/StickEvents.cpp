/*
 * Unsubscribes one owner from the start, move and end events in one call.
 */
#include "engine/touch/StickEvents.h"

namespace strike {

void StickEvents::RemoveListeners(const Object& owner) {
    onMoveStart.RemoveListeners(owner);
    onMove.RemoveListeners(owner);
    onMoveEnd.RemoveListeners(owner);
}

}  // namespace strike
