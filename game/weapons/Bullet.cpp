/*
 * Moves forward on game time but expires on real time, so pausing the game stops its flight while
 * its remaining life still runs out.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/GameObject.h"

namespace strike {

void Bullet::Reflect(TypeBuilder<Bullet>& b) {
    STRIKE_FIELDS(b, startTime);
}

void Bullet::Start() {
    startTime = Time::realtimeSinceStartup();
}

void Bullet::Update() {
    if (Time::realtimeSinceStartup() - startTime >= kLifetime) {
        Object::Destroy(gameObject());
        return;
    }
    transform()->Translate(Vector3::forward() * (kSpeed * Time::deltaTime()));
}

}  // namespace strike
