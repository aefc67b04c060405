/*
 * Forwards the public renderer calls to the RenderBackend that each Renderer owns alone, turning
 * SDL's surface and window into plain pixels, a row length and an id, so that callers need no SDL
 * type.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

Renderer::Renderer(const RendererOptions& options) : backend_(std::make_unique<RenderBackend>(options)) {}
// Defaulted here rather than in the header, where RenderBackend is only declared: the unique_ptr
// needs the complete type to delete it.
Renderer::~Renderer() = default;

void Renderer::DrawFrame() { backend_->DrawFrame(); }
bool Renderer::lastFrameChanged() const { return backend_->lastFrameChanged(); }
void Renderer::Invalidate() { backend_->Invalidate(); }
void Renderer::SetDrawAllowed(bool allowed) { backend_->SetDrawAllowed(allowed); }
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    return backend_->SaveScreenshot(path, error);
}
Color Renderer::ReadPixel(int x, int y) { return backend_->ReadPixel(x, y); }
bool Renderer::headless() const { return backend_->headless(); }

// Goes through FlushedSurface() so that drawing commands still queued reach the pixels first. The
// result points into the backend's own surface, not at a copy.
const uint32_t* Renderer::framePixels() const {
    SDL_Surface* surface = backend_->FlushedSurface();
    return surface ? static_cast<const uint32_t*>(surface->pixels) : nullptr;
}

int Renderer::framePitch() const {
    SDL_Surface* surface = backend_->FlushedSurface();
    // SDL counts the pitch in bytes and a pixel takes 4, so 2160 bytes give 540 pixels. Rows may
    // be padded, so step by this, not by the width.
    return surface ? surface->pitch / 4 : 0;
}

uint32_t Renderer::windowId() const { return backend_->window() ? SDL_GetWindowID(backend_->window()) : 0; }
int Renderer::outputWidth() const { return backend_->outputWidth(); }
int Renderer::outputHeight() const { return backend_->outputHeight(); }
void Renderer::ResizeSurface(int width, int height) { backend_->ResizeSurface(width, height); }
uint64_t Renderer::textRasterizations() const { return backend_->textRasterizations(); }
uint64_t Renderer::groupCompositions() const { return backend_->groupCompositions(); }
uint64_t Renderer::layersBeneathReused() const { return backend_->layersBeneathReused(); }
uint64_t Renderer::framesRedrawnWhereMoved() const { return backend_->framesRedrawnWhereMoved(); }
int Renderer::lastFrameDrawCount() const { return backend_->lastFrameDrawCount(); }
void Renderer::SetLetterboxColor(Color color) { backend_->SetLetterboxColor(color); }
// A canvas factor of 0.5 stays 0.5, while 2 becomes 1.
float Renderer::PictureScale(int width, int height) { return std::min(1.0f, Canvas::ScaleFactorFor(width, height)); }
void Renderer::PictureTextureSize(const Sprite& sprite, int* width, int* height) const {
    backend_->PictureTextureSize(&sprite, width, height);
}

} // namespace engine
