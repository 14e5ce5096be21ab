#include "game/player/InputControl.h"

#include "engine/ui/Image.h"

namespace strike {

void InputControl::Reflect(TypeBuilder<InputControl>& b) {
    STRIKE_FIELDS(
        b, fireHold, reloadPress, fireModePress, zoomHold, holsterPress, dropPress, selectNextPress,
        selectPrevPress, selectWeap1Press, selectWeap2Press, selectWeap3Press, selectWeap4Press,
        selectWeap5Press, selectWeap6Press, selectWeap7Press, selectWeap8Press, selectWeap9Press,
        selectWeap0Press, mouseWheel, jumpHold, jumpPress, crouchHold, proneHold, sprintHold,
        leanLeftHold, leanRightHold, moveHold, movePress, leftHold, rightHold, forwardHold,
        backHold, moveXButton, moveYButton, moveX, moveY, lookX, lookY, moveInput, lookInput,
        deadzone, useHold, throwHold, bulletTimePress, helpPress, pausePress, restartHold, exitHold,
        xboxDpadLeftHold, xboxDpadRightHold, xboxDpadUpHold, xboxDpadDownHold, xboxDpadLeftPress,
        xboxDpadRightPress, xboxDpadUpPress, xboxDpadDownPress, xbdpLstate, xbdpRstate, xbdpUstate,
        xbdpDstate, FireBtnObj, AutoBtnObj, ManualBtnObj, crossHairUI, crossHairScale);
}

}  // namespace strike
