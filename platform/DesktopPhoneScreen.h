#pragma once
// What the desktop stand-in for the phone shows, drawn with the immediate-mode GUI over the
// game: a rewarded "video" filling the screen, an interstitial card, a banner strip and
// simple pages (customer service, more games, privacy). Each has its own layer, drawn in
// that order from the bottom, so a card never cuts a video short. Timers run on real time:
// ads play on over a paused game.
//
// Lives on a persistent object "PhoneScreen" of the current engine, made on first use.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class DesktopPhoneScreen : public Behaviour {
    STRIKE_TYPE(DesktopPhoneScreen, Behaviour)

    static constexpr float kVideoSeconds = 3.0f;  // real seconds a rewarded video runs
    static constexpr float kCardSeconds = 2.0f;   // real seconds an interstitial card stays

    static DesktopPhoneScreen& OfCurrentEngine();
    static inline Ref<DesktopPhoneScreen> instance;

    // `onWatched` runs once the video has played to the end, right before it closes; closing
    // it earlier drops it. A new video replaces one still playing, which counts as closed.
    void PlayVideo(std::string title, std::function<void()> onWatched);
    // Closes by itself after kCardSeconds, or earlier by its close control.
    void ShowCard(std::string title);
    // Stays until closed; a new page replaces the one shown.
    void OpenPage(std::string title, std::string text);
    void SetBanner(bool shown) { bannerShown_ = shown; }
    // Runs `report` at the start of the next Update, as a phone answers after the call returns.
    void Post(std::function<void()> report) { posted_.push_back(std::move(report)); }

    // The close controls.
    void CloseVideo();
    void CloseCard() { card_.clear(); }
    void ClosePage() { pageTitle_.clear(); }

    bool videoPlaying() const { return !video_.empty(); }
    const std::string& card() const { return card_; }
    const std::string& pageTitle() const { return pageTitle_; }
    bool bannerShown() const { return bannerShown_; }

    void Update() override;
    void OnGUI() override;

  private:
    void DrawVideo(float w, float h);
    void DrawCard(float w, float h);
    void DrawPage(float w, float h);

    std::vector<std::function<void()>> posted_;
    std::string video_;  // empty: none
    float videoTime_ = 0;
    std::function<void()> onWatched_;
    std::string card_;
    float cardTime_ = 0;
    std::string pageTitle_;
    std::string pageText_;
    bool bannerShown_ = false;
};

}  // namespace strike
