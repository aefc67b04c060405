// Drawing the canvas trees through SDL2's renderer.
//
//   construction   window + accelerated renderer, or a surface + software renderer (headless)
//   DrawFrame      screen size -> canvases, write the pieces down, compare, draw them, present
//   DrawNode       canvas groups (alpha), graphics, masks (clip), children in sibling order
//   DrawImage      simple / sliced / filled pieces of a sprite, or a plain coloured rectangle
//   DrawText       the cached lines of a label, placed by its alignment
//   pieces         written down by the walk, then carried out: upright pieces are RenderCopy
//                  in a window, turned or tilted ones textured triangles (RenderGeometry);
//                  headless the compositor draws both
//   textures       sprites' textures and pictures, resampled pictures (headless)
#include "engine/render/RenderBackend.h"

#include "engine/render/Renderer.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/PictureShrinker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

constexpr float kEps = 0.01f;

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

RenderBackend::RenderBackend(const RendererOptions& options) {
    if (options.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(options.width, 1), std::max(options.height, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
        }
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
            }
            videoStarted_ = true;
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(options.width, 1), std::max(options.height, 1),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, 180, 320);
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
        }
    }
    textCache_ = std::make_unique<TextCache>();
    if (surface_) compositor_ = std::make_unique<SurfaceCompositor>(surface_);
    outW_ = outputWidth();
    outH_ = outputHeight();
    Screen::SetSize(outW_, outH_);
    drawEveryFrame_ = options.drawEveryFrame;
    drawHook_ = Scene::Get().AddHook(FramePhase::Draw, [this] {
        if (drawEveryFrame_) DrawFrame();
    });
}

void RenderBackend::FreeTextures() {
    textCache_.reset();
    for (auto& [sprite, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    sprites_.clear();
    pictureBytes_ = 0;
    scaled_.clear();
    groupPictures_.clear();
}

RenderBackend::~RenderBackend() {
    Scene::Get().RemoveHook(drawHook_);
    FreeTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RenderBackend::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderBackend::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderBackend::ResizeSurface(int width, int height) {
    if (!surface_) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // Textures belong to their renderer: a new renderer makes them again.
    FreeTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    textCache_ = std::make_unique<TextCache>();
    compositor_ = std::make_unique<SurfaceCompositor>(surface_);
    currentClip_ = {-1, -1, -1, -1};
    invalid_ = true;
}

uint64_t RenderBackend::textRasterizations() const { return textCache_ ? textCache_->rasterizations() : 0; }

// ---------------------------------------------------------------------------------------------
// The frame

void RenderBackend::DrawFrame() {
    bool changed = CollectFrame();
    // A window keeps showing the last frame presented; headless, a frame is drawn when asked.
    lastChanged_ = changed;
    if (window_ && (!changed || !drawAllowed_)) {
        if (!drawAllowed_ && changed) invalid_ = true; // drawn by the next frame allowed
        ++frame_;
        return;
    }
    // Pictures uploaded in this frame let their pixels go once the whole frame has its textures
    // (a picture drawn larger further on in the frame makes its larger texture from them), and
    // before any of them can go.
    auto releaseUploaded = [this] {
        for (const Sprite* sprite : uploaded_) sprite->ReleasePixels();
        uploaded_.clear();
    };
    try {
        DrawPieces();
    } catch (...) {
        releaseUploaded();
        throw;
    }
    releaseUploaded();
    if (window_) SDL_RenderPresent(renderer_);
    std::swap(pieces_, shownPieces_);
    std::swap(polygonPoints_, shownPolygonPoints_);
    std::swap(groups_, shownGroups_);
    shownW_ = outW_;
    shownH_ = outH_;
    shownLetterbox_ = letterbox_;
    invalid_ = false;
    ++frame_;
    // Now and then, free what belongs to labels and sprites that are gone.
    if (frame_ % 120 == 0) {
        size_t labels = textCache_->size(), pictures = sprites_.size();
        textCache_->Purge(frame_ - 600);
        for (auto it = sprites_.begin(); it != sprites_.end();) {
            if (!it->second.life->alive) {
                DropEntry(it++);
            } else {
                ++it;
            }
        }
        // A composed group may show what was freed: composed again when next drawn.
        if (labels != textCache_->size() || pictures != sprites_.size()) {
            for (auto& [root, seen] : groupPictures_) seen.composed = false;
        }
        // The pieces drawn last may name what was freed: draw the next frame in full.
        invalid_ = true;
        malloc_trim(0);
    }
    // Resampled pictures live while they are drawn (a fill bar that grows makes a new one
    // each frame; the old ones go soon).
    if (frame_ % 30 == 0) {
        std::erase_if(scaled_,
                      [this](const auto& kv) { return !kv.second.life->alive || kv.second.lastUsed < frame_ - 30; });
        std::erase_if(groupPictures_, [this](const auto& kv) { return kv.second.lastUsed < frame_ - 30; });
    }
}

bool RenderBackend::CollectFrame() {
    outW_ = outputWidth();
    outH_ = outputHeight();
    Screen::SetSize(outW_, outH_);
    pieces_.clear();
    polygonPoints_.clear();
    groups_.clear();
    openGroup_ = -1;
    sourcesChanged_ = false;
    uint64_t rasterized = textCache_->rasterizations();
    SDL_Rect full{0, 0, outW_, outH_};
    SDL_Rect canvasArea = Intersect(full, ToSdlRect(Canvas::ScreenRect()));
    Canvas::RootCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        NodeState state;
        state.alpha = CanvasGroup::EffectiveAlpha(
            canvas->transform()->parent() ? canvas->transform()->parent()->gameObject() : nullptr);
        state.clip = canvasArea;
        if (Transform* parent = canvas->transform()->parent()) state.m = parent->localToWorldMatrix();
        DrawNode(canvas->transform(), state);
    }
    // A picture or label made anew may sit at the address of one a composed group shows.
    if (sourcesChanged_ || rasterized != textCache_->rasterizations()) {
        for (auto& [root, seen] : groupPictures_) seen.composed = false;
    }
    // Piece, Rect, Color and the matrix are plain floats and ints with no padding between.
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    bool unchanged = !invalid_ && !sourcesChanged_ && rasterized == textCache_->rasterizations() && outW_ == shownW_ &&
                     outH_ == shownH_ && std::memcmp(&letterbox_, &shownLetterbox_, sizeof(Color)) == 0 &&
                     same(pieces_, shownPieces_) && same(polygonPoints_, shownPolygonPoints_) &&
                     same(groups_, shownGroups_);
    beneathSame_ = SameBeneath(rasterized);
    redrawMoved_ = OnlyTheGroupChanged();
    return !unchanged;
}

bool RenderBackend::SameBeneath(uint64_t rasterizedBefore) {
    beneathEnd_ = compositor_ && !groups_.empty() ? groups_.front().first : 0;
    uint32_t points = beneathEnd_ > 0 ? groups_.front().pointsFirst : 0;
    // As for the unchanged frame: a picture or label made anew may sit at the address of one
    // drawn before, and a frame marked invalid may name what was freed.
    bool same =
        beneathEnd_ > 0 && !invalid_ && !sourcesChanged_ && rasterizedBefore == textCache_->rasterizations() &&
        outW_ == beneathW_ && outH_ == beneathH_ && std::memcmp(&letterbox_, &beneathLetterbox_, sizeof(Color)) == 0 &&
        beneath_.size() == beneathEnd_ && beneathPoints_.size() == points &&
        std::memcmp(beneath_.data(), pieces_.data(), beneathEnd_ * sizeof(Piece)) == 0 &&
        (points == 0 || std::memcmp(beneathPoints_.data(), polygonPoints_.data(), points * sizeof(Vector2)) == 0);
    if (same) return true;
    beneathKept_ = false;
    beneath_.assign(pieces_.begin(), pieces_.begin() + beneathEnd_);
    beneathPoints_.assign(polygonPoints_.begin(), polygonPoints_.begin() + points);
    beneathW_ = outW_;
    beneathH_ = outH_;
    beneathLetterbox_ = letterbox_;
    return false;
}

void RenderBackend::KeepBeneath() {
    ClearBefore(nullptr, false);
    size_t bytes = size_t(surface_->pitch) * size_t(surface_->h);
    beneathPixels_.resize(bytes);
    std::memcpy(beneathPixels_.data(), surface_->pixels, bytes);
    beneathKept_ = true;
}

void RenderBackend::RestoreBeneath(const SDL_Rect& area) {
    size_t pitch = size_t(surface_->pitch), from = size_t(area.x) * 4, bytes = size_t(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) + size_t(y) * pitch + from,
                    beneathPixels_.data() + size_t(y) * pitch + from, bytes);
    }
    clearPending_ = false;
    ++beneathReuses_;
}

