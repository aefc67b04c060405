#pragma once

#include "engine/render/RendererOptions.h"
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
class TextCache;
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
    void DrawNode(Transform* t, NodeState state);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha);
    // A textured (or, without texture, filled) polygon: local points of the object, texture
    // coordinates as fractions with y up (0, 0 at the sprite's lower left).
    void DrawPolygon(SDL_Texture* texture, const Matrix4x4& world, const Vector2* local, const Vector2* uv, int count,
                     Color color);
    // A rectangle of the object (local units) showing the part `uv` of the texture.
    void DrawRectPiece(SDL_Texture* texture, const Matrix4x4& world, Rect local, Rect uv, Color color);
    void DrawTrees();
    SDL_Texture* TextureOf(const Sprite* sprite);
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ToSdlRect(Rect windowRect) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> textCache_;
    struct SpriteTexture {
        std::shared_ptr<ObjectLife> life;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    Scene::HookId drawHook_ = 0;
    Color letterbox_ = Color::FromHex(0x1E1A17);
    long frame_ = 0;
    int drawCount_ = 0;
    int outW_ = 0;
    int outH_ = 0;
    SDL_Rect currentClip_{-1, -1, -1, -1};
    bool videoStarted_ = false;
};

} // namespace engine
