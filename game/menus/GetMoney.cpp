#include "game/menus/GetMoney.h"

#include "engine/core/GameObject.h"
#include "game/ads/AndroidTool.h"
#include "game/menus/TotalCoins.h"

namespace strike {

void GetMoney::Reflect(TypeBuilder<GetMoney>& b) {
    STRIKE_FIELDS(b, Notice)
        .Method("OnClickGetMoney", &GetMoney::OnClickGetMoney)
        .Method("HideNotice", &GetMoney::HideNotice);
}

void GetMoney::OnClickGetMoney() {
    // The bridge owns the payment: a video watched while the button went away (a scene
    // change) still pays; only the notice needs the button.
    AndroidTool& bridge = AndroidTool::single();
    bridge.CallAdEvent(AndroidToolEnum::KillAll, AdCallBack(bridge, [button = Ref<GetMoney>(this)] {
                           TotalCoins::AddCoins(kReward);
                           if (button) button->getMoney();
                       }));
}

void GetMoney::getMoney() {
    if (Notice) Notice->SetActive(true);
    CancelInvoke("HideNotice");
    Invoke("HideNotice", kNoticeSeconds);
}

void GetMoney::HideNotice() {
    if (Notice) Notice->SetActive(false);
}

void GetMoney::OnDisable() {
    HideNotice();
}

}  // namespace strike
