#include "game/player/SmoothMouseLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/InputControl.h"

namespace strike {

void SmoothMouseLook::Reflect(TypeBuilder<SmoothMouseLook>& b) {
    STRIKE_FIELDS(b, sensitivityControl, sensitivity, sensitivityAmt, minimumX, maximumX, minimumY,
                  maximumY, rotationX, rotationY, rotationXtemp, rotationYtemp, inputY, recoilX,
                  recoilY, xQuaternion, yQuaternion, originalRotation, dragId,
                  controllerPositionNext, controllerPositionTemp, deltagrag, smoothSpeed,
                  InputComponent, playerObj, myTransform);
}

}  // namespace strike
