/*
 * Passes menu ad requests on to AdProviderA. The provider is looked up again on every call instead
 * of being kept, so with none current the request is dropped and the menu goes on.
 */
#include "game/ads/ChartCall.h"

#include "platform/AdProviderA.h"

namespace strike {

void ChartCall::Reflect(TypeBuilder<ChartCall>& b) {
    b.Method("ShowMainMenuVideo", &ChartCall::ShowMainMenuVideo)
        .Method("ShowMainMenuInterstitial", &ChartCall::ShowMainMenuInterstitial);
}

void ChartCall::Start() {
    if (AdProviderA* a = AdProviderA::Current()) a->ShowInterstitial(AdProviderA::kHomeScreen);
}

void ChartCall::ShowMainMenuVideo() {
    if (AdProviderA* a = AdProviderA::Current()) a->ShowRewardedVideo(AdProviderA::kMainMenu);
}

void ChartCall::ShowMainMenuInterstitial() {
    if (AdProviderA* a = AdProviderA::Current()) a->ShowInterstitial(AdProviderA::kMainMenu);
}

}  // namespace strike