bool RenderBackend::OnlyTheGroupChanged() {
    const Group* group = compositor_ && groups_.size() == 1 ? &groups_.front() : nullptr;
    size_t from = group ? group->end : pieces_.size(), pointsFrom = group ? group->pointsEnd : polygonPoints_.size();
    size_t count = pieces_.size() - from, points = polygonPoints_.size() - pointsFrom;
    bool same = group && beneathSame_ && beneathKept_ && movedRoot_ == group->root && above_.size() == count &&
                abovePoints_.size() == points &&
                (count == 0 || std::memcmp(above_.data(), pieces_.data() + from, count * sizeof(Piece)) == 0) &&
                (points == 0 ||
                 std::memcmp(abovePoints_.data(), polygonPoints_.data() + pointsFrom, points * sizeof(Vector2)) == 0);
    SDL_Rect now = group ? Footprint(*group) : SDL_Rect{0, 0, 0, 0};
    if (same) {
        SDL_UnionRect(&movedArea_, &now, &redrawArea_);
    } else {
        above_.assign(pieces_.begin() + std::ptrdiff_t(from), pieces_.end());
        abovePoints_.assign(polygonPoints_.begin() + std::ptrdiff_t(pointsFrom), polygonPoints_.end());
    }
    movedRoot_ = group ? group->root : nullptr;
    movedArea_ = now;
    return same;
}

SDL_Rect RenderBackend::Footprint(const Group& group) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto extend = [&](const Matrix4x4& m, float x, float y) {
        Vector3 p = m.MultiplyPoint({x, y, 0});
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, float(outH_) - p.y);
        y1 = std::max(y1, float(outH_) - p.y);
    };
    for (uint32_t i = group.first; i < group.end; ++i) {
        const Piece& p = pieces_[i];
        Matrix4x4 m = group.world * p.m;
        if (p.kind == Piece::Quad) {
            extend(m, p.local.x, p.local.y);
            extend(m, p.local.x + p.local.width, p.local.y);
            extend(m, p.local.x, p.local.y + p.local.height);
            extend(m, p.local.x + p.local.width, p.local.y + p.local.height);
        } else {
            for (uint32_t k = 0; k < p.count; ++k)
                extend(m, polygonPoints_[p.first + k].x, polygonPoints_[p.first + k].y);
        }
    }
    if (x0 > x1) return {0, 0, 0, 0};
    // The composed picture reaches up to one of its pixels past the pieces; a pixel of it may
    // be drawn larger than a screen pixel.
    const Matrix4x4& w = group.world;
    float kx = std::sqrt(w.m[0][0] * w.m[0][0] + w.m[1][0] * w.m[1][0]);
    float ky = std::sqrt(w.m[0][1] * w.m[0][1] + w.m[1][1] * w.m[1][1]);
    float margin = 2.0f + std::ceil(std::max(kx / group.kx, ky / group.ky));
    auto lo = [&](float v) { return static_cast<int>(std::floor(v - margin)); };
    auto hi = [&](float v) { return static_cast<int>(std::ceil(v + margin)); };
    SDL_Rect box{lo(x0), lo(y0), 0, 0};
    box.w = hi(x1) - box.x;
    box.h = hi(y1) - box.y;
    SDL_Rect full{0, 0, outW_, outH_}, clipped, inside;
    if (!SDL_IntersectRect(&box, &group.clip, &clipped) || !SDL_IntersectRect(&clipped, &full, &inside))
        return {0, 0, 0, 0};
    return inside;
}

void RenderBackend::DrawPieces() {
    drawCount_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (compositor_) compositor_->ResetClip();
    currentClip_ = {-1, -1, -1, -1};
    clearPending_ = true;
    size_t group = 0;
    size_t i = 0;
    // The pieces beneath a moving group, as they stood last frame: copied back, not drawn. When
    // nothing else changed either, only where the group was and is is drawn again.
    if (redrawMoved_) {
        RestoreBeneath(redrawArea_);
        compositor_->SetRedrawArea(redrawArea_);
        i = beneathEnd_;
        ++movedRedraws_;
    } else if (beneathSame_ && beneathKept_) {
        RestoreBeneath({0, 0, surface_->w, surface_->h});
        i = beneathEnd_;
    }
    while (i < pieces_.size()) {
        if (beneathSame_ && !beneathKept_ && i == beneathEnd_) KeepBeneath();
        if (group < groups_.size() && groups_[group].first == i) {
            DrawGroup(groups_[group]);
            i = groups_[group++].end;
            continue;
        }
        const Piece& piece = pieces_[i++];
        SetClip(piece.clip);
        DrawPiece(piece, piece.m);
    }
    ClearBefore(nullptr, false);
    if (redrawMoved_) compositor_->ResetRedrawArea();
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {-1, -1, -1, -1};
}

void RenderBackend::DrawTrees() {
    CollectFrame();
    DrawPieces();
}

