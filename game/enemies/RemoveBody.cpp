#include "game/enemies/RemoveBody.h"

namespace strike {

void RemoveBody::Reflect(TypeBuilder<RemoveBody>& b) {
    b.Field("startTime", &RemoveBody::startTime)
        .Field("bodyStayTime", &RemoveBody::bodyStayTime)
        .Field("GunPickup", &RemoveBody::GunPickup);
}

}  // namespace strike
