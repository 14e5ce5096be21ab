#pragma once
// The loading screen of a level map (on the map's scene object "LevelsMap"): a bar drawn in
// the immediate-mode GUI that fills in exactly kFrames frames while the mission scene loads
// in the background, then lets the scene switch in once it has loaded.
//
// LoadNextLevel(name) prepares the screen: it hides "NextL", "LastL", "BACK" and "Canvas"
// (each may be missing), moves the own object to (0, 0, 100) scaled to nothing, which hides
// the map, and starts the loading sound. Jump() starts the load with activation held; from
// then on one frame-end adds 1 to displayProgress until it reaches toProgress (100), which
// releases the scene.
//
// Drawing, once a load exists. X, Y is loadingBarPosition (fractions of the screen when
// `normalized`, clamped to 0..1 every frame, else pixels from the top left); the bar is W =
// screen width - 2X wide and loadingBarHeight high:
//   - loadingBackground over the whole screen, when set, so the bar stands on a picture;
//   - loadingText in the text style, in a 50 x 50 box at (screen width / 2, T): T is Y - 20
//     while loading and Y - 50 once loaded in pixel mode, Y - 50 always when normalized;
//   - the empty bar (emptyBarImage), then the fill (loadingBarImage) over W x progress;
//   - with showProgressPercentage, "N%" over the bar: in the empty style's lettering while
//     loading in pixel mode (without its background, which would paint over the fill), in
//     the text style otherwise.
// displayProgress rises at the end of a frame, after that frame's drawing.
// Once the load is done the object is destroyed startDelay seconds later.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/data/Font.h"
#include "engine/data/Texture.h"
#include "engine/render/FontStyle.h"
#include "engine/ui/GUIStyle.h"

namespace strike {

class AsyncOperation;
class AudioSource;

class LoadingComponent : public Behaviour {
    STRIKE_TYPE(LoadingComponent, Behaviour)
    static void Reflect(TypeBuilder<LoadingComponent>& b);

    static constexpr int kFrames = 100;

    float loadingBarHeight = 25;  // pixels
    std::string loadingText = "Loading Now...";
    int loadingTextSize = 5;  // pixels
    Color loadingTextColor = Color::white();
    FontStyle loadingTextFont = FontStyle::Normal;
    Asset<Font> fontType;
    Asset<Texture> loadingBarImage;  // the fill
    Asset<Texture> emptyBarImage;    // the bar's background
    Asset<Texture> loadingBackground;
    Vector2 loadingBarPosition;  // pixels, or fractions of the screen when normalized
    bool normalized = false;
    bool showProgressPercentage = true;
    float startDelay = 1;  // seconds from the finished load to the object's end
    Asset<AudioClip> loadingAudio;

    std::shared_ptr<AsyncOperation> asy;  // the running load
    int displayProgress = 0;
    int toProgress = 0;
    std::string levelName;

    void LoadNextLevel(std::string levelName);
    void Jump();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Where the parts are drawn this frame, in GUI pixels (origin top left).
    Rect BarRect() const;
    Rect TextRect() const;

  private:
    Routine Load();
    Vector2 BarOrigin() const;

    Ref<GameObject> canvas_, nextL_, back_, lastL_;
    Ref<AudioSource> audio_;
    GUIStyle fillStyle_, textStyle_, emptyStyle_, emptyLettering_;
    bool ending_ = false;
};

}  // namespace strike
