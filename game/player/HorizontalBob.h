#pragma once
// On the player object: the side-to-side sway of walking, a sine wave that advances with the
// stronger of the two movement inputs while the player walks on the ground, handed to the
// camera as its side offset.
#include "engine/core/Behaviour.h"

namespace strike {

class CameraKick;
class FPSRigidBodyWalker;
class GameObject;

class HorizontalBob : public Behaviour {
    STRIKE_TYPE(HorizontalBob, Behaviour)
    static void Reflect(TypeBuilder<HorizontalBob>& b);

    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<CameraKick> CameraKickComponent;
    Ref<GameObject> playerObj;
    float timer = 0;          // radians into the sway
    float bobbingSpeed = 0;   // radians per second at full input
    float bobbingAmount = 0;  // sway size
    float translateChange = 0;
    float waveslice = 0;
    float dampVelocity = 0;
    float totalAxes = 0;
    float dampOrg = 0;
    float dampTo = 0;
    float horizontal = 0;
    float vertical = 0;
    float inputSpeed = 0;

    void Start() override;
    void Update() override;
};

}  // namespace strike
