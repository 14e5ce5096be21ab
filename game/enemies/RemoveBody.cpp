/*
 * Destroys a ragdoll on the first physics tick after its stay has run out, counted from Start.
 */
#include "game/enemies/RemoveBody.h"

#include "engine/core/GameObject.h"

namespace strike {

void RemoveBody::Reflect(TypeBuilder<RemoveBody>& b) {
    STRIKE_FIELDS(b, startTime, bodyStayTime, GunPickup);
}

void RemoveBody::Start() {
    startTime = Time::time();
}

void RemoveBody::FixedUpdate() {
    if (startTime + bodyStayTime >= Time::time()) return;
    // Destroying an object takes its children along, so the weapon is detached first.
    if (GunPickup) GunPickup->transform()->SetParent(nullptr);
    Object::Destroy(gameObject());
}

}  // namespace strike
