#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/RendererOptions.h"
#include "engine/render/SurfaceCompositor.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Color.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Object.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Vector2.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Image;
class Sprite;
class Text;
class Transform;

// The drawing behind Renderer (see Renderer.h for what a frame shows and how it is drawn),
// through SDL2: a window with SDL's accelerated renderer, or an offscreen surface that the
// SurfaceCompositor draws into. Only Renderer uses it; its calls are Renderer's (see there),
// with the SDL surface and window themselves in place of the frame's pixels and window id.
class RenderBackend {
public:
    explicit RenderBackend(const RendererOptions& options);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    void DrawFrame();
    bool lastFrameChanged() const { return lastChanged_; }
    void Invalidate() { invalid_ = true; }
    void SetDrawAllowed(bool allowed) { drawAllowed_ = allowed; }
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    Color ReadPixel(int x, int y);
    bool headless() const { return surface_ != nullptr; }
    // The offscreen surface with every drawing command carried out (headless only; else nullptr).
    SDL_Surface* FlushedSurface();
    SDL_Window* window() const { return window_; }
    int outputWidth() const;
    int outputHeight() const;
    void ResizeSurface(int width, int height);
    uint64_t textRasterizations() const;
    uint64_t groupCompositions() const { return groupCompositions_; }
    uint64_t layersBeneathReused() const { return beneathReuses_; }
    uint64_t framesRedrawnWhereMoved() const { return movedRedraws_; }
    int lastFrameDrawCount() const { return drawCount_; }
    void SetLetterboxColor(Color color) { letterbox_ = color; }
    // The size of the window texture a sprite is drawn from (0, 0 when it has none).
    void PictureTextureSize(const Sprite* sprite, int* width, int* height) const;

private:
    struct NodeState {
        float alpha = 1.0f;
        SDL_Rect clip{};
        Matrix4x4 m; // the parent's matrix: world, or relative to the root of the open group
    };
    struct SpriteTexture {
        std::shared_ptr<ObjectLife> life;
        const Sprite* sprite = nullptr;
        SDL_Texture* texture = nullptr; // window: made when first needed
        float textureScale = 0; // window: the texture's size over the picture's (at most 1)
        PixelBuffer pixels; // headless: the premultiplied picture
        bool opaque = false;
        int width = 0, height = 0;
        long lastUsed = 0; // the frame that last drew it
        // Headless: frames in a row in which a new resampled size was asked for (a picture
        // that grows or shrinks every frame is mapped instead of resampled each time).
        long resampleFrame = -10;
        int resampleRun = 0;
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
        bool flipX, flipY;
        bool operator==(const ScaledKey&) const = default;
    };
    // One piece of the frame, as the walk writes it down. Plain data, compared bytewise.
    struct Piece {
        enum Kind : uint32_t { Quad, Polygon };
        Kind kind;
        SDL_Rect clip;
        PieceSource source;
        Matrix4x4 m;
        Rect local, uv; // Quad
        Color color;
        uint32_t first, count; // Polygon: points (local, uv) in polygonPoints_
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        std::shared_ptr<ObjectLife> life;
        PixelBuffer pixels;
        long lastUsed = 0;
    };
    // A subtree turned, tilted or scaled as a whole (headless): its pieces [first, end) hold
    // matrices relative to its root, whose world matrix is `world`. The layers [first,
    // layersEnd) are composed; the labels after them are drawn on their own, mapped once rather
    // than twice (a label kept upright on a tilted card stays sharp, and may fade without the
    // layers being composed again). Plain data, compared bytewise.
    struct Group {
        const Transform* root;
        uint32_t first, layersEnd, end; // pieces_
        uint32_t pointsFirst, pointsEnd; // polygonPoints_
        SDL_Rect clip; // of every piece in it
        Matrix4x4 world;
        float kx, ky; // pixels of the composed picture a root unit, along x and y
        float gridX, gridY; // the root rect's left and top edges on the pixel grid (fractions)
    };
    // What a group's layers looked like last frame and, once that stayed the same, their
    // composed picture.
    struct GroupPicture {
        std::vector<Piece> pieces; // polygon points numbered from the group's first
        std::vector<Vector2> points;
        float kx = 0, ky = 0, gridX = 0, gridY = 0;
        SpriteTexture picture; // pixels only
        bool composed = false;
        Rect extent; // of the picture, in root units
        Rect shown; // the part of the picture that is not clear, in fractions (y up)
        long lastUsed = 0;
    };

