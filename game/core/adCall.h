#pragma once
// Buttons that leave for the menu or quit: LoadMenu loads build position 1; Quit is the
// bridge's quit operation, which the phone side carries out (on the desktop it closes the
// game).
#include "engine/core/Behaviour.h"

namespace strike {

class adCall : public Behaviour {
    STRIKE_TYPE(adCall, Behaviour)
    static void Reflect(TypeBuilder<adCall>& b);

    void LoadMenu();
    void Quit();
};

}  // namespace strike
