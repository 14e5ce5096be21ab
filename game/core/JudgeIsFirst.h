#pragma once
// The first-run check of the notice scene. When it is made, and again when it first runs, it
// starts the older region lookup (AdManager1). When it first runs, a missing "isFirst" is
// stored as 1; then a non-zero value shows the notice panel and zero loads build position 1
// at once. Confirming the notice (setIsFirst) stores 0, hides the notice and shows what comes
// next (LoadingPanel: the loading page that carries the game on to the menu).
//
// While the notice is shown the device back key declines it, which leaves the game through
// the bridge's quit operation.
#include "engine/core/Behaviour.h"

namespace strike {

class JudgeIsFirst : public Behaviour {
    STRIKE_TYPE(JudgeIsFirst, Behaviour)
    static void Reflect(TypeBuilder<JudgeIsFirst>& b);

    Ref<GameObject> NoticePanel;
    Ref<GameObject> LoadingPanel;  // shown once the notice is confirmed; may be missing

    // The notice's confirm control.
    void setIsFirst();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace strike