    // Writes the frame's pieces into pieces_; true when they differ from those drawn last.
    bool CollectFrame();
    // Draws pieces_ (the back buffer or the surface), not presented.
    void DrawPieces();
    void DrawTrees();
    // Headless: whether the pieces beneath the first group are those drawn last frame; when
    // not, they are written down for the next frame to compare.
    bool SameBeneath(uint64_t rasterizedBefore);
    // The surface as it stands after the pieces beneath the first group: kept, or put back.
    void KeepBeneath();
    void RestoreBeneath(const SDL_Rect& area);
    // Headless: whether only the one group moved or changed since last frame (the pieces above
    // it are those drawn last too); when so, redrawArea_ holds where it was and is.
    bool OnlyTheGroupChanged();
    // The pixels a group's pieces may touch, with a margin for rounding (inside its clip).
    SDL_Rect Footprint(const Group& group) const;
    void DrawNode(Transform* t, NodeState state);
    void DrawImage(const Image& image, float alpha, const Matrix4x4& m);
    void DrawText(const Text& text, float alpha, const Matrix4x4& m);
    // Whether a subtree under matrix m is drawn as one group (headless; see Group); when so,
    // opens it.
    bool OpenGroup(const Transform* root, const NodeState& state);
    // Keeps the open group when it is worth composing; else its pieces get world matrices again.
    void CloseGroup();
    void DrawGroup(const Group& group);
    // The group's pieces from `from` on, each by itself.
    void DrawGroupPieces(const Group& group, uint32_t from);
    bool SameAsSeen(const Group& group, const GroupPicture& seen) const;
    void Remember(const Group& group, GroupPicture& seen);
    // Composes the group's pieces into seen.picture; false when it would be too large.
    bool Compose(const Group& group, GroupPicture& seen);
    void DrawPiece(const Piece& piece, const Matrix4x4& m);
    // A rectangle of the object (local units) showing the part `uv` of the source (fractions,
    // y up: 0, 0 is the lower left).
    void DrawRectPiece(const PieceSource& source, const Matrix4x4& world, Rect local, Rect uv, Color color);
    // A textured (or plain) polygon: points of the object and their texture fractions.
    void DrawPolygon(const PieceSource& source, const Matrix4x4& world, const Vector2* local, const Vector2* uv,
                     int count, Color color);
    // A new piece at the end of the frame's list, inside the clip of the node being walked.
    Piece& AddPiece(Piece::Kind kind, const PieceSource& source, const Matrix4x4& world, Color color);
    // Carrying out the pieces written down.
    void RenderQuad(const Piece& piece);
    void RenderPolygon(const PieceSource& source, const Matrix4x4& world, const Vector2* local, const Vector2* uv,
                       int count, Color color);
    void RenderPolygonHeadless(const PieceSource& source, const Vector2* uv, int count, Color color);
    // false: the piece is to be drawn as a polygon instead.
    bool DrawUprightHeadless(const PieceSource& source, const SDL_FRect& dst, Rect uv, Color color, bool flipX,
                             bool flipY);
    // The frame's clear is put off until the first piece: a piece that covers the whole output
    // with opaque pixels makes it unnecessary (every screen has a full-screen background).
    void ClearBefore(const SDL_FRect* cover, bool opaque);
    SpriteTexture* EntryOf(const Sprite* sprite);
    // Lets the pictures drawn longest ago go (textures or copies) until `bytes` more fit in
    // kPictureBytesKept; those drawn in this frame stay.
    void MakeRoomForPicture(size_t bytes);
    void DropEntry(std::unordered_map<const Sprite*, SpriteTexture>::iterator it);
    // In a window a picture's texture is no larger than it is drawn: at the canvas-to-window
    // scale (or `drawnScale`, window pixels a picture pixel, when it is drawn larger), never
    // above its own size; made again from the picture when it is to be drawn larger.
    SDL_Texture* SdlTextureOf(const PieceSource& source, float drawnScale = 0.0f);
    // A run of glyphs as a texture for SDL's renderer (white glyphs; made once).
    SDL_Texture* GlyphTextureOf(TextCache::Run& run);
    // The region resampled to w x h (mirrored as asked); nullptr when the picture's drawn size
    // changes every frame and is better mapped than resampled.
    const PixelBuffer* Scaled(SpriteTexture& sprite, float sx, float sy, float sw, float sh, int w, int h, bool flipX,
                              bool flipY);
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ToSdlRect(Rect windowRect) const;
    void FreeTextures();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SurfaceCompositor> compositor_;
    std::unique_ptr<TextCache> textCache_;
    // Pictures are decoded again from their bytes when drawn after they went: the screens
    // closed longest ago give their room to the one opened.
    static constexpr size_t kPictureBytesKept = size_t(32) << 20;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    // Pictures whose textures this frame made, whose pixels go when the frame is drawn.
    std::vector<const Sprite*> uploaded_;
    size_t pictureBytes_ = 0; // of the pictures in sprites_
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    std::vector<Canvas*> canvases_; // the root canvases of the frame being written down
    std::vector<Group> groups_, shownGroups_;
    std::unordered_map<const Transform*, GroupPicture> groupPictures_;
    uint64_t groupCompositions_ = 0;
    int openGroup_ = -1; // index in groups_ while its subtree is walked
    Matrix4x4 snapGrid_; // root units -> the open group's pixel grid (labels snap to it)
    Scene::HookId drawHook_ = 0;
    bool drawEveryFrame_ = true;
    Color letterbox_ = Color::FromHex(0x1E1A17);
    long frame_ = 0;
    int drawCount_ = 0;
    // The frame being written down and the one drawn last (swapped after a draw).
    std::vector<Piece> pieces_, shownPieces_;
    std::vector<Vector2> polygonPoints_, shownPolygonPoints_;
    SDL_Rect collectClip_{};
    bool sourcesChanged_ = false; // a picture or label was (re)made during the walk
    bool lastChanged_ = true;
    bool invalid_ = true;
    bool drawAllowed_ = true;
    int shownW_ = -1, shownH_ = -1;
    Color shownLetterbox_{};
    // Polygon scratch (window pixels), kept between frames.
    std::vector<SDL_Vertex> clipA_, clipB_, triangles_;
    std::vector<SDL_FPoint> screenPoints_;
    int outW_ = 0;
    int outH_ = 0;
    SDL_Rect currentClip_{-1, -1, -1, -1};
    bool videoStarted_ = false;
    bool clearPending_ = false;
    // Headless, while a group moves over pieces that stay as they were (a card dragged over
    // the screen): those pieces, the surface as they left it, and whether that is kept. The
    // frame starts from a copy of it instead of drawing them again.
    std::vector<Piece> beneath_;
    std::vector<Vector2> beneathPoints_;
    std::vector<uint8_t> beneathPixels_;
    int beneathW_ = 0, beneathH_ = 0;
    Color beneathLetterbox_{};
    uint32_t beneathEnd_ = 0; // pieces_ before the first group; 0: none kept
    bool beneathSame_ = false; // this frame's equal those written down
    bool beneathKept_ = false; // beneathPixels_ shows them
    uint64_t beneathReuses_ = 0;
    // The pieces above the group as last drawn, the group's root and footprint then, and
    // whether this frame redraws only redrawArea_ (the rest of the surface shows last frame).
    std::vector<Piece> above_;
    std::vector<Vector2> abovePoints_;
    const Transform* movedRoot_ = nullptr;
    SDL_Rect movedArea_{};
    SDL_Rect redrawArea_{};
    bool redrawMoved_ = false;
    uint64_t movedRedraws_ = 0;
};

} // namespace engine
