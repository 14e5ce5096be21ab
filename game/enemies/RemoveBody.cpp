#include "game/enemies/RemoveBody.h"

namespace strike {

void RemoveBody::Reflect(TypeBuilder<RemoveBody>& b) {
    STRIKE_FIELDS(b, startTime, bodyStayTime, GunPickup);
}

}  // namespace strike