SDL_Rect RenderBackend::ToSdlRect(Rect r) const {
    int x0 = static_cast<int>(std::floor(r.x + 0.001f));
    int x1 = static_cast<int>(std::ceil(r.x + r.width - 0.001f));
    int top = static_cast<int>(std::floor(float(outH_) - (r.y + r.height) + 0.001f));
    int bottom = static_cast<int>(std::ceil(float(outH_) - r.y - 0.001f));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void RenderBackend::ClearBefore(const SDL_FRect* cover, bool opaque) {
    if (!clearPending_) return;
    clearPending_ = false;
    bool covers = cover && opaque && cover->x <= 0.0f && cover->y <= 0.0f && cover->x + cover->w >= float(outW_) &&
                  cover->y + cover->h >= float(outH_) && currentClip_.x <= 0 && currentClip_.y <= 0 &&
                  currentClip_.x + currentClip_.w >= outW_ && currentClip_.y + currentClip_.h >= outH_;
    if (covers) return;
    if (compositor_) {
        compositor_->Clear(letterbox_);
        return;
    }
    // RenderClear ignores the clip rectangle: the whole output, letterbox included.
    SDL_SetRenderDrawColor(renderer_, Channel(letterbox_.r), Channel(letterbox_.g), Channel(letterbox_.b), 255);
    SDL_RenderClear(renderer_);
}

void RenderBackend::SetClip(const SDL_Rect& clip) {
    if (clip.x == currentClip_.x && clip.y == currentClip_.y && clip.w == currentClip_.w && clip.h == currentClip_.h)
        return;
    currentClip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
    if (compositor_) compositor_->SetClip(clip);
}

void RenderBackend::DrawNode(Transform* t, NodeState state) {
    GameObject* g = t->gameObject();
    if (!g->IsAlive() || !g->activeSelf()) return;
    const auto& comps = g->components();
    // Groups first: they set the alpha for this object's own graphics too.
    for (const auto& c : comps) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->IsAlive() && group->enabled()) {
            state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
        }
    }
    if (state.alpha <= 0.0f || state.clip.w <= 0 || state.clip.h <= 0) return;
    // The same product as localToWorldMatrix, one level at a time.
    state.m = state.m * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    bool opened = OpenGroup(t, state);
    if (opened) state.m = Matrix4x4{};
    collectClip_ = state.clip;
    for (const auto& c : comps) {
        Component* raw = c.get();
        if (!raw->IsAlive() || !raw->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(raw)) {
            DrawImage(*image, state.alpha, state.m);
        } else if (auto* text = dynamic_cast<const Text*>(raw)) {
            DrawText(*text, state.alpha, state.m);
        }
    }
    for (const auto& c : comps) {
        if (auto* mask = dynamic_cast<const RectMask*>(c.get()); mask && mask->IsAlive() && mask->enabled()) {
            state.clip = Intersect(state.clip, ToSdlRect(mask->ScreenClipRect()));
        }
    }
    // Drawing never changes the tree; a destroyed child (freed at the end of the frame) is
    // passed over.
    if (state.clip.w > 0 && state.clip.h > 0) {
        for (Transform* child : t->children()) {
            if (child->IsAlive()) DrawNode(child, state);
        }
    }
    if (opened) CloseGroup();
}

// ---------------------------------------------------------------------------------------------
// Groups

bool RenderBackend::OpenGroup(const Transform* root, const NodeState& state) {
    if (!compositor_ || openGroup_ >= 0 || root->children().empty()) return false;
    const Matrix4x4& m = state.m;
    // Pixels a root unit along its own x and y axes, as drawn (to 1/1024: the same pose gives
    // the same size frame after frame).
    auto length = [](float x, float y) { return std::round(std::sqrt(x * x + y * y) * 1024.0f) / 1024.0f; };
    float kx = length(m.m[0][0], m.m[1][0]), ky = length(m.m[0][1], m.m[1][1]);
    float k = Canvas::ScaleFactor();
    // Upright at the canvas scale (mirrored allowed): its pieces are copies already.
    bool upright = std::abs(m.m[0][1]) < 1e-4f && std::abs(m.m[1][0]) < 1e-4f &&
                   std::abs(std::abs(m.m[0][0]) - k) < 1e-4f * k && std::abs(std::abs(m.m[1][1]) - k) < 1e-4f * k;
    // Seen edge-on, nothing is worth composing.
    if (upright || kx < 0.05f * k || ky < 0.05f * k) return false;
    // Composed at the canvas scale, or smaller when drawn smaller: the layers go into the
    // picture as they would be copied upright (labels at the size rasterised), and the map
    // enlarges, turns and tilts the picture as it would each layer.
    kx = std::min(kx, k);
    ky = std::min(ky, k);
    Group& group = groups_.emplace_back();
    std::memset(&group, 0, sizeof group);
    group.root = root;
    group.first = static_cast<uint32_t>(pieces_.size());
    group.pointsFirst = static_cast<uint32_t>(polygonPoints_.size());
    group.clip = state.clip;
    group.world = m;
    group.kx = kx;
    group.ky = ky;
    if (root->isRect()) {
        Rect r = static_cast<const RectTransform*>(root)->rect();
        group.gridX = r.x * kx - std::floor(r.x * kx);
        group.gridY = (r.y + r.height) * ky - std::floor((r.y + r.height) * ky);
    }
    Matrix4x4 grid;
    grid.m[0][0] = kx;
    grid.m[0][3] = -group.gridX;
    grid.m[1][1] = ky;
    grid.m[1][3] = -group.gridY;
    snapGrid_ = grid;
    openGroup_ = static_cast<int>(groups_.size()) - 1;
    return true;
}

void RenderBackend::CloseGroup() {
    Group& group = groups_[size_t(openGroup_)];
    openGroup_ = -1;
    group.end = static_cast<uint32_t>(pieces_.size());
    group.pointsEnd = static_cast<uint32_t>(polygonPoints_.size());
    group.layersEnd = group.end;
    while (group.layersEnd > group.first && pieces_[group.layersEnd - 1].source.glyphs) --group.layersEnd;
    // One layer is mapped as it is; a mask inside clips parts of it differently.
    bool keep = group.layersEnd - group.first >= 2;
    for (uint32_t i = group.first; keep && i < group.end; ++i) {
        const SDL_Rect& c = pieces_[i].clip;
        keep = c.x == group.clip.x && c.y == group.clip.y && c.w == group.clip.w && c.h == group.clip.h;
    }
    if (keep) return;
    for (uint32_t i = group.first; i < group.end; ++i) pieces_[i].m = group.world * pieces_[i].m;
    groups_.pop_back();
}

bool RenderBackend::SameAsSeen(const Group& group, const GroupPicture& seen) const {
    if (seen.pieces.size() != group.layersEnd - group.first ||
        seen.points.size() != group.pointsEnd - group.pointsFirst || seen.kx != group.kx || seen.ky != group.ky ||
        seen.gridX != group.gridX || seen.gridY != group.gridY) {
        return false;
    }
    for (size_t i = 0; i < seen.pieces.size(); ++i) {
        Piece p = pieces_[group.first + i];
        if (p.kind == Piece::Polygon) p.first -= group.pointsFirst;
        if (std::memcmp(&p, &seen.pieces[i], sizeof p) != 0) return false;
    }
    return seen.points.empty() || std::memcmp(seen.points.data(), polygonPoints_.data() + group.pointsFirst,
                                              seen.points.size() * sizeof(Vector2)) == 0;
}

