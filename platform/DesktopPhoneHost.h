#pragma once
// The phone side, simulated on the desktop: every call is logged, and what a phone would show
// appears on the DesktopPhoneScreen of the current engine. A rewarded request ("GameVideo1")
// plays a short video and reports "AdSuccessCallBack" with the same text only when it ran to
// the end; interstitials show a card; the banner, customer-service, more-games and privacy
// operations open their panels; "Version" answers "SetVersion" with "Other" on the next
// frame; "QuitGame" quits.
#include "platform/PhoneHost.h"

namespace strike {

class DesktopPhoneHost final : public PhoneHost {
  public:
    void Call(const std::string& operation, const std::optional<std::string>& argument) override;
};

}  // namespace strike
