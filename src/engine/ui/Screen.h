#pragma once

namespace engine {

// The size of the window (or of the offscreen surface) in pixels. The renderer sets it when the
// window is made and whenever its size changes; root canvases follow it at once.
class Screen {
public:
    static int width();
    static int height();
    // Called by the renderer (and by tests that lay out without one). Sizes below 1 count as 1.
    static void SetSize(int width, int height);
};

} // namespace engine
