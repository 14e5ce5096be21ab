#pragma once
// Both advertising libraries as a test double: every call is remembered as one line
// ("A.ShowInterstitial Default", "B.Initialize 0123…"), and what is cached or available is
// set by the test. Installs itself as both libraries for its lifetime.
#include <string>
#include <vector>

#include "platform/AdProviderA.h"
#include "platform/AdProviderB.h"

namespace strike {

class RecordingAdProviders final : public AdProviderA, public AdProviderB {
  public:
    RecordingAdProviders();
    ~RecordingAdProviders() override;
    RecordingAdProviders(const RecordingAdProviders&) = delete;
    RecordingAdProviders& operator=(const RecordingAdProviders&) = delete;

    bool interstitialCached = false;  // library A, every location
    bool videoAvailable = false;      // library B
    bool incentivizedAvailable = false;

    const std::vector<std::string>& calls() const { return calls_; }
    bool Called(const std::string& line) const;

    void ShowInterstitial(const std::string& location) override;
    bool HasInterstitial(const std::string& location) override;
    void ShowRewardedVideo(const std::string& location) override;

    void Initialize(const std::string& publisherId) override;
    void FetchVideo() override;
    bool IsVideoAvailable() override;
    void ShowVideo() override;
    void FetchIncentivizedVideo() override;
    bool IsIncentivizedVideoAvailable() override;
    void ShowIncentivizedVideo() override;
    void ShowInterstitial() override;

  private:
    std::vector<std::string> calls_;
};

}  // namespace strike
