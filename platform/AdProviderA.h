#pragma once
// The first advertising library, reached directly for interstitials and videos: each is shown
// at a named location of the game, and interstitials can be asked whether one is cached.
// The game uses no result of it.
#include <string>

namespace strike {

class AdProviderA {
  public:
    // Locations the game shows ads at.
    static constexpr const char* kHomeScreen = "Home Screen";
    static constexpr const char* kMainMenu = "Main Menu";
    static constexpr const char* kDefault = "Default";

    virtual ~AdProviderA() = default;

    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual bool HasInterstitial(const std::string& location) = 0;
    virtual void ShowRewardedVideo(const std::string& location) = 0;

    // The installed library, or null while none is (callers then skip it).
    static AdProviderA* Current() { return installed_; }
    // `provider` is not owned and must outlive its use; nullptr uninstalls.
    static void Use(AdProviderA* provider) { installed_ = provider; }

  private:
    static inline AdProviderA* installed_ = nullptr;
};

}  // namespace strike
