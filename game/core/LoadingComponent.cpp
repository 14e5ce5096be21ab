/*
 * Shows a frame-timed loading bar over a level map while a scene loads with activation held.
 * LoadNextLevel stores the scene name and clears the map away, so it has to run before Jump, which
 * starts the Load coroutine. Load and OnGUI share asy and displayProgress: the coroutine advances
 * them and the drawing code reads them. Nothing is drawn until asy exists, and OnGUI also
 * schedules the object's end once the load is done.
 */
#include "game/core/LoadingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/GUI.h"

namespace strike {
namespace {

constexpr float kTextBox = 50;
constexpr float kTextAboveWhileLoading = 20;
constexpr float kTextAboveLoaded = 50;

// Accepts an empty reference, since the objects looked up in Start may not be in the scene.
void Hide(const Ref<GameObject>& obj) {
    if (obj) obj->SetActive(false);
}

}  // namespace

void LoadingComponent::Reflect(TypeBuilder<LoadingComponent>& b) {
    STRIKE_FIELDS(b, loadingBarHeight, loadingText, loadingTextSize, loadingTextColor,
                  loadingTextFont, fontType, loadingBarImage, emptyBarImage, loadingBackground,
                  loadingBarPosition, normalized, showProgressPercentage, startDelay, loadingAudio,
                  displayProgress, toProgress, levelName)
        .Method("LoadNextLevel", &LoadingComponent::LoadNextLevel)
        .Method("Jump", &LoadingComponent::Jump);
}

void LoadingComponent::Start() {
    canvas_ = GameObject::Find("Canvas");
    nextL_ = GameObject::Find("NextL");
    back_ = GameObject::Find("BACK");
    lastL_ = GameObject::Find("LastL");
    if (loadingAudio) {
        audio_ = gameObject()->AddComponent<AudioSource>();
        audio_->playOnAwake = false;
        audio_->clip = loadingAudio;
        audio_->loop = true;
    }
    fillStyle_.normal.background = loadingBarImage;
    fillStyle_.normal.textColor = loadingTextColor;
    fillStyle_.alignment = TextAnchor::MiddleCenter;
    fillStyle_.fontStyle = loadingTextFont;
    fillStyle_.fontSize = loadingTextSize;
    // Copied after the shared colour, alignment and size are set, so the text styles match; the
    // background is then cleared so that labels do not paint the bar image again.
    textStyle_ = fillStyle_;
    textStyle_.normal.background = {};
    textStyle_.font = fontType;
    emptyStyle_.normal.background = emptyBarImage;
    emptyLettering_ = emptyStyle_;
    emptyLettering_.normal.background = {};
}

void LoadingComponent::LoadNextLevel(std::string name) {
    levelName = std::move(name);
    Hide(nextL_);
    Hide(lastL_);
    Hide(back_);
    transform()->SetPosition({0, 0, 100});
    transform()->SetLocalScale(Vector3::zero());
    if (audio_) audio_->Play();
    Hide(canvas_);
}

void LoadingComponent::Jump() {
    StartCoroutine(Load());
}

Routine LoadingComponent::Load() {
    asy = SceneManager::LoadSceneAsync(levelName);
    if (!asy) co_return;  // an unknown scene, logged by the scene manager
    asy->allowSceneActivation = false;
    toProgress = kFrames;
    // The bar moves by frames, not by the load's own progress, so it always takes as long.
    while (displayProgress < toProgress) {
        co_await WaitForEndOfFrame();
        ++displayProgress;
    }
    // Activation is only permitted here. If the load is still unfinished, the full bar stays on
    // screen until the scene is ready.
    asy->allowSceneActivation = true;
}

void LoadingComponent::Update() {
    // Pixel positions are left alone, as clamping them to 0..1 would push the bar into the top
    // left corner.
    if (!normalized) return;
    loadingBarPosition.x = Mathf::Clamp01(loadingBarPosition.x);
    loadingBarPosition.y = Mathf::Clamp01(loadingBarPosition.y);
}

Vector2 LoadingComponent::BarOrigin() const {
    if (!normalized) return loadingBarPosition;
    return {loadingBarPosition.x * float(Screen::width()),
            loadingBarPosition.y * float(Screen::height())};
}

// The left margin is mirrored on the right: with a screen 1280 wide and a normalized x of 0.1, the
// bar starts at 128 and is 1024 wide.
Rect LoadingComponent::BarRect() const {
    const Vector2 at = BarOrigin();
    return {at.x, at.y, float(Screen::width()) - 2 * at.x, loadingBarHeight};
}

// In pixel mode with the bar at y 400, the text box starts at 380 while loading and at 350 once
// loaded.
Rect LoadingComponent::TextRect() const {
    const bool loaded = asy && asy->isDone();
    const float above = normalized || loaded ? kTextAboveLoaded : kTextAboveWhileLoading;
    return {float(Screen::width() / 2), BarOrigin().y - above, kTextBox, kTextBox};
}

void LoadingComponent::OnGUI() {
    if (!asy) return;
    const bool loaded = asy->isDone();
    if (loadingBackground)
        GUI::DrawTexture({0, 0, float(Screen::width()), float(Screen::height())},
                         loadingBackground.get());
    GUI::Label(TextRect(), loadingText, textStyle_);
    const Rect bar = BarRect();
    GUI::Box(bar, "", emptyStyle_);
    // The fill grows from the left edge: a bar 600 wide at progress 25 is filled for 150 pixels.
    GUI::Box({bar.x, bar.y, bar.width * float(displayProgress) / 100.0f, bar.height}, "",
             fillStyle_);
    if (showProgressPercentage)
        GUI::Label(bar, std::to_string(displayProgress) + "%",
                   !loaded && !normalized ? emptyLettering_ : textStyle_);
    if (loaded && !ending_) {
        // OnGUI keeps running until the object is gone, so this flag lets the delayed destroy be
        // scheduled only once.
        ending_ = true;
        Object::Destroy(gameObject(), startDelay);
    }
}

}  // namespace strike
