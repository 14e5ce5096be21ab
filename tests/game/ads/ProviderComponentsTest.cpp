// The two advertising libraries' components against recording libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/ads/ChartCall.h"
#include "game/ads/HayCaLL.h"
#include "platform/RecordingAdProviders.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

class ProviderComponentsTest : public testkit::GameAdsFixture {
  protected:
    // Calls to both libraries land in one list, told apart by their A. or B. prefix, so an
    // equality check on it also fails on an extra or misplaced call.
    RecordingAdProviders ads;
};

TEST_F(ProviderComponentsTest, LibraryAShowsItsHomeScreenInterstitialAtStartAndMenuAdsOnRequest) {
    ChartCall* chart = GameObject::Create("Chart")->AddComponent<ChartCall>();
    EXPECT_TRUE(ads.calls().empty());  // not before it first runs
    engine.StepFrames(1);
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"A.ShowInterstitial Home Screen"});
    chart->ShowMainMenuVideo();
    chart->ShowMainMenuInterstitial();
    EXPECT_TRUE(ads.Called("A.ShowRewardedVideo Main Menu"));
    EXPECT_TRUE(ads.Called("A.ShowInterstitial Main Menu"));
}

TEST_F(ProviderComponentsTest, LibraryBStartsWithThePublisherIdentifierAndShowsOnlyWhatIsThere) {
    testkit::GameConfigScope configured(R"({"publisherId": "0123456789abcdef0123456789abcdef"})");
    // Set before the first frame, because start-up itself asks for a video, as the third expected
    // call shows.
    ads.videoAvailable = false;
    HayCaLL* hay = GameObject::Create("Hay")->AddComponent<HayCaLL>();
    engine.StepFrames(1);
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"B.Initialize 0123456789abcdef0123456789abcdef",
                                        "B.FetchVideo", "B.IsVideoAvailable"}));

    // From here on just the newest entry is compared, so each request is judged by the call it
    // ends on and earlier queries are not pinned.
    hay->ShowVideoOrInterstitial();  // no video: the interstitial instead
    EXPECT_EQ(ads.calls().back(), "B.ShowInterstitial");
    ads.videoAvailable = true;
    hay->ShowVideoOrInterstitial();
    EXPECT_EQ(ads.calls().back(), "B.ShowVideo");

    // With nothing available the query stays the last entry, which proves that no show call
    // followed it.
    hay->ShowIncentivized();
    EXPECT_EQ(ads.calls().back(), "B.IsIncentivizedVideoAvailable");  // fetched, not there
    ads.incentivizedAvailable = true;
    hay->ShowIncentivized();
    EXPECT_EQ(ads.calls().back(), "B.ShowIncentivizedVideo");
}

TEST_F(ProviderComponentsTest, WithoutLibrariesTheComponentsDoNothing) {
    // Unhooks both libraries while the recorder stays alive, so the empty list at the end shows
    // that nothing reached it.
    AdProviderA::Use(nullptr);
    AdProviderB::Use(nullptr);
    GameObject* holder = GameObject::Create("Ads");
    // The requests come before the components have run a frame, so both the direct calls and the
    // later start-up have to cope with a null library.
    holder->AddComponent<ChartCall>()->ShowMainMenuVideo();
    holder->AddComponent<HayCaLL>()->ShowIncentivized();
    engine.StepFrames(1);
    EXPECT_TRUE(ads.calls().empty());
}

TEST_F(ProviderComponentsTest, TheOlderFacadeCarriesTheConfiguredIdentifiers) {
    testkit::GameConfigScope configured(R"({"adTestMode": true, "adAppId": "123456789",
        "adVideoId": "0123456789abcdef0123456789abcdef", "adCustomId": "fedcba9876543210fedcba9876543210",
        "adBannerId": "00112233445566778899aabbccddeeff"})");
    // The configuration scope is already in place when the facade is first asked for, and it lasts
    // until the fields have been compared.
    AdManager& facade = AdManager::single();
    EXPECT_EQ(&facade, &AdManager::single());
    EXPECT_EQ(GameObject::Find("AdManager"), facade.gameObject());
    EXPECT_EQ(facade.gameObject()->scene(), &engine.persistentScene());
    EXPECT_TRUE(facade.TestMode);
    EXPECT_EQ(facade.AppId, "123456789");
    EXPECT_EQ(facade.VideoId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(facade.CustomId, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(facade.BannerId, "00112233445566778899aabbccddeeff");
}

}  // namespace
}  // namespace strike