void RenderBackend::Remember(const Group& group, GroupPicture& seen) {
    seen.pieces.assign(pieces_.begin() + group.first, pieces_.begin() + group.layersEnd);
    for (Piece& p : seen.pieces) {
        if (p.kind == Piece::Polygon) p.first -= group.pointsFirst;
    }
    seen.points.assign(polygonPoints_.begin() + group.pointsFirst, polygonPoints_.begin() + group.pointsEnd);
    seen.kx = group.kx;
    seen.ky = group.ky;
    seen.gridX = group.gridX;
    seen.gridY = group.gridY;
    seen.composed = false;
}

void RenderBackend::DrawGroup(const Group& group) {
    GroupPicture& seen = groupPictures_[group.root];
    seen.lastUsed = frame_;
    // Composed only once the group looks as it did last frame: while it changes (a fade, a
    // turn of one layer), composing each frame would cost more than drawing its pieces.
    if (!SameAsSeen(group, seen)) {
        Remember(group, seen);
        DrawGroupPieces(group, group.first);
        return;
    }
    if (!seen.composed && !Compose(group, seen)) {
        DrawGroupPieces(group, group.first);
        return;
    }
    SetClip(group.clip);
    const Rect& e = seen.extent;
    const Rect& uv = seen.shown;
    if (uv.width > 0.0f && uv.height > 0.0f) {
        float x0 = e.x + e.width * uv.x, x1 = e.x + e.width * (uv.x + uv.width);
        float y0 = e.y + e.height * uv.y, y1 = e.y + e.height * (uv.y + uv.height);
        Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        Vector2 uvs[4] = {
            {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
        PieceSource source;
        source.sprite = &seen.picture;
        RenderPolygon(source, group.world, corners, uvs, 4, Color(1, 1, 1, 1));
    }
    DrawGroupPieces(group, group.layersEnd);
}

void RenderBackend::DrawGroupPieces(const Group& group, uint32_t from) {
    for (uint32_t i = from; i < group.end; ++i) {
        SetClip(pieces_[i].clip);
        DrawPiece(pieces_[i], group.world * pieces_[i].m);
    }
}

namespace {

// The smallest rectangle holding every pixel of `picture` that is not clear, in fractions of
// its size (y up: 0, 0 is the lower left); empty when all of it is clear.
Rect ShownPart(const PixelBuffer& picture) {
    int w = picture.width(), h = picture.height();
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = picture.row(y);
        int first = 0;
        while (first < w && row[first] == 0) ++first;
        if (first == w) continue;
        int last = w;
        while (row[last - 1] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    return {float(x0) / float(w), float(h - y1) / float(h), float(x1 - x0) / float(w), float(y1 - y0) / float(h)};
}

} // namespace

bool RenderBackend::Compose(const Group& group, GroupPicture& seen) {
    // The extent of every piece, in root units.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto extend = [&](const Matrix4x4& m, float x, float y) {
        Vector3 p = m.MultiplyPoint({x, y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (uint32_t i = group.first; i < group.layersEnd; ++i) {
        const Piece& p = pieces_[i];
        if (p.kind == Piece::Quad) {
            extend(p.m, p.local.x, p.local.y);
            extend(p.m, p.local.x + p.local.width, p.local.y);
            extend(p.m, p.local.x, p.local.y + p.local.height);
            extend(p.m, p.local.x + p.local.width, p.local.y + p.local.height);
        } else {
            for (uint32_t k = 0; k < p.count; ++k)
                extend(p.m, polygonPoints_[p.first + k].x, polygonPoints_[p.first + k].y);
        }
    }
    // The picture's pixels: x = u * kx - left, y (down) = top - v * ky, its edges on the grid
    // that the root's rect and its labels lie on.
    float left = group.gridX + std::floor(x0 * group.kx - group.gridX);
    float top = group.gridY + std::ceil(y1 * group.ky - group.gridY);
    int w = static_cast<int>(std::ceil(x1 * group.kx - left));
    int h = static_cast<int>(std::ceil(top - y0 * group.ky));
    // Larger than four screens: not worth the memory; drawn piece by piece.
    if (w <= 0 || h <= 0 || double(w) * double(h) > 4.0 * double(outW_) * double(outH_)) return false;
    seen.picture.pixels.Reset(w, h);
    seen.picture.width = w;
    seen.picture.height = h;
    seen.extent = {left / group.kx, (top - float(h)) / group.ky, float(w) / group.kx, float(h) / group.ky};
    // Root units -> the picture as a window of w x h (y up).
    Matrix4x4 toPicture;
    toPicture.m[0][0] = group.kx;
    toPicture.m[0][3] = -left;
    toPicture.m[1][1] = group.ky;
    toPicture.m[1][3] = float(h) - top;
    // Drawn as into a window of the picture's size, then everything is put back.
    SurfaceCompositor screen = *compositor_;
    int outW = outW_, outH = outH_, drawCount = drawCount_;
    bool clearPending = clearPending_;
    *compositor_ = SurfaceCompositor(seen.picture.pixels);
    outW_ = w;
    outH_ = h;
    clearPending_ = false;
    currentClip_ = {-1, -1, -1, -1};
    SDL_Rect all{0, 0, w, h};
    SetClip(all);
    for (uint32_t i = group.first; i < group.layersEnd; ++i) DrawPiece(pieces_[i], toPicture * pieces_[i].m);
    *compositor_ = screen;
    outW_ = outW;
    outH_ = outH;
    drawCount_ = drawCount;
    clearPending_ = clearPending;
    currentClip_ = {-1, -1, -1, -1};
    seen.shown = ShownPart(seen.picture.pixels);
    seen.composed = true;
    ++groupCompositions_;
    return true;
}

void RenderBackend::DrawPiece(const Piece& piece, const Matrix4x4& m) {
    if (piece.kind == Piece::Quad) {
        if (&m == &piece.m) {
            RenderQuad(piece);
            return;
        }
        Piece placed = piece;
        placed.m = m;
        RenderQuad(placed);
        return;
    }
    const Vector2* points = polygonPoints_.data() + piece.first;
    RenderPolygon(piece.source, m, points, points + piece.count, static_cast<int>(piece.count), piece.color);
}

// ---------------------------------------------------------------------------------------------
// Textures

size_t RenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.life);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

RenderBackend::SpriteTexture* RenderBackend::EntryOf(const Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) {
        if (it->second.life == sprite->Life()) {
            it->second.lastUsed = frame_;
            return &it->second;
        }
        // A new sprite at the address of one that is gone.
        DropEntry(it);
    }
    int w = sprite->width(), h = sprite->height();
    if (w <= 0 || h <= 0 || !sprite->hasPixels()) return nullptr;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    // Room is made before the picture is decoded (a sprite read from a file is decoded here,
    // at its first draw).
    MakeRoomForPicture(bytes);
    // Headless draws from its premultiplied copy only; a window's texture is made at the first
    // draw (from the picture at the texture's size when it was made ahead).
    if (compositor_ && sprite->pixels().size() < bytes) return nullptr;
    SpriteTexture entry;
    entry.lastUsed = frame_;
    entry.life = sprite->Life();
    entry.sprite = sprite;
    entry.width = w;
    entry.height = h;
    entry.opaque = sprite->opaque();
    if (!sprite->hasPixels()) return nullptr;
    if (compositor_) {
        entry.pixels = PixelBuffer::FromStraightRgba(sprite->pixels().data(), w, h);
        sprite->ReleasePixels();
    }
    sourcesChanged_ = true;
    pictureBytes_ += bytes;
    return &(sprites_[sprite] = std::move(entry));
}

void RenderBackend::DropEntry(std::unordered_map<const Sprite*, SpriteTexture>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    pictureBytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
    sprites_.erase(it);
}

void RenderBackend::MakeRoomForPicture(size_t bytes) {
    while (pictureBytes_ + bytes > kPictureBytesKept) {
        auto oldest = sprites_.end();
        for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
            if (it->second.lastUsed < frame_ &&
                (oldest == sprites_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == sprites_.end()) return;
        DropEntry(oldest);
        // The pieces drawn last, and those a composed group was made from, may name it: this
        // frame counts as changed and groups compose again.
        sourcesChanged_ = true;
        for (auto& [root, seen] : groupPictures_) seen.composed = false;
    }
}

SDL_Texture* RenderBackend::GlyphTextureOf(TextCache::Run& run) {
    if (run.texture || run.mask.empty()) return static_cast<SDL_Texture*>(run.texture.get());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, run.width, run.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < run.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < run.width; ++x)
            row[x] = (uint32_t(run.mask[size_t(y) * size_t(run.width) + size_t(x)]) << 24) | 0xFFFFFFu;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    run.texture = std::shared_ptr<void>(texture, [](void* t) { SDL_DestroyTexture(static_cast<SDL_Texture*>(t)); });
    return texture;
}

SDL_Texture* RenderBackend::SdlTextureOf(const PieceSource& source, float drawnScale) {
    if (source.glyphs) return GlyphTextureOf(*source.glyphs);
    SpriteTexture* e = source.sprite;
    if (!e) return nullptr;
    float base = Renderer::PictureScale(Screen::width(), Screen::height());
    // Drawn larger than the canvas scale (a picture stretched on the canvas): as drawn. A card
    // lifted or popping a little larger keeps its texture.
    float wanted = drawnScale > base * 1.05f ? std::min(1.0f, drawnScale) : base;
    if (e->texture) {
        if (base <= e->textureScale * 1.001f && wanted <= e->textureScale * 1.25f) return e->texture;
        SDL_DestroyTexture(e->texture);
        e->texture = nullptr;
    }
    const Sprite* sprite = e->sprite;
    int w = e->width, h = e->height;
    int tw = PictureShrinker::ScaledSide(w, wanted);
    int th = PictureShrinker::ScaledSide(h, wanted);
    std::vector<uint8_t> shrunk = sprite->TakeScaled(tw, th);
    const uint8_t* bytes = shrunk.data();
    if (shrunk.empty()) {
        const std::vector<uint8_t>& rgba = sprite->pixels();
        if (rgba.size() < static_cast<size_t>(w) * h * 4) return nullptr;
        if (tw < w || th < h) shrunk = PictureShrinker::Shrink(rgba.data(), w, h, tw, th);
        bytes = shrunk.empty() ? rgba.data() : shrunk.data();
    }
    // The texture takes the bytes as they are (RGBA32 names the byte order on any machine).
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, bytes, tw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Uploaded: the decoded pixels are not needed again (a larger texture in a later frame
    // decodes them anew). A small picture keeps them to the end of the frame, for the larger
    // texture a stretched copy of it further on may need; a large one lets them go now, so that
    // a screen's first frame never holds all of its pictures decoded at once.
    constexpr size_t kKeptToFrameEnd = size_t(1) << 20;
    if (size_t(w) * size_t(h) * 4 < kKeptToFrameEnd) {
        uploaded_.push_back(sprite);
    } else {
        sprite->ReleasePixels();
    }
    e->texture = tex;
    e->textureScale = wanted;
    return tex;
}

void RenderBackend::PictureTextureSize(const Sprite* sprite, int* width, int* height) const {
    *width = *height = 0;
    auto it = sprites_.find(sprite);
    if (it != sprites_.end() && it->second.texture) {
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, width, height);
    }
}

const PixelBuffer* RenderBackend::Scaled(SpriteTexture& e, float sx, float sy, float sw, float sh, int w, int h,
                                         bool flipX, bool flipY) {
    const PixelBuffer& full = e.pixels;
    if (!flipX && !flipY && w == full.width() && h == full.height() && sx == 0.0f && sy == 0.0f && sw == float(w) &&
        sh == float(h)) {
        return &full;
    }
    auto q = [](float v) { return static_cast<int>(std::lround(v * 16.0f)); };
    ScaledKey key{e.life.get(), q(sx), q(sy), q(sw), q(sh), w, h, flipX, flipY};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // A picture asked for at new sizes frame after frame (a card being lifted) is mapped;
        // resampling it anew each frame would cost far more than it shows.
        if (e.resampleFrame != frame_) {
            e.resampleRun = e.resampleFrame == frame_ - 1 ? e.resampleRun + 1 : 1;
            e.resampleFrame = frame_;
        }
        if (e.resampleRun > 2) return nullptr;
        PixelBuffer made = full.Resampled(sx, sy, sw, sh, w, h);
        if (flipX || flipY) made.Mirror(flipX, flipY);
        it = scaled_.emplace(key, ScaledEntry{e.life, std::move(made), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.pixels;
}

// ---------------------------------------------------------------------------------------------
// Pieces

void RenderBackend::DrawRectPiece(const PieceSource& source, const Matrix4x4& m, Rect local, Rect uv, Color color) {
    if (local.width <= 0.0f || local.height <= 0.0f || uv.width <= 0.0f || uv.height <= 0.0f) return;
    Piece& p = AddPiece(Piece::Quad, source, m, color);
    p.local = local;
    p.uv = uv;
}

RenderBackend::Piece& RenderBackend::AddPiece(Piece::Kind kind, const PieceSource& source, const Matrix4x4& m,
                                              Color color) {
    Piece& p = pieces_.emplace_back();
    // Zeroed first, padding included: pieces are compared bytewise.
    std::memset(&p, 0, sizeof p);
    p.kind = kind;
    p.clip = collectClip_;
    p.source = source;
    p.m = m;
    p.color = color;
    return p;
}

void RenderBackend::RenderQuad(const Piece& piece) {
    const PieceSource& source = piece.source;
    const Matrix4x4& m = piece.m;
    Rect local = piece.local, uv = piece.uv;
    Color color = piece.color;
    Vector3 ll = m.MultiplyPoint({local.x, local.y, 0});
    Vector3 ul = m.MultiplyPoint({local.x, local.y + local.height, 0});
    Vector3 ur = m.MultiplyPoint({local.x + local.width, local.y + local.height, 0});
    Vector3 lr = m.MultiplyPoint({local.x + local.width, local.y, 0});
    // Upright: the edges run along the axes. A mirrored piece (a card seen from behind at rest,
    // a negative scale) is upright too, copied the other way round.
    bool upright = std::abs(ll.x - ul.x) < kEps && std::abs(lr.x - ur.x) < kEps && std::abs(ll.y - lr.y) < kEps &&
                   std::abs(ul.y - ur.y) < kEps && std::abs(ur.x - ul.x) >= kEps && std::abs(ul.y - ll.y) >= kEps;
    auto asPolygon = [&] {
        Vector2 pts[4] = {{local.x, local.y},
                          {local.x, local.y + local.height},
                          {local.x + local.width, local.y + local.height},
                          {local.x + local.width, local.y}};
        Vector2 uvs[4] = {
            {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
        RenderPolygon(source, m, pts, uvs, 4, color);
    };
    if (!upright) {
        asPolygon();
        return;
    }
    bool flipX = ur.x < ul.x, flipY = ul.y < ll.y;
    float left = std::min(ul.x, ur.x), top = std::max(ul.y, ll.y), bottom = std::min(ul.y, ll.y);
    SDL_FRect dst{left, float(outH_) - top, std::abs(ur.x - ul.x), top - bottom};
    if (compositor_) {
        ++drawCount_;
        if (!DrawUprightHeadless(source, dst, uv, color, flipX, flipY)) {
            --drawCount_;
            asPolygon();
        }
        return;
    }
    ++drawCount_;
    bool opaque = source.sprite ? source.sprite->opaque : !source.glyphs;
    ClearBefore(&dst, opaque && color.a >= 1.0f);
    // Window pixels a picture pixel, as this piece is drawn.
    float drawn = source.sprite ? std::max(dst.w / (uv.width * float(source.sprite->width)),
                                           dst.h / (uv.height * float(source.sprite->height)))
                                : 0.0f;
    SDL_Texture* texture = SdlTextureOf(source, drawn);
    if (!texture) {
        if (source.sprite || source.glyphs) return;
        SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(uv.x * float(tw))),
                 static_cast<int>(std::lround((1.0f - uv.y - uv.height) * float(th))),
                 static_cast<int>(std::lround(uv.width * float(tw))),
                 static_cast<int>(std::lround(uv.height * float(th)))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    if (flipX || flipY) {
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
}

bool RenderBackend::DrawUprightHeadless(const PieceSource& source, const SDL_FRect& dst, Rect uv, Color color,
                                        bool flipX, bool flipY) {
    SDL_Rect box = SurfaceCompositor::PixelBox(dst.x, dst.y, dst.w, dst.h);
    if (box.w <= 0 || box.h <= 0) return true;
    if (source.glyphs) {
        TextCache::Run& run = *source.glyphs;
        // A label drawn larger or smaller than it was rasterised (a card lifted by a scale) or
        // mirrored is mapped.
        if (box.w != run.width || box.h != run.height || flipX || flipY) return false;
        ClearBefore(nullptr, false);
        compositor_->BlitMask(run.mask.data(), run.width, box, color);
        return true;
    }
    if (!source.sprite) {
        SDL_FRect cover{float(box.x), float(box.y), float(box.w), float(box.h)};
        ClearBefore(&cover, color.a >= 1.0f);
        compositor_->Fill(box, color);
        return true;
    }
    SpriteTexture& e = *source.sprite;
    float tw = float(e.pixels.width()), th = float(e.pixels.height());
    const PixelBuffer* pic =
        Scaled(e, uv.x * tw, (1.0f - uv.y - uv.height) * th, uv.width * tw, uv.height * th, box.w, box.h, flipX, flipY);
    if (!pic) return false;
    SDL_FRect cover{float(box.x), float(box.y), float(box.w), float(box.h)};
    ClearBefore(&cover, pic->opaque() && color.a >= 1.0f);
    compositor_->Blit(*pic, box, color);
    return true;
}

namespace {

// Cuts a polygon (window pixels, y down, with its texture coordinates) to the output rectangle,
// one edge at a time, from `poly` into `out` (`poly` is used as scratch). SDL's software
// renderer draws garbage for triangles that reach far past the surface (a lifted card, a
// full-screen dimmer), so nothing is handed to it that does.
void ClipToOutput(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& out, float width, float height) {
    auto clip = [&](auto inside, auto cross) {
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            if (ina != inb) {
                float t = cross(a, b);
                SDL_Vertex v = a;
                v.position.x = a.position.x + (b.position.x - a.position.x) * t;
                v.position.y = a.position.y + (b.position.y - a.position.y) * t;
                v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
                v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
                out.push_back(v);
            }
        }
        poly.swap(out);
    };
    auto along = [](float from, float to, float edge) { return (edge - from) / (to - from); };
    clip([](const SDL_Vertex& v) { return v.position.x >= 0.0f; },
         [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, 0.0f); });
    clip([&](const SDL_Vertex& v) { return v.position.x <= width; },
         [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, width); });
    clip([](const SDL_Vertex& v) { return v.position.y >= 0.0f; },
         [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, 0.0f); });
    clip([&](const SDL_Vertex& v) { return v.position.y <= height; },
         [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, height); });
    poly.swap(out);
}

// SDL's software triangle filler loses precision on large triangles (a lifted card comes out
// sheared and speckled), so big triangles are cut in halves along their longest edge until
// each spans at most a few hundred pixels. Appends the triangle's vertices to `out`.
void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
               int depth = 0) {
    auto len2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
        return dx * dx + dy * dy;
    };
    float ab = len2(a, b), bc = len2(b, c), ca = len2(c, a);
    constexpr float kMaxEdge = 256.0f * 256.0f;
    if (depth >= 8 || (ab <= kMaxEdge && bc <= kMaxEdge && ca <= kMaxEdge)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        SDL_Vertex m = p;
        m.position = {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
        m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
        return m;
    };
    if (ab >= bc && ab >= ca) {
        SDL_Vertex m = mid(a, b);
        Subdivide(a, m, c, out, depth + 1);
        Subdivide(m, b, c, out, depth + 1);
    } else if (bc >= ca) {
        SDL_Vertex m = mid(b, c);
        Subdivide(a, b, m, out, depth + 1);
        Subdivide(a, m, c, out, depth + 1);
    } else {
        SDL_Vertex m = mid(c, a);
        Subdivide(a, b, m, out, depth + 1);
        Subdivide(m, b, c, out, depth + 1);
    }
}

} // namespace

void RenderBackend::DrawPolygon(const PieceSource& source, const Matrix4x4& m, const Vector2* local, const Vector2* uv,
                                int count, Color color) {
    if (count < 3) return;
    Piece& p = AddPiece(Piece::Polygon, source, m, color);
    p.first = static_cast<uint32_t>(polygonPoints_.size());
    p.count = static_cast<uint32_t>(count);
    polygonPoints_.insert(polygonPoints_.end(), local, local + count);
    polygonPoints_.insert(polygonPoints_.end(), uv, uv + count);
}

void RenderBackend::RenderPolygon(const PieceSource& source, const Matrix4x4& m, const Vector2* local,
                                  const Vector2* uv, int count, Color color) {
    if (count < 3) return;
    screenPoints_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector3 w = m.MultiplyPoint({local[i].x, local[i].y, 0});
        screenPoints_[size_t(i)] = {w.x, float(outH_) - w.y};
    }
    if (compositor_) {
        RenderPolygonHeadless(source, uv, count, color);
        return;
    }
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    clipA_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        clipA_[size_t(i)].position = screenPoints_[size_t(i)];
        clipA_[size_t(i)].color = c;
        clipA_[size_t(i)].tex_coord = {uv[i].x, 1.0f - uv[i].y};
    }
    ClipToOutput(clipA_, clipB_, float(outW_), float(outH_));
    const std::vector<SDL_Vertex>& verts = clipB_;
    if (verts.size() < 3) return;
    triangles_.clear();
    for (size_t i = 1; i + 1 < verts.size(); ++i) Subdivide(verts[0], verts[i], verts[i + 1], triangles_);
    ++drawCount_;
    ClearBefore(nullptr, false);
    SDL_Texture* texture = SdlTextureOf(source);
    if ((source.sprite || source.glyphs) && !texture) return;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, triangles_.data(), static_cast<int>(triangles_.size()), nullptr, 0);
}

