/*
 * Moves and turns its object each physics tick from two input axes, which also feed the animator.
 * Start looks for an animator only when none is assigned, and movement works without one.
 */
#include "game/player/TPCControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace strike {

void TPCControl::Reflect(TypeBuilder<TPCControl>& b) {
    STRIKE_FIELDS(b, animSpeed, forwardSpeed, backwardSpeed, rotateSpeed, velocity, anim);
}

void TPCControl::Start() {
    if (!anim) anim = GetComponent<Animator>();
}

void TPCControl::FixedUpdate() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    if (anim) {
        anim->SetFloat("Speed", v);
        anim->SetFloat("Direction", h);
        anim->speed = animSpeed;
    }
    velocity = transform()->TransformDirection({0, 0, v});
    // Between -0.1 and 0.1 no speed factor applies: an axis of 0.05 moves 0.05 units per second,
    // while 0.5 gives 0.5 * 2.8 = 1.4.
    if (v > 0.1f)
        velocity *= forwardSpeed;
    else if (v < -0.1f)
        velocity *= backwardSpeed;
    transform()->SetLocalPosition(transform()->localPosition() + velocity * Time::fixedDeltaTime());
    transform()->Rotate(Vector3::up(), h * rotateSpeed);
}

}  // namespace strike
