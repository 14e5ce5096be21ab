#pragma once
// The second advertising library: started with the publisher identifier, then videos and
// incentivized videos are fetched ahead and shown when available; interstitials need no
// fetch. The game uses no result of it.
#include <string>

namespace strike {

class AdProviderB {
  public:
    virtual ~AdProviderB() = default;

    virtual void Initialize(const std::string& publisherId) = 0;
    virtual void FetchVideo() = 0;
    virtual bool IsVideoAvailable() = 0;
    virtual void ShowVideo() = 0;
    virtual void FetchIncentivizedVideo() = 0;
    virtual bool IsIncentivizedVideoAvailable() = 0;
    virtual void ShowIncentivizedVideo() = 0;
    virtual void ShowInterstitial() = 0;

    // The installed library, or null while none is (callers then skip it).
    static AdProviderB* Current() { return installed_; }
    // `provider` is not owned and must outlive its use; nullptr uninstalls.
    static void Use(AdProviderB* provider) { installed_ = provider; }

  private:
    static inline AdProviderB* installed_ = nullptr;
};

}  // namespace strike
