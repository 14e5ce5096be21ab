/*
 * Keeps the state of the simulated phone's banner, page, card and video, and draws whichever are
 * showing. Requests only set fields; Update then delivers posted reports, advances the timers and
 * closes what has run out, while OnGUI draws from the same fields and handles the close buttons.
 * An empty title string means that the layer is not showing, so the setters replace an empty title
 * with a default.
 */
#include "platform/DesktopPhoneScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PersistentSingleton.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/GUI.h"

namespace strike {
namespace {

constexpr float kCloseSize = 72;  // pixels, the close controls
constexpr float kBannerHeight = 64;

// The pressed look brightens the colour by 1.3 and keeps its alpha: a channel of 0.2 becomes 0.26,
// and a clear background stays clear.
GUIStyle Style(int fontSize, Color background, TextAnchor alignment) {
    GUIStyle s;
    s.fontSize = fontSize;
    s.normal.backgroundColor = background;
    s.active.backgroundColor = background * Color(1.3f, 1.3f, 1.3f, 1);
    s.alignment = alignment;
    s.wordWrap = true;
    return s;
}

}  // namespace

DesktopPhoneScreen& DesktopPhoneScreen::OfCurrentEngine() {
    return PersistentSingleton(instance, "PhoneScreen");
}

// Overwriting `onWatched_` drops the report of a video still playing, even when the new one passes
// nullptr.
void DesktopPhoneScreen::PlayVideo(std::string title, std::function<void()> onWatched) {
    video_ = title.empty() ? "Video" : std::move(title);
    videoTime_ = 0;
    onWatched_ = std::move(onWatched);
}

void DesktopPhoneScreen::ShowCard(std::string title) {
    card_ = title.empty() ? "Advertisement" : std::move(title);
    cardTime_ = 0;
}

void DesktopPhoneScreen::OpenPage(std::string title, std::string text) {
    pageTitle_ = title.empty() ? "Page" : std::move(title);
    pageText_ = std::move(text);
}

// Dropping the callback here is what denies the reward when the player closes the video early.
void DesktopPhoneScreen::CloseVideo() {
    video_.clear();
    onWatched_ = nullptr;
}

void DesktopPhoneScreen::Update() {
    // Reports may post more: those wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop valid: a report that posts would otherwise grow the vector
    // being walked.
    due.swap(posted_);
    for (auto& report : due) report();
    const float dt = Time::unscaledDeltaTime();
    // The time is added only while a card shows. With steps of 0.5 s the card closes on the fourth
    // Update.
    if (!card_.empty() && (cardTime_ += dt) >= kCardSeconds) CloseCard();
    if (video_.empty() || (videoTime_ += dt) < kVideoSeconds) return;
    // Closed first: the report may ask for the next video at once.
    std::function<void()> watched = std::move(onWatched_);
    // This clears `onWatched_`, so the callback has to be moved out beforehand. The local copy
    // also stays alive if the report starts a new video.
    CloseVideo();
    if (watched) watched();
}

void DesktopPhoneScreen::OnGUI() {
    GUI::depth = -1000;  // over everything the game draws
    const auto w = float(Screen::width());
    const auto h = float(Screen::height());
    if (bannerShown_)
        GUI::Box({0, h - kBannerHeight, w, kBannerHeight}, "Banner advertisement",
                 Style(24, {0.95f, 0.8f, 0.2f, 0.95f}, TextAnchor::MiddleCenter));
    // Later calls paint over earlier ones: the page covers the banner, the card covers the page,
    // and the opaque video hides them all.
    if (!pageTitle_.empty()) DrawPage(w, h);
    if (!card_.empty()) DrawCard(w, h);
    if (!video_.empty()) DrawVideo(w, h);
}

void DesktopPhoneScreen::DrawVideo(float w, float h) {
    GUI::Box({0, 0, w, h}, "", Style(28, {0.02f, 0.02f, 0.05f, 1}, TextAnchor::MiddleCenter));
    // Rounded up, so the count starts at 3 and still reads 1 with 0.1 s to go.
    const int left = int(std::ceil(std::max(0.0f, kVideoSeconds - videoTime_)));
    GUI::Label({0, h * 0.35f, w, 60}, video_, Style(36, Color::clear(), TextAnchor::MiddleCenter));
    GUI::Label({0, h * 0.35f + 70, w, 40}, "reward in " + std::to_string(left) + " s",
               Style(26, Color::clear(), TextAnchor::MiddleCenter));
    const float barWidth = w * 0.6f;
    const Rect bar{(w - barWidth) * 0.5f, h * 0.65f, barWidth, 16};
    GUI::Box(bar, "", Style(10, {0.3f, 0.3f, 0.3f, 1}, TextAnchor::MiddleCenter));
    // The fill grows with the played share: on a 1000 pixel wide screen the bar is 600 wide, and
    // 300 of it is filled after 1.5 s.
    GUI::Box({bar.x, bar.y, barWidth * std::min(1.0f, videoTime_ / kVideoSeconds), bar.height}, "",
             Style(10, {0.95f, 0.6f, 0.1f, 1}, TextAnchor::MiddleCenter));
    if (GUI::Button({w - kCloseSize - 16, 16, kCloseSize, kCloseSize}, "X",
                    Style(32, {0.3f, 0.3f, 0.3f, 0.9f}, TextAnchor::MiddleCenter)))
        CloseVideo();
}

void DesktopPhoneScreen::DrawCard(float w, float h) {
    const Rect box{w * 0.2f, h * 0.2f, w * 0.6f, h * 0.6f};
    GUI::Box(box, "", Style(28, {0.15f, 0.35f, 0.7f, 0.97f}, TextAnchor::MiddleCenter));
    GUI::Label({box.x, box.y + box.height * 0.35f, box.width, 60}, card_,
               Style(34, Color::clear(), TextAnchor::MiddleCenter));
    if (GUI::Button({box.xMax() - kCloseSize - 12, box.y + 12, kCloseSize, kCloseSize}, "X",
                    Style(32, {0.1f, 0.2f, 0.45f, 0.95f}, TextAnchor::MiddleCenter)))
        CloseCard();
}

void DesktopPhoneScreen::DrawPage(float w, float h) {
    const Rect box{w * 0.15f, h * 0.1f, w * 0.7f, h * 0.8f};
    GUI::Box(box, "", Style(28, {0.96f, 0.96f, 0.96f, 0.98f}, TextAnchor::UpperCenter));
    GUIStyle titleStyle = Style(34, Color::clear(), TextAnchor::MiddleCenter);
    titleStyle.normal.textColor = {0.1f, 0.1f, 0.1f, 1};
    GUI::Label({box.x, box.y + 20, box.width, 50}, pageTitle_, titleStyle);
    GUIStyle textStyle = Style(24, Color::clear(), TextAnchor::UpperLeft);
    textStyle.normal.textColor = {0.2f, 0.2f, 0.2f, 1};
    // The text starts 100 below the box top and ends 120 above its bottom, which leaves 30 pixels
    // clear over the Close button. Its height is positive only on screens taller than 275 pixels.
    GUI::Label({box.x + 40, box.y + 100, box.width - 80, box.height - 220}, pageText_, textStyle);
    if (GUI::Button({box.center().x - 100, box.yMax() - 90, 200, 64}, "Close",
                    Style(28, {0.2f, 0.45f, 0.8f, 1}, TextAnchor::MiddleCenter)))
        ClosePage();
}

}  // namespace strike
