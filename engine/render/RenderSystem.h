#pragma once
// The windowed runner's screen: an SDL window with an OpenGL 3.3 core context, the 3D image
// of every camera, and the Dear ImGui frame the interface draws into. The app creates it and
// opens it only when windowed; headless engines refuse to open it, so they never touch SDL
// video or GL.
//
// Per frame: BeginFrame() follows the window's drawable size into Screen, once input has seen
// the window's events, so every phase of the frame works at one size. Render() toggles
// fullscreen on F11, draws the cameras in depth order at the current RenderQuality (the main
// camera's view gets the sun's shadows), then begins the ImGui frame and draws world texts, so the
// Render() of later stages (the interface) can add to ImGui's draw lists. Present() draws ImGui
// over the 3D image, writes a pending screenshot, then swaps.
//
// SDL events are pumped by the input system; a close request reaches Application::Quit
// through it.
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/WindowOptions.h"

namespace strike {

class EngineContext;
struct Texture;

class RenderSystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Render;

    explicit RenderSystem(EngineContext& engine);
    ~RenderSystem() override;

    // Makes the window, the GL context, ImGui and its font atlas. False (with a logged
    // reason) when the engine is headless, or no window or GL 3.3 context can be had.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // True from this system's Render() to its Present(): ImGui calls are allowed then.
    bool frameActive() const;
    // SDL's name for the video driver in use ("x11", "wayland", "offscreen"); empty if closed.
    std::string videoDriver() const;
    // True when a real display is shown (not SDL's offscreen or dummy driver).
    bool onDisplay() const;
    // True when presenting waits for the display's refresh: vsync was asked for, the driver
    // took it and a real display is shown (the offscreen driver takes it but never waits).
    bool vsync() const;
    // The refresh rate of the window's display in Hz; 0 when closed or not reported (Xvfb).
    int displayRefreshRate() const;

    bool fullscreen() const;
    void SetFullscreen(bool on);

    // The interface font (an ImFont*) and its atlas size in pixels; null / 0 while closed.
    void* UiFont() const;
    float UiFontSize() const;
    // A value for ImTextureID showing `tex`, uploading it on first use; null while closed.
    // Pixels changed after the first use are not uploaded again.
    void* TextureHandle(Texture& tex);

    // The size the last frame's 3D image was drawn at (the render quality's scale of the
    // window) and its samples per pixel (0: no anti-aliasing); 0 while closed.
    int imageWidth() const;
    int imageHeight() const;
    int antiAliasSamples() const;
    // Draw calls and triangles the last frame's 3D image took (shadow pass included).
    int drawCalls() const;
    long triangles() const;

    // Asks for the next presented frame as a PNG at `pngPath`; written at that Present()
    // (success logged as info, failure as an error). False while closed or for an empty path.
    bool CaptureScreenshot(const std::string& pngPath);
    bool screenshotPending() const;

    void BeginFrame() override;
    void Render() override;
    void Present() override;

  private:
    struct Window;
    void ToggleOnF11();
    void WriteScreenshot();

    EngineContext& engine_;
    std::unique_ptr<Window> window_;
};

}  // namespace strike
