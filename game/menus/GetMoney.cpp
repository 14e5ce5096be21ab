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
    AndroidTool::single().CallAdEvent(AndroidToolEnum::KillAll,
                                      AdCallBack(*this, [this] { getMoney(); }));
}

void GetMoney::getMoney() {
    TotalCoins::AddCoins(kReward);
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
