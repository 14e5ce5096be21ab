/*
 * Plays both advertising libraries with one object: shows are logged and handed to the
 * DesktopPhoneScreen of the current engine. Library B's two kinds of video must be fetched before
 * each showing, while library A's videos and both interstitials need no preparation. No video
 * passes a completion callback, so nothing here reports that one was watched.
 */
#include "platform/DesktopAdProviders.h"

#include "engine/core/Log.h"
#include "platform/DesktopPhoneScreen.h"

namespace strike {

void DesktopAdProviders::ShowInterstitial(const std::string& location) {
    Log::Info("ads A: interstitial at " + location);
    DesktopPhoneScreen::OfCurrentEngine().ShowCard("Interstitial advertisement");
}

bool DesktopAdProviders::HasInterstitial(const std::string&) {
    return true;
}

void DesktopAdProviders::ShowRewardedVideo(const std::string& location) {
    Log::Info("ads A: rewarded video at " + location);
    DesktopPhoneScreen::OfCurrentEngine().PlayVideo("Rewarded video", nullptr);
}

void DesktopAdProviders::Initialize(const std::string& publisherId) {
    // The identifier is configuration, not a secret, but there is no need to print it.
    Log::Info(publisherId.empty() ? "ads B: started without a publisher identifier"
                                  : "ads B: started");
}

void DesktopAdProviders::FetchVideo() {
    videoFetched_ = true;
}

void DesktopAdProviders::ShowVideo() {
    Play("video", videoFetched_);
}

void DesktopAdProviders::FetchIncentivizedVideo() {
    incentivizedFetched_ = true;
}

void DesktopAdProviders::ShowIncentivizedVideo() {
    Play("incentivized video", incentivizedFetched_);
}

void DesktopAdProviders::ShowInterstitial() {
    Log::Info("ads B: interstitial");
    DesktopPhoneScreen::OfCurrentEngine().ShowCard("Interstitial advertisement");
}

// `fetched` refers to the caller's own flag, so clearing it uses up the fetch. It is no counter:
// two fetches followed by two shows play one video, and the second show only logs.
void DesktopAdProviders::Play(const char* what, bool& fetched) {
    if (!fetched) {
        Log::Info(std::string("ads B: no ") + what + " fetched");
        return;
    }
    fetched = false;
    Log::Info(std::string("ads B: ") + what);
    DesktopPhoneScreen::OfCurrentEngine().PlayVideo("Video advertisement", nullptr);
}

}  // namespace strike
