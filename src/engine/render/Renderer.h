#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/RendererOptions.h"
#include "engine/render/SurfaceCompositor.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Vector2.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Sprite;
class Text;
class Transform;
struct Matrix4x4;

// Draws the root canvases of the scene, once per frame in the frame's draw phase.
//
// Each canvas tree is drawn depth first in sibling order (a parent before its children, the
// last sibling on top): images and labels with their colour times the alpha of the canvas
// groups above them, placed by their world corners. Rotation about z tilts a picture; rotation
// about x or y is seen as a flat card under an orthographic view (its width shrinks by the cosine,
// and past 90 degrees it is seen from behind, mirrored; see GraphicSide). Everything is clipped
// to the canvas area (the rest of the window is letterbox) and inside a RectMask to the mask.
//
// Pieces that stand upright (no turn about x or y, no tilt) are copies of rectangles; turned
// ones are textured triangles. In a window SDL's (accelerated) renderer draws both. Headless,
// the upright pieces are composited straight into the surface (see SurfaceCompositor) from
// pictures resampled once to the size they are drawn at, and SDL's software renderer draws the
// triangles into the same surface.
//
// One renderer at a time: it sets the Screen size from its output size each frame, and the
// canvases follow.
class Renderer {
public:
    // Throws std::runtime_error with SDL's reason when the window or surface cannot be made.
    explicit Renderer(const RendererOptions& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame now (the draw phase calls it) and shows it in the window.
    void DrawFrame();
    // Writes the last frame drawn to a PNG file; false, with the reason in `error`, when it
    // cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The RGBA colour of one pixel of the last frame (window pixels, y up; tests).
    Color ReadPixel(int x, int y);

    bool headless() const { return surface_ != nullptr; }
    // The offscreen surface with every drawing command carried out (headless only; else nullptr).
    SDL_Surface* FlushedSurface();
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The size drawn into, in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // Resizes the offscreen surface (headless only; a window is resized by the player).
    void ResizeSurface(int width, int height);

    // How many times a label's text has been rasterised since the renderer was made.
    uint64_t textRasterizations() const;
    // Textured or filled pieces drawn in the last frame.
    int lastFrameDrawCount() const { return drawCount_; }
    // The letterbox colour around the canvas area.
    void SetLetterboxColor(Color color) { letterbox_ = color; }

private:
    struct NodeState {
        float alpha = 1.0f;
        SDL_Rect clip{};
    };
    struct SpriteTexture {
        std::shared_ptr<ObjectLife> life;
        const Sprite* sprite = nullptr;
        SDL_Texture* texture = nullptr; // made when first needed
        PixelBuffer pixels;             // headless: the premultiplied picture
        bool opaque = false;
    };
    // What a piece shows: a sprite, a run of glyphs, or nothing (a plain rectangle).
    struct PieceSource {
        SpriteTexture* sprite = nullptr;
        TextCache::Run* glyphs = nullptr;
    };
    // A sprite region resampled to the pixel size it is drawn at (headless).
    struct ScaledKey {
        const ObjectLife* life;
        int sx, sy, sw, sh; // the region, in 1/16 pixels
        int w, h;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        std::shared_ptr<ObjectLife> life;
        PixelBuffer pixels;
        long lastUsed = 0;
    };

    void DrawTrees();
    void DrawNode(Transform* t, NodeState state);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha);
    // A rectangle of the object (local units) showing the part `uv` of the source (fractions,
    // y up: 0, 0 is the lower left).
    void DrawRectPiece(const PieceSource& source, const Matrix4x4& world, Rect local, Rect uv, Color color);
    // A textured (or plain) polygon: points of the object and their texture fractions.
    void DrawPolygon(const PieceSource& source, const Matrix4x4& world, const Vector2* local, const Vector2* uv,
                     int count, Color color);
    void DrawUprightHeadless(const PieceSource& source, const SDL_FRect& dst, Rect uv, Color color);
    // The frame's clear is put off until the first piece: a piece that covers the whole output
    // with opaque pixels makes it unnecessary (every screen has a full-screen background).
    void ClearBefore(const SDL_FRect* cover, bool opaque);
    SpriteTexture* EntryOf(const Sprite* sprite);
    SDL_Texture* SdlTextureOf(const PieceSource& source);
    const PixelBuffer* Scaled(SpriteTexture& sprite, float sx, float sy, float sw, float sh, int w, int h);
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ToSdlRect(Rect windowRect) const;
    // SDL's queued drawing is carried out before the compositor writes to the surface.
    void SyncSdl();
    void FreeTextures();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SurfaceCompositor> compositor_;
    std::unique_ptr<TextCache> textCache_;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    Scene::HookId drawHook_ = 0;
    bool drawEveryFrame_ = true;
    Color letterbox_ = Color::FromHex(0x1E1A17);
    long frame_ = 0;
    int drawCount_ = 0;
    int outW_ = 0;
    int outH_ = 0;
    SDL_Rect currentClip_{-1, -1, -1, -1};
    bool videoStarted_ = false;
    bool clearPending_ = false;
    bool sdlPending_ = false;
};

} // namespace engine
