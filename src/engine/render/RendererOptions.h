#pragma once

#include <string>

namespace engine {

// How the renderer draws: into a window on the desktop, or into an offscreen surface.
struct RendererOptions {
    // Offscreen: a software renderer on a surface of width x height; needs no display.
    bool headless = false;
    // The window's (or the surface's) size in pixels. The window can be resized; the canvas
    // fills it (see Canvas).
    int width = 540;
    int height = 960;
    std::string title;
    bool vsync = true;
    // Draw in every frame's draw phase. Off, a frame is drawn only when a screenshot is taken:
    // a headless run that nobody watches need not paint thousands of frames.
    bool drawEveryFrame = true;
};

} // namespace engine
