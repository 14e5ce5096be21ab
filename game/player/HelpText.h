#pragma once
// The hint "Press F1 for controls": shown from the start of the mission, faded out over one
// second once the player has moved and the first fadeTime seconds are over; after that (or
// after the first help press) each help press shows or hides the list of controls.
#include "game/player/StatusText.h"

namespace strike {

class GameObject;

class HelpText : public StatusText {
    STRIKE_TYPE(HelpText, StatusText)
    static void Reflect(TypeBuilder<HelpText>& b);

    HelpText() { fontScale = 0.029f; }

    static const char* const kHint;
    // The controls, one per line.
    static const char* const kControls;

    bool helpTextState = true;  // the help button was up last frame
    bool helpTextEnabled = false;
    bool initialHide = true;
    bool moveState = true;  // waiting for the first real movement
    bool F1pressed = false;
    bool fadeState = false;
    float startTime = 0;
    float moveTime = 0;  // when the fade-out may begin
    float fadeTime = 5;  // seconds the hint stays at least
    Ref<GameObject> playerObj;

    void Start() override;
    void Update() override;
};

}  // namespace strike
