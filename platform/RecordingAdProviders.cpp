/*
 * Appends one line per library call to calls_, in call order, with "A." or "B." showing which
 * interface was used. The availability queries are answered from the public flags, which recorded
 * calls leave unchanged.
 */
#include "platform/RecordingAdProviders.h"

#include <algorithm>

namespace strike {

RecordingAdProviders::RecordingAdProviders() {
    AdProviderA::Use(this);
    AdProviderB::Use(this);
}

RecordingAdProviders::~RecordingAdProviders() {
    // Another object may have been installed since, and it must stay; only this object's own
    // registration is removed.
    if (AdProviderA::Current() == this) AdProviderA::Use(nullptr);
    if (AdProviderB::Current() == this) AdProviderB::Use(nullptr);
}

bool RecordingAdProviders::Called(const std::string& line) const {
    // Compares whole lines, so the argument has to be given too: "A.ShowInterstitial" alone does
    // not match "A.ShowInterstitial Default".
    return std::find(calls_.begin(), calls_.end(), line) != calls_.end();
}

void RecordingAdProviders::ShowInterstitial(const std::string& location) {
    calls_.push_back("A.ShowInterstitial " + location);
}
bool RecordingAdProviders::HasInterstitial(const std::string& location) {
    // Queries are recorded like other calls, so they also appear when a test compares the full
    // list.
    calls_.push_back("A.HasInterstitial " + location);
    return interstitialCached;
}
void RecordingAdProviders::ShowRewardedVideo(const std::string& location) {
    calls_.push_back("A.ShowRewardedVideo " + location);
}

void RecordingAdProviders::Initialize(const std::string& publisherId) {
    calls_.push_back("B.Initialize " + publisherId);
}
void RecordingAdProviders::FetchVideo() {
    calls_.push_back("B.FetchVideo");
}
bool RecordingAdProviders::IsVideoAvailable() {
    calls_.push_back("B.IsVideoAvailable");
    return videoAvailable;
}
void RecordingAdProviders::ShowVideo() {
    calls_.push_back("B.ShowVideo");
}
void RecordingAdProviders::FetchIncentivizedVideo() {
    calls_.push_back("B.FetchIncentivizedVideo");
}
bool RecordingAdProviders::IsIncentivizedVideoAvailable() {
    calls_.push_back("B.IsIncentivizedVideoAvailable");
    return incentivizedAvailable;
}
void RecordingAdProviders::ShowIncentivizedVideo() {
    calls_.push_back("B.ShowIncentivizedVideo");
}
// Differs from library A's method of the same name only by taking no location, so the argument
// list decides which one is recorded.
void RecordingAdProviders::ShowInterstitial() {
    calls_.push_back("B.ShowInterstitial");
}

}  // namespace strike
