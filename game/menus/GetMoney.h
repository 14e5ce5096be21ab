#pragma once
// The free-coin button: a press asks for a rewarded video (KillAll); only a watched video
// pays, adding kReward coins and showing Notice for kNoticeSeconds. Disabling the button
// hides Notice.
#include "engine/core/Behaviour.h"

namespace strike {

class GetMoney : public Behaviour {
    STRIKE_TYPE(GetMoney, Behaviour)
    static void Reflect(TypeBuilder<GetMoney>& b);

    static constexpr int kReward = 10000;
    static constexpr float kNoticeSeconds = 1.5f;

    Ref<GameObject> Notice;

    void OnClickGetMoney();
    // Shows the notice of a watched video's reward (the coins are paid whether or not the
    // button is still there).
    void getMoney();
    void HideNotice();

    void OnDisable() override;
};

}  // namespace strike
