#pragma once
// A small third-person mover on the "Horizontal" / "Vertical" axes: forward and back along
// its own facing (faster forward than back), turning by the horizontal axis, with its
// animation controller's "Speed" and "Direction" following the axes.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace strike {

class Animator;

class TPCControl : public Behaviour {
    STRIKE_TYPE(TPCControl, Behaviour)
    static void Reflect(TypeBuilder<TPCControl>& b);

    float animSpeed = 1;
    float forwardSpeed = 2.8f;    // units per second
    float backwardSpeed = 0.72f;  // units per second
    float rotateSpeed = 2.7f;     // degrees per physics tick at full turn
    Vector3 velocity;             // world units per second, last tick
    Ref<Animator> anim;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace strike
