/*
 * Rotates its object by a per-second angle scaled with frame time, about world or own axes as
 * chosen.
 */
#include "game/utils/Spinner.h"

#include "engine/core/Transform.h"

namespace strike {

void Spinner::Reflect(TypeBuilder<Spinner>& b) {
    STRIKE_FIELDS(b, degreesPerSecond, worldSpace);
}

void Spinner::Update() {
    transform()->Rotate(degreesPerSecond * Time::deltaTime(),
                        worldSpace ? Space::World : Space::Self);
}

}  // namespace strike
