#pragma once
// Both advertising libraries, simulated on the desktop: calls are logged and what would show
// appears on the DesktopPhoneScreen. Interstitials are always cached; a fetched video is
// available until it is shown.
#include "platform/AdProviderA.h"
#include "platform/AdProviderB.h"

namespace strike {

class DesktopAdProviders final : public AdProviderA, public AdProviderB {
  public:
    void ShowInterstitial(const std::string& location) override;
    bool HasInterstitial(const std::string& location) override;
    void ShowRewardedVideo(const std::string& location) override;

    void Initialize(const std::string& publisherId) override;
    void FetchVideo() override;
    bool IsVideoAvailable() override { return videoFetched_; }
    void ShowVideo() override;
    void FetchIncentivizedVideo() override;
    bool IsIncentivizedVideoAvailable() override { return incentivizedFetched_; }
    void ShowIncentivizedVideo() override;
    void ShowInterstitial() override;

  private:
    void Play(const char* what, bool& fetched);
    bool videoFetched_ = false;
    bool incentivizedFetched_ = false;
};

}  // namespace strike