void RenderBackend::RenderPolygonHeadless(const PieceSource& source, const Vector2* uv, int count, Color color) {
    const SDL_FPoint* pts = screenPoints_.data();
    ++drawCount_;
    ClearBefore(nullptr, false);
    if (!source.sprite && !source.glyphs) {
        compositor_->FillPolygon(pts, count, color);
        return;
    }
    int tw = source.sprite ? source.sprite->pixels.width() : source.glyphs->width;
    int th = source.sprite ? source.sprite->pixels.height() : source.glyphs->height;
    if (tw <= 0 || th <= 0) return;
    // The picture's pixel coordinates are affine in the window's: solve the map from the first
    // point and the two others that span the largest triangle (a fan's points may line up).
    auto cross = [&](int a, int b) {
        return (pts[a].x - pts[0].x) * (pts[b].y - pts[0].y) - (pts[a].y - pts[0].y) * (pts[b].x - pts[0].x);
    };
    int bi = 1, bj = 2;
    float best = 0.0f;
    for (int i = 1; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            float area = std::abs(cross(i, j));
            if (area > best) {
                best = area;
                bi = i;
                bj = j;
            }
        }
    }
    // Seen edge-on (under a pixel across): nothing shows.
    if (best < 0.5f) return;
    float det = cross(bi, bj);
    float ex1 = pts[bi].x - pts[0].x, ey1 = pts[bi].y - pts[0].y;
    float ex2 = pts[bj].x - pts[0].x, ey2 = pts[bj].y - pts[0].y;
    // Picture pixels (x right, y down) at the three points.
    auto px = [&](int k) { return uv[k].x * float(tw); };
    auto py = [&](int k) { return (1.0f - uv[k].y) * float(th); };
    float du1 = px(bi) - px(0), du2 = px(bj) - px(0), dv1 = py(bi) - py(0), dv2 = py(bj) - py(0);
    SurfaceCompositor::Affine map;
    map.ux = (du1 * ey2 - du2 * ey1) / det;
    map.uy = (du2 * ex1 - du1 * ex2) / det;
    map.u0 = px(0) - map.ux * pts[0].x - map.uy * pts[0].y;
    map.vx = (dv1 * ey2 - dv2 * ey1) / det;
    map.vy = (dv2 * ex1 - dv1 * ex2) / det;
    map.v0 = py(0) - map.vx * pts[0].x - map.vy * pts[0].y;
    if (source.sprite) {
        compositor_->BlitPolygon(source.sprite->pixels, pts, count, map, color);
    } else {
        compositor_->BlitMaskPolygon(source.glyphs->mask.data(), tw, th, pts, count, map, color);
    }
}

