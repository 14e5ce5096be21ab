#pragma once
// Decoration: turns its object at a steady rate.
#include "engine/core/Behaviour.h"

namespace strike {

class Spinner : public Behaviour {
    STRIKE_TYPE(Spinner, Behaviour)
    static void Reflect(TypeBuilder<Spinner>& b);

    Vector3 degreesPerSecond{0, 90, 0};
    bool worldSpace = false;

    void Update() override;
};

}  // namespace strike
