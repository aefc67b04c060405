#pragma once

#include "engine/render/RendererOptions.h"
#include "engine/scene/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class RenderBackend;
class Sprite;

// Draws the root canvases of the scene, once per frame in the frame's draw phase.
//
// Each canvas tree is drawn depth first in sibling order (a parent before its children, the
// last sibling on top): images and labels with their colour times the alpha of the canvas
// groups above them, placed by their world corners. Rotation about z tilts a picture; rotation
// about x or y is seen as a flat card under an orthographic view (its width shrinks by the cosine,
// and past 90 degrees it is seen from behind, mirrored; see GraphicSide). Everything is clipped
// to the canvas area (the rest of the window is letterbox) and inside a RectMask to the mask.
//
// A frame is drawn in two passes: the walk over the trees writes down every piece (what it
// shows, where, in which colour, inside which clip) without drawing; then the pieces are drawn.
// When the list is the one drawn last time, nothing on screen would change, and a window frame
// neither draws nor presents (lastFrameChanged() tells the frame loop, which then may wait).
// The lists keep their memory from frame to frame: drawing allocates nothing while the pictures
// and labels stay the same.
//
// Pieces that stand upright (no turn about x or y, no tilt; mirrored allowed) are copies of
// rectangles; turned ones are textured polygons. In a window SDL's (accelerated) renderer draws
// both. Headless, everything is composited straight into the surface (see SurfaceCompositor):
// upright pieces from pictures resampled once to the size they are drawn at (and kept while
// drawn), turned ones and pieces whose size changes every frame by an affine map of the picture.
// A subtree that is turned, tilted or scaled as a whole (a card being dragged) is written down
// relative to its root; headless, while its pieces stay the same from frame to frame, they are
// composed once into one picture (at the canvas scale, or smaller when drawn smaller), and that
// picture is mapped by the root's matrix: one mapped piece instead of a mapped picture per
// layer. While the pieces beneath the first such subtree stay as they were, a headless frame
// starts from a copy of the surface as they left it; while everything but that one subtree
// stays as it was, only where it was and is is drawn again (the pixels exactly as a frame
// drawn whole).
//
// One renderer at a time: it sets the Screen size from its output size each frame, and the
// canvases follow.
//
// The drawing itself is RenderBackend's (SDL2); this header names no SDL type.
class Renderer {
public:
    // Throws std::runtime_error with SDL's reason when the window or surface cannot be made.
    explicit Renderer(const RendererOptions& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame now (the draw phase calls it) and shows it in the window. In a window a
    // frame whose pieces are those shown already is neither drawn nor presented.
    void DrawFrame();
    // Whether the last DrawFrame found anything changed (and so drew and presented).
    bool lastFrameChanged() const;
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void Invalidate();
    // Off: frames are written down and compared but not drawn (the frame loop has just drawn
    // one and runs more for loads in flight); a skipped change is drawn by the next frame allowed.
    void SetDrawAllowed(bool allowed);
    // Writes the last frame drawn to a PNG file; false, with the reason in `error`, when it
    // cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The RGBA colour of one pixel of the last frame (window pixels, y up; tests).
    Color ReadPixel(int x, int y);

    bool headless() const;
    // The pixels of the last frame drawn, 0xAARRGGBB, top row first, framePitch() pixels a row
    // (headless only; else nullptr).
    const uint32_t* framePixels() const;
    int framePitch() const;
    // The window's id in the platform's events (0 headless).
    uint32_t windowId() const;
    // The size drawn into, in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // Resizes the offscreen surface (headless only; a window is resized by the player).
    void ResizeSurface(int width, int height);

    // How many times a label's text has been rasterised since the renderer was made.
    uint64_t textRasterizations() const;
    // How many times a group's layers have been composed into one picture (headless).
    uint64_t groupCompositions() const;
    // How many frames started from a copy of the pieces beneath a moving group, as the last
    // frame drew them (headless).
    uint64_t layersBeneathReused() const;
    // How many frames drew again only where a moving group was and is, the rest of the frame
    // as last drawn (headless; nothing else on screen changed).
    uint64_t framesRedrawnWhereMoved() const;
    // Textured or filled pieces drawn in the last frame.
    int lastFrameDrawCount() const;
    // The letterbox colour around the canvas area.
    void SetLetterboxColor(Color color);
    // The size of the texture a picture is drawn from in a window (0, 0 headless, and before
    // its first draw): no larger than it is drawn.
    void PictureTextureSize(const Sprite& sprite, int* width, int* height) const;
    // The scale at which a window of width x height makes the texture of a picture drawn at the
    // canvas's scale (a full-screen background): the canvas scale, never above 1. Pictures
    // decoded ahead are made at it too (Sprite::DecodeAhead).
    static float PictureScale(int width, int height);

private:
    std::unique_ptr<RenderBackend> backend_;
};

} // namespace engine
