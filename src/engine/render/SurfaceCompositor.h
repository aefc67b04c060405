#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/scene/Color.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

// Draws upright pieces straight into the offscreen surface (ARGB8888, opaque), or into a clear
// picture that is drawn later as one piece (premultiplied, its alpha kept: source-over is
// associative, so layers composed there and then drawn look as if drawn one by one): solid
// rectangles, premultiplied pictures and glyph masks, each tinted by a colour and alpha, with
// source-over blending inside a clip rectangle. It does the work of SDL's software renderer for
// the common case several times faster (no generic per-pixel conversion; copies where the
// picture is opaque, skips where it is clear), which keeps a headless frame within budget.
//
// Pieces cover the whole pixels whose centres they contain: a piece from x 10.4 to 20.6 covers
// columns 10 to 20. The picture given to Blit must already have the piece's pixel size.
class SurfaceCompositor {
public:
    explicit SurfaceCompositor(SDL_Surface* target);
    explicit SurfaceCompositor(PixelBuffer& target);

    void SetClip(const SDL_Rect& clip);
    void ResetClip();
    // Only the pixels inside `area` are written, each exactly as drawing without it would write
    // it (a frame redrawn where something moved). Unlike the clip, it does not change where a
    // mapped picture's row starts sampling. Everything while unset.
    void SetRedrawArea(const SDL_Rect& area);
    void ResetRedrawArea();
    // Every pixel, the clip ignored (into a picture: premultiplied, alpha kept).
    void Clear(Color color);

    // The pixel box of a piece at (x, y, w, h) window pixels (top-left based), before clipping.
    static SDL_Rect PixelBox(float x, float y, float w, float h);

    void Fill(const SDL_Rect& box, Color color);
    // `picture` over `box` (same size), tinted by `color` (white and alpha 1: as it is).
    void Blit(const PixelBuffer& picture, const SDL_Rect& box, Color color);
    // A glyph mask (one byte of coverage a pixel, `pitch` bytes a row) over `box` in `color`.
    void BlitMask(const uint8_t* mask, int pitch, const SDL_Rect& box, Color color);

    // Turned, tilted, mirrored or resized pieces: a convex polygon (window pixels, y down)
    // covering the pixels whose centres lie inside it. Under an orthographic view a piece's
    // picture lies on it by an affine map: picture pixel u = ux * x + uy * y + u0, v likewise,
    // for the window pixel centre (x, y); each covered pixel takes its nearest picture pixel.
    struct Affine {
        float ux = 1, uy = 0, u0 = 0;
        float vx = 0, vy = 1, v0 = 0;
    };
    void FillPolygon(const SDL_FPoint* points, int count, Color color);
    void BlitPolygon(const PixelBuffer& picture, const SDL_FPoint* points, int count, const Affine& map, Color color);
    void BlitMaskPolygon(const uint8_t* mask, int width, int height, const SDL_FPoint* points, int count,
                         const Affine& map, Color color);

private:
    // Calls row(y, x0, x1, yc, from) for each row's run of covered pixels [x0, x1), inside the
    // clip and the redraw area; `from` is where the run would start without the redraw area.
    template <class RowFn>
    void Spans(const SDL_FPoint* points, int count, RowFn row) const;
    // The part of `box` inside the clip; false when nothing is left. dx, dy: how far the
    // visible part starts inside the box.
    bool Visible(const SDL_Rect& box, SDL_Rect& out, int& dx, int& dy) const;
    uint32_t* Row(int y) const { return pixels_ + size_t(y) * pitch_; }

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    size_t pitch_ = 0; // pixels a row
    bool alpha_ = false; // a picture's alpha is kept; the surface is opaque
    SDL_Rect clip_{};
    SDL_Rect area_{}; // the redraw area
    SDL_Rect written_{}; // the clip within the redraw area
};

} // namespace engine