// ---------------------------------------------------------------------------------------------
// Images

namespace {

// The point where a ray from the centre at `angle` leaves the square [-1, 1]^2.
Vector2 SquarePoint(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float k = std::max(std::abs(c), std::abs(s));
    return {c / k, s / k};
}

} // namespace

void RenderBackend::DrawImage(const Image& image, float alpha, const Matrix4x4& m) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Color color = image.color();
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (image.side() != GraphicSide::Both) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        float facing = Graphic::QuadFacing(c);
        if (image.side() == GraphicSide::Front ? facing <= 0.0f : facing >= 0.0f) return;
    }
    const Sprite* sprite = image.sprite();
    PieceSource tex;
    tex.sprite = EntryOf(sprite);
    if (sprite && !tex.sprite) return;

    if (sprite && image.preserveAspect() && image.type() != Image::Type::Sliced) {
        float spriteAspect = float(sprite->width()) / float(sprite->height());
        float rectAspect = r.width / r.height;
        Vector2 pivot = rt->pivot();
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }

    switch (image.type()) {
    case Image::Type::Simple: {
        Rect uv{0, 0, 1, 1};
        if (sprite && image.cover()) {
            // The part of the sprite that has the rect's shape, placed by the pivot.
            float spriteAspect = float(sprite->width()) / float(sprite->height());
            float rectAspect = r.width / r.height;
            Vector2 pivot = rt->pivot();
            if (spriteAspect > rectAspect) {
                uv.width = rectAspect / spriteAspect;
                uv.x = (1.0f - uv.width) * pivot.x;
            } else {
                uv.height = spriteAspect / rectAspect;
                uv.y = (1.0f - uv.height) * pivot.y;
            }
        }
        DrawRectPiece(tex, m, r, uv, color);
        return;
    }
    case Image::Type::Sliced: {
        Image::Border b = image.border();
        float tw = sprite ? float(sprite->width()) : 1.0f;
        float th = sprite ? float(sprite->height()) : 1.0f;
        if (!sprite) b = {};
        // Borders that do not fit the rect shrink together.
        float sx = (b.left + b.right) > r.width ? r.width / (b.left + b.right) : 1.0f;
        float sy = (b.bottom + b.top) > r.height ? r.height / (b.bottom + b.top) : 1.0f;
        float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
        float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};
        float us[4] = {0, b.left / tw, 1.0f - b.right / tw, 1};
        float vs[4] = {0, b.bottom / th, 1.0f - b.top / th, 1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                DrawRectPiece(tex, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                              {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
            }
        }
        return;
    }
    case Image::Type::Filled: break;
    }

    float f = image.fillAmount();
    if (f <= 0.0f) return;
    switch (image.fillMethod()) {
    case Image::FillMethod::Horizontal:
        if (image.fillOrigin() == 1) {
            DrawRectPiece(tex, m, {r.x + r.width * (1 - f), r.y, r.width * f, r.height}, {1 - f, 0, f, 1}, color);
        } else {
            DrawRectPiece(tex, m, {r.x, r.y, r.width * f, r.height}, {0, 0, f, 1}, color);
        }
        return;
    case Image::FillMethod::Vertical:
        if (image.fillOrigin() == 1) {
            DrawRectPiece(tex, m, {r.x, r.y + r.height * (1 - f), r.width, r.height * f}, {0, 1 - f, 1, f}, color);
        } else {
            DrawRectPiece(tex, m, {r.x, r.y, r.width, r.height * f}, {0, 0, 1, f}, color);
        }
        return;
    case Image::FillMethod::Radial360: {
        if (f >= 1.0f) {
            DrawRectPiece(tex, m, r, {0, 0, 1, 1}, color);
            return;
        }
        constexpr float kPi = std::numbers::pi_v<float>;
        static const float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi}; // bottom, right, top, left
        float dir = image.fillClockwise() ? -1.0f : 1.0f;
        float a0 = kStart[std::clamp(image.fillOrigin(), 0, 3)];
        float sweep = 2.0f * kPi * f;
        // The fan: the centre, the start, every corner passed, the end (at most 2 + 8 + 1).
        std::array<float, 16> angles{};
        size_t n = 0;
        angles[n++] = a0;
        for (int k = 0; k < 8; ++k) {
            float corner = kPi / 4 + float(k) * kPi / 2 - 2.0f * kPi; // every corner, over two turns
            for (int turn = 0; turn < 3; ++turn) {
                float a = corner + float(turn) * 2.0f * kPi;
                float along = (a - a0) * dir;
                if (along > 0.0f && along < sweep && n < angles.size() - 1) angles[n++] = a;
            }
        }
        std::sort(angles.begin() + 1, angles.begin() + static_cast<ptrdiff_t>(n),
                  [&](float x, float y) { return (x - a0) * dir < (y - a0) * dir; });
        n = static_cast<size_t>(std::unique(angles.begin(), angles.begin() + static_cast<ptrdiff_t>(n),
                                            [](float x, float y) { return std::abs(x - y) < 1e-5f; }) -
                                angles.begin());
        angles[n++] = a0 + dir * sweep;
        std::array<Vector2, 17> local{}, uvs{};
        local[0] = {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
        uvs[0] = {0.5f, 0.5f};
        for (size_t k = 0; k < n; ++k) {
            Vector2 p = SquarePoint(angles[k]);
            Vector2 u{(p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f};
            local[k + 1] = {r.x + u.x * r.width, r.y + u.y * r.height};
            uvs[k + 1] = u;
        }
        DrawPolygon(tex, m, local.data(), uvs.data(), static_cast<int>(n + 1), color);
        return;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Labels

void RenderBackend::DrawText(const Text& text, float alpha, const Matrix4x4& m) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    Color base = text.color();
    base.a *= alpha;
    if (base.a <= 0.0f) return;
    if (text.side() != GraphicSide::Both && !text.IsSideVisible()) return;
    float scale = Canvas::ScaleFactor();
    Rect r = rt->rect();
    TextCache::Entry& e = textCache_->Get(text, scale, r.width * scale, frame_);
    if (e.lines.empty()) return;
    // Inside a group labels keep to the grid of its picture.
    Matrix4x4 grid = openGroup_ >= 0 ? snapGrid_ * m : m;
    Matrix4x4 inverse = grid.Inverse();
    float blockH = e.blockHeight / scale;
    int row = static_cast<int>(text.alignment()) / 3;
    int col = static_cast<int>(text.alignment()) % 3;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height * 0.5f + blockH * 0.5f : r.y + blockH;
    float lineTop = top;
    for (auto& line : e.lines) {
        float lineW = line.width / scale;
        float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - lineW) * 0.5f : r.x + r.width - lineW;
        for (auto& run : line.runs) {
            Color c = base;
            if (run.color) c = {run.color->r, run.color->g, run.color->b, run.color->a * base.a};
            float w = float(run.width) / scale;
            float h = float(run.height) / scale;
            float x = x0 + run.x / scale;
            float y = lineTop - run.y / scale - h;
            // Keep glyphs on the pixel grid when the label stands upright at its own size, so
            // they are not resampled into a blur.
            Vector3 probe = grid.MultiplyPoint({x, y + h, 0});
            Vector3 snapped{std::round(probe.x), std::round(probe.y), 0};
            Vector3 back = inverse.MultiplyPoint(snapped);
            if (std::abs(back.x - x) < 1.0f && std::abs(back.y - (y + h)) < 1.0f) {
                x = back.x;
                y = back.y - h;
            }
            PieceSource glyphs;
            glyphs.glyphs = &run;
            DrawRectPiece(glyphs, m, {x, y, w, h}, {0, 0, 1, 1}, c);
        }
        lineTop -= line.height / scale;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading the frame

bool RenderBackend::SaveScreenshot(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    SDL_Surface* shot = nullptr;
    if (surface_) {
        if (!drawEveryFrame_) DrawFrame();
        shot = surface_;
    } else {
        // The window's back buffer is gone after the present: draw the same frame again and
        // read it before presenting.
        DrawTrees();
        int w = outputWidth(), h = outputHeight();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return fail(std::string("cannot make a surface for the screenshot: ") + SDL_GetError());
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            return fail(std::string("cannot read the window: ") + SDL_GetError());
        }
    }
    int rc = IMG_SavePNG(shot, path.c_str());
    std::string why = rc == 0 ? "" : std::string("cannot write ") + path + ": " + IMG_GetError();
    if (shot != surface_) SDL_FreeSurface(shot);
    if (rc != 0) return fail(why);
    return true;
}

SDL_Surface* RenderBackend::FlushedSurface() {
    if (!surface_) return nullptr;
    return surface_;
}

Color RenderBackend::ReadPixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    int h = outputHeight();
    SDL_Rect one{x, h - 1 - y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {0, 0, 0, 0};
    return {float((pixel >> 16) & 0xFF) / 255.0f, float((pixel >> 8) & 0xFF) / 255.0f, float(pixel & 0xFF) / 255.0f,
            float((pixel >> 24) & 0xFF) / 255.0f};
}

} // namespace engine
