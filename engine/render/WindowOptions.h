#pragma once
// How the windowed runner's window is made (see RenderSystem::Open).
#include <string>

namespace strike {

struct WindowOptions {
    std::string title = "Strikepoint";
    int width = 1280;         // pixels, > 0
    int height = 720;         // pixels, > 0
    bool vsync = true;        // off for benchmarks: frames then run as fast as GL allows
    bool fullscreen = false;  // desktop-sized; F11 toggles it while running
    bool resizable = true;
    // The interface font: one atlas of Latin and common Simplified Chinese glyphs, built at
    // open. A missing file falls back to ImGui's built-in Latin-only font, with a warning.
    std::string fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int fontFaceIndex = 0;  // face inside a .ttc collection
    float fontSize = 28;    // pixels of the atlas glyphs; text scales from here
};

}  // namespace strike
