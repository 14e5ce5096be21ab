/*
 * Owns the window and drives each windowed frame from size query to buffer swap. Open builds
 * everything in a local Window and hands it to window_ only once all of it works, so a non-null
 * window_ means SDL, GL, ImGui and the renderer are ready. BeginFrame fixes the frame's pixel
 * size, Render draws the cameras and starts the ImGui frame, and Present finishes that frame and
 * shows it. frameActive links the last two: Present does nothing unless Render has run since the
 * last one. While closed, queries return empty values and frame calls return at once.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldTextOverlay.h"
#include "engine/render/gl/GlRenderer.h"

namespace strike {

// Everything that lives and dies with the open window. Open creates it only after SDL's video
// subsystem has started, because the destructor always shuts that subsystem down again.
struct RenderSystem::Window {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    ImGuiContext* imgui = nullptr;
    bool imguiSdl = false, imguiGl = false;  // which ImGui backends are initialised
    ImFont* font = nullptr;
    float fontSize = 0;
    std::unique_ptr<GlRenderer> renderer;
    RenderQueue queue;
    int width = 0, height = 0;  // drawable pixels this frame
    bool frameActive = false;
    std::string screenshotPath;

    // GL and ImGui both act on a current context, so Render and Present select this window's pair
    // before using either.
    void MakeCurrent() const {
        SDL_GL_MakeCurrent(sdl, gl);
        ImGui::SetCurrentContext(imgui);
    }

    // Tears down whatever was made, newest first; safe on a half-built window.
    ~Window() {
        // The renderer's GL objects can only be deleted while their context is current, so this
        // comes before the reset and the context goes after it.
        if (gl) SDL_GL_MakeCurrent(sdl, gl);
        renderer.reset();
        if (imgui) {
            ImGui::SetCurrentContext(imgui);
            // Backends keep their state in the ImGui context, so they shut down before it is
            // destroyed. The flags skip a backend that never started.
            if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
            if (imguiSdl) ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(imgui);
        }
        if (gl) SDL_GL_DeleteContext(gl);
        if (sdl) SDL_DestroyWindow(sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

ImFont* LoadFont(const WindowOptions& options) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    // ImGui aborts on a missing font file, so look first.
    if (!std::filesystem::is_regular_file(options.fontPath, ec)) {
        Log::Warning("font " + options.fontPath + " not found; interface text is Latin only");
        return io.Fonts->AddFontDefault();
    }
    ImFontConfig config;
    config.FontNo = options.fontFaceIndex;
    config.OversampleH = 1;  // keeps the Chinese atlas at 1024 x 2048
    config.OversampleV = 1;
    return io.Fonts->AddFontFromFileTTF(options.fontPath.c_str(), options.fontSize, &config,
                                        io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
}

}  // namespace

RenderSystem::RenderSystem(EngineContext& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Open(const WindowOptions& options) {
    // Debug builds stop here on a second call; with assertions off, the open window is kept and
    // the new options are ignored.
    assert(!window_ && "RenderSystem::Open called twice");
    if (window_) return true;
    if (engine_.options().headless) {
        Log::Error("RenderSystem: a headless engine draws nothing; no window opened");
        return false;
    }
    if (options.width <= 0 || options.height <= 0 || options.fontSize <= 0) {
        Log::Error("RenderSystem: window and font sizes must be positive");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("RenderSystem: no video: ") + SDL_GetError());
        return false;
    }
    // From here on, each early return destroys w, which undoes the steps made so far, including
    // the video start above.
    auto w = std::make_unique<Window>();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (w->sdl) w->gl = SDL_GL_CreateContext(w->sdl);
    // One check covers both failures: without a window no context is tried, and gl stays null.
    if (!w->gl) {
        Log::Error(std::string("RenderSystem: no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(w->sdl, w->gl);
    // epoxy reports major * 10 + minor, so 3.3 is 33 and 4.1 is 41. It asks the current context,
    // hence the MakeCurrent above.
    if (epoxy_gl_version() < 33) {
        Log::Error("RenderSystem: OpenGL " + std::to_string(epoxy_gl_version()) +
                   " is older than 3.3");
        return false;
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Warning("RenderSystem: vsync is not available");
    Log::Info(std::string("RenderSystem: video driver ") + SDL_GetCurrentVideoDriver() +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    IMGUI_CHECKVERSION();
    w->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(w->imgui);
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    w->font = LoadFont(options);
    w->fontSize = w->font ? w->font->FontSize : 0;
    // The results are stored before they are tested, so if just one backend starts, the destructor
    // still shuts that one down.
    w->imguiSdl = ImGui_ImplSDL2_InitForOpenGL(w->sdl, w->gl);
    w->imguiGl = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!w->imguiSdl || !w->imguiGl) {
        Log::Error("RenderSystem: the ImGui backends did not start");
        return false;
    }
    w->renderer = std::make_unique<GlRenderer>();
    if (!w->renderer->ready()) return false;  // the shader error is logged

    // Fullscreen or the window manager may give another size than the options asked for, so the
    // real one is read back and Screen is right before the first frame.
    SDL_GL_GetDrawableSize(w->sdl, &w->width, &w->height);
    Screen::SetSize(w->width, w->height);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->sdl), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0)
        Screen::SetDpi(dpi);
    // The last step: until now isOpen() was false, and a failure above left window_ null so that
    // Open can be tried again.
    window_ = std::move(w);
    return true;
}

void RenderSystem::Close() {
    window_.reset();
}

bool RenderSystem::frameActive() const {
    return window_ && window_->frameActive;
}

std::string RenderSystem::videoDriver() const {
    const char* name = window_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

bool RenderSystem::onDisplay() const {
    const std::string driver = videoDriver();
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

bool RenderSystem::vsync() const {
    // onDisplay() is false while closed, so the swap interval isn't queried without a window. Any
    // nonzero interval counts, including SDL's -1 for adaptive sync.
    return onDisplay() && SDL_GL_GetSwapInterval() != 0;
}

int RenderSystem::displayRefreshRate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetWindowDisplayMode(window_->sdl, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool RenderSystem::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test also
    // recognises the desktop mode that Open and SetFullscreen use.
    return window_ && (SDL_GetWindowFlags(window_->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

void RenderSystem::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_->sdl, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("RenderSystem: fullscreen switch failed: ") + SDL_GetError());
}

void* RenderSystem::UiFont() const {
    return window_ ? window_->font : nullptr;
}

float RenderSystem::UiFontSize() const {
    return window_ ? window_->fontSize : 0;
}

void* RenderSystem::TextureHandle(Texture& tex) {
    if (!window_) return nullptr;
    const GLuint name = window_->renderer->textures().Get(tex);
    // Widens the GL name to pointer size before the cast. The result is a number in disguise and
    // must not be dereferenced.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(name));
}

int RenderSystem::imageWidth() const {
    return window_ ? window_->renderer->imageWidth() : 0;
}

int RenderSystem::imageHeight() const {
    return window_ ? window_->renderer->imageHeight() : 0;
}

int RenderSystem::antiAliasSamples() const {
    return window_ ? window_->renderer->samples() : 0;
}

int RenderSystem::drawCalls() const {
    return window_ ? window_->renderer->drawCalls() : 0;
}

long RenderSystem::triangles() const {
    return window_ ? window_->renderer->triangles() : 0;
}

bool RenderSystem::CaptureScreenshot(const std::string& pngPath) {
    if (!window_ || pngPath.empty()) return false;
    // Only one request is held: a second call before the next Present() replaces the first path.
    window_->screenshotPath = pngPath;
    return true;
}

bool RenderSystem::screenshotPending() const {
    return window_ && !window_->screenshotPath.empty();
}

void RenderSystem::BeginFrame() {
    if (!window_) return;
    Window& w = *window_;
    // Render, Present and the screenshot all reuse this size, so they agree even if the window
    // changes in mid-frame.
    SDL_GL_GetDrawableSize(w.sdl, &w.width, &w.height);
    // A minimised window has no pixels; the screen keeps its last size meanwhile.
    if (w.width > 0 && w.height > 0 && (w.width != Screen::width() || w.height != Screen::height()))
        Screen::SetSize(w.width, w.height);
}

void RenderSystem::Render() {
    if (!window_) return;
    Window& w = *window_;
    w.MakeCurrent();
    // A switch made here reaches width and height at the next BeginFrame; this frame still draws
    // at the old size.
    ToggleOnF11();

    RenderWorld& world = engine_.GetSystem<RenderWorld>();
    const std::vector<Camera*> cameras = Camera::allCameras();
    // The sun's shadows are fitted to the main camera (else the first one): what the
    // player looks at.
    const Camera* main = Camera::main();
    // Without a main camera or any enabled one this is null, and the loop below has nothing to
    // draw.
    const Camera* shadowed = main ? main : (cameras.empty() ? nullptr : cameras.front());
    w.renderer->Begin(w.width, w.height, world.quality(), cameras);
    for (Camera* camera : cameras) {
        w.queue.Build(*camera, world);
        // The shadow pass needs the casters Build has just listed, and runs before DrawCamera so
        // that the camera's image can use the result. The queue is refilled for the next camera,
        // so nothing may hold on to it.
        if (camera == shadowed) w.renderer->DrawShadows(*camera, w.queue, world);
        w.renderer->DrawCamera(*camera, w.queue, world);
    }
    w.renderer->End();

    // Both backends must begin their frame before ImGui::NewFrame, which relies on the display
    // size and input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    w.frameActive = true;
    // Adds to ImGui's draw lists, so it has to follow NewFrame.
    DrawWorldTexts(cameras, world, w.font);
}

void RenderSystem::Present() {
    if (!window_ || !window_->frameActive) return;
    Window& w = *window_;
    w.MakeCurrent();
    ImGui::Render();
    // The 3D image may be drawn at a reduced size, so the viewport is set back to the whole window
    // for the interface.
    glViewport(0, 0, w.width, w.height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    w.frameActive = false;
    // Read before the swap: afterwards the back buffer's content is undefined.
    if (!w.screenshotPath.empty()) WriteScreenshot();
    SDL_GL_SwapWindow(w.sdl);
}

void RenderSystem::ToggleOnF11() {
    if (Input::GetKeyDown(KeyCode::F11)) SetFullscreen(!fullscreen());
}

void RenderSystem::WriteScreenshot() {
    Window& w = *window_;
    // Taking the path out clears the request before writing, so a failed write isn't retried every
    // frame. A moved-from string has no guaranteed content, hence the explicit clear.
    const std::string path = std::move(w.screenshotPath);
    w.screenshotPath.clear();
    // Three bytes per RGB pixel, rows without padding: 1920 x 1080 gives a stride of 5760 and a
    // buffer of 6,220,800 bytes.
    const int stride = w.width * 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride * w.height));
    // By default GL pads rows to 4 bytes: at width 1366 a row of 4098 would take 4100, skewing the
    // image and overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w.width, w.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), w.width, w.height, 3, pixels.data(), stride);
    // The flip flag is global to stb_image_write, so it is put back for other users.
    stbi_flip_vertically_on_write(0);
    if (ok)
        Log::Info("screenshot written to " + path);
    else
        Log::Error("screenshot could not be written to " + path);
}

}  // namespace strike
