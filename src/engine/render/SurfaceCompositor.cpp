#include "engine/render/SurfaceCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// d * (255 - a) / 255 for each channel of the destination pixel, plus the premultiplied colour
// s (its alpha byte, if any, is ignored: a is the alpha). An opaque destination stays opaque;
// into a picture (kAlpha) the alpha is blended too.
template <bool kAlpha>
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (d & 0x00FF00FFu) * ia;
    // Divide by 255 (approximately, exact for 0 and 255): (x + (x >> 8) + 0x80) >> 8 per channel.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    if constexpr (kAlpha) {
        uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia;
        ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
        return ((s & 0x00FFFFFFu) | (a << 24)) + rb + ag;
    } else {
        uint32_t g = (d & 0x0000FF00u) * ia;
        g = ((g + ((g >> 8) & 0x0000FF00u) + 0x00008000u) >> 8) & 0x0000FF00u;
        return 0xFF000000u | ((s & 0x00FFFFFFu) + rb + g);
    }
}

// Calls body(std::true_type) for a picture target, body(std::false_type) for the surface, so
// that each blending loop is made for its target.
template <class Body>
inline void ForTarget(bool alpha, Body body) {
    if (alpha) {
        body(std::true_type{});
    } else {
        body(std::false_type{});
    }
}

// A premultiplied pixel tinted by premultiplied factors (0..256 each).
inline uint32_t Tint(uint32_t p, uint32_t ma, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t& outA) {
    outA = ((p >> 24) * ma) >> 8;
    uint32_t r = (((p >> 16) & 0xFF) * mr) >> 8;
    uint32_t g = (((p >> 8) & 0xFF) * mg) >> 8;
    uint32_t b = ((p & 0xFF) * mb) >> 8;
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Over for four pixels at once, all four channels (the surface's alpha stays 255: a plus
// 255 * (255 - a) / 255), with the same rounding, so the result is the same to the bit.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia));
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Each channel of four pixels times its factor (0 to 256) / 256, as Tint does.
inline __m128i Scale4(__m128i p, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factors), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factors), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

// A row of premultiplied pixels over the target's row, each first tinted by the factors (0 to
// 256 for a, r, g, b; the colour premultiplied by the alpha) unless `tinted` is false.
template <bool kAlpha>
void OverRow(uint32_t* d, const uint32_t* s, int n, bool tinted, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i factors =
        _mm_setr_epi16(short(fb), short(fg), short(fr), short(fa), short(fb), short(fg), short(fr), short(fa));
    for (; x + 4 <= n; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (tinted) p = Scale4(p, factors);
        // Clear pixels leave the target as it is; opaque ones replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(d + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, p);
        } else {
            _mm_storeu_si128(out, Over4(_mm_loadu_si128(out), p));
        }
    }
#endif
    for (; x < n; ++x) {
        uint32_t p = s[x];
        if (p == 0) continue;
        uint32_t a = p >> 24;
        if (tinted) p = Tint(p, fa, fr, fg, fb, a) | (a << 24);
        if (a == 255) {
            d[x] = p;
        } else if (a != 0) {
            d[x] = Over<kAlpha>(d[x], p, a);
        }
    }
}

} // namespace

SurfaceCompositor::SurfaceCompositor(SDL_Surface* target)
    : pixels_(static_cast<uint32_t*>(target->pixels)),
      width_(target->w),
      height_(target->h),
      pitch_(size_t(target->pitch) / 4),
      area_{0, 0, width_, height_} {
    ResetClip();
}

SurfaceCompositor::SurfaceCompositor(PixelBuffer& target)
    : pixels_(target.data()),
      width_(target.width()),
      height_(target.height()),
      pitch_(size_t(target.width())),
      alpha_(true),
      area_{0, 0, width_, height_} {
    ResetClip();
}

void SurfaceCompositor::ResetClip() { SetClip({0, 0, width_, height_}); }

void SurfaceCompositor::SetClip(const SDL_Rect& clip) {
    SDL_Rect full{0, 0, width_, height_};
    if (!SDL_IntersectRect(&clip, &full, &clip_)) clip_ = {0, 0, 0, 0};
    if (!SDL_IntersectRect(&clip_, &area_, &written_)) written_ = {0, 0, 0, 0};
}

void SurfaceCompositor::SetRedrawArea(const SDL_Rect& area) {
    area_ = area;
    SDL_Rect clip = clip_;
    SetClip(clip);
}

void SurfaceCompositor::ResetRedrawArea() { SetRedrawArea({0, 0, width_, height_}); }

void SurfaceCompositor::Clear(Color c) {
    uint32_t a = alpha_ ? Byte(c.a) : 255;
    uint32_t v = (a << 24) | (((Byte(c.r) * a + 127) / 255) << 16) | (((Byte(c.g) * a + 127) / 255) << 8) |
                 ((Byte(c.b) * a + 127) / 255);
    for (int y = 0; y < height_; ++y) std::fill_n(Row(y), width_, v);
}

SDL_Rect SurfaceCompositor::PixelBox(float x, float y, float w, float h) {
    int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SurfaceCompositor::Visible(const SDL_Rect& box, SDL_Rect& out, int& dx, int& dy) const {
    if (!SDL_IntersectRect(&box, &written_, &out)) return false;
    dx = out.x - box.x;
    dy = out.y - box.y;
    return out.w > 0 && out.h > 0;
}

void SurfaceCompositor::Fill(const SDL_Rect& box, Color c) {
    SDL_Rect v;
    int dx, dy;
    if (!Visible(box, v, dx, dy)) return;
    uint32_t a = Byte(c.a);
    if (a == 0) return;
    uint32_t s =
        (((Byte(c.r) * a + 127) / 255) << 16) | (((Byte(c.g) * a + 127) / 255) << 8) | ((Byte(c.b) * a + 127) / 255);
    ForTarget(alpha_, [&](auto target) {
        for (int y = v.y; y < v.y + v.h; ++y) {
            uint32_t* d = Row(y) + v.x;
            if (a == 255) {
                std::fill_n(d, v.w, 0xFF000000u | s);
            } else {
                for (int x = 0; x < v.w; ++x) d[x] = Over<decltype(target)::value>(d[x], s, a);
            }
        }
    });
}

void SurfaceCompositor::Blit(const PixelBuffer& pic, const SDL_Rect& box, Color c) {
    SDL_Rect v;
    int dx, dy;
    if (!Visible(box, v, dx, dy)) return;
    uint32_t ma = Byte(c.a);
    if (ma == 0) return;
    bool white = c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f;
    // Factors from 0 to 256, the colour premultiplied by the alpha.
    uint32_t fa = ma + (ma >> 7);
    uint32_t fr = (Byte(c.r) * fa) / 255, fg = (Byte(c.g) * fa) / 255, fb = (Byte(c.b) * fa) / 255;
    bool tinted = !white || ma != 255;
    ForTarget(alpha_, [&](auto target) {
        for (int y = 0; y < v.h; ++y) {
            const uint32_t* s = pic.row(dy + y) + dx;
            uint32_t* d = Row(v.y + y) + v.x;
            if (!tinted && pic.opaque()) {
                std::copy_n(s, v.w, d);
            } else {
                OverRow<decltype(target)::value>(d, s, v.w, tinted, fa, fr, fg, fb);
            }
        }
    });
}

void SurfaceCompositor::BlitMask(const uint8_t* mask, int pitch, const SDL_Rect& box, Color c) {
    SDL_Rect v;
    int dx, dy;
    if (!Visible(box, v, dx, dy)) return;
    uint32_t ca = Byte(c.a);
    if (ca == 0) return;
    // The pixel and alpha for every coverage value, worked out once for the label's colour.
    uint32_t fa = ca + (ca >> 7);
    uint32_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b);
    uint32_t pixel[256];
    uint8_t alpha[256];
    for (uint32_t cov = 0; cov < 256; ++cov) {
        uint32_t a = (cov * fa) >> 8;
        alpha[cov] = uint8_t(a);
        pixel[cov] = (((cr * a + 127) / 255) << 16) | (((cg * a + 127) / 255) << 8) | ((cb * a + 127) / 255);
    }
    ForTarget(alpha_, [&](auto target) {
        for (int y = 0; y < v.h; ++y) {
            const uint8_t* m = mask + size_t(dy + y) * size_t(pitch) + dx;
            uint32_t* d = Row(v.y + y) + v.x;
            int x = 0;
            while (x < v.w) {
                // Most of a glyph box is empty: step over eight clear bytes at a time.
                if (x + 8 <= v.w) {
                    uint64_t eight;
                    std::memcpy(&eight, m + x, 8);
                    if (eight == 0) {
                        x += 8;
                        continue;
                    }
                }
                uint32_t cov = m[x];
                if (cov != 0) {
                    uint32_t a = alpha[cov];
                    if (a == 255) {
                        d[x] = 0xFF000000u | pixel[cov];
                    } else if (a != 0) {
                        d[x] = Over<decltype(target)::value>(d[x], pixel[cov], a);
                    }
                }
                ++x;
            }
        }
    });
}

template <class RowFn>
void SurfaceCompositor::Spans(const SDL_FPoint* p, int n, RowFn row) const {
    if (n < 3) return;
    float top = p[0].y, bottom = p[0].y;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    // Rows whose pixel centres lie within the polygon's height, inside the clip.
    int y0 = std::max(written_.y, static_cast<int>(std::ceil(top - 0.5f)));
    int y1 = std::min(written_.y + written_.h, static_cast<int>(std::ceil(bottom - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        // A convex polygon meets the row's centre line in one stretch, between its crossings.
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint& a = p[i];
            const SDL_FPoint& b = p[(i + 1) % n];
            if ((a.y <= yc) == (b.y <= yc)) continue;
            float x = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        int from = std::max(clip_.x, static_cast<int>(std::ceil(left - 0.5f)));
        int x0 = std::max(written_.x, from);
        int x1 = std::min(written_.x + written_.w, static_cast<int>(std::ceil(right - 0.5f)));
        if (x0 < x1) row(y, x0, x1, yc, from);
    }
}

namespace {

// Steps the picture position across a row in 16.16 fixed point; yields the nearest pixel index.
struct Walker {
    int64_t u, v, du, dv;
    // At x0, stepped from `from` (the same positions as a walk begun at `from`).
    Walker(const SurfaceCompositor::Affine& m, int from, int x0, float yc) {
        float xc = float(from) + 0.5f;
        u = static_cast<int64_t>(std::floor((m.ux * xc + m.uy * yc + m.u0) * 65536.0f));
        v = static_cast<int64_t>(std::floor((m.vx * xc + m.vy * yc + m.v0) * 65536.0f));
        du = static_cast<int64_t>(std::lround(m.ux * 65536.0f));
        dv = static_cast<int64_t>(std::lround(m.vx * 65536.0f));
        u += du * (x0 - from);
        v += dv * (x0 - from);
    }
    // The pixel under the current position, clamped into the picture (edges land on the border
    // pixels rather than beyond them); then one step right.
    size_t Next(int w, int h, int pitch) {
        int iu = std::clamp(static_cast<int>(u >> 16), 0, w - 1);
        int iv = std::clamp(static_cast<int>(v >> 16), 0, h - 1);
        u += du;
        v += dv;
        return size_t(iv) * size_t(pitch) + size_t(iu);
    }
    // Calls fn(x, index) for x0 <= x < x1 with the same pixels as Next, but without clamping
    // where the whole stretch of steps stays inside the picture (most of a mapped picture).
    template <class Fn>
    void Each(int w, int h, int pitch, int x0, int x1, Fn fn) {
        int n = x1 - x0, lo = 0, hi = n;
        Inside(u, du, w, n, lo, hi);
        Inside(v, dv, h, n, lo, hi);
        if (lo >= hi) lo = hi = n;
        int x = x0;
        for (; x < x0 + lo; ++x) fn(x, Next(w, h, pitch));
        for (; x < x0 + hi; ++x) {
            fn(x, size_t(v >> 16) * size_t(pitch) + size_t(u >> 16));
            u += du;
            v += dv;
        }
        for (; x < x1; ++x) fn(x, Next(w, h, pitch));
    }

private:
    static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    static int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
    // Narrows [lo, hi) to the steps k at which start + k * step lies in [0, limit) pixels.
    static void Inside(int64_t start, int64_t step, int limit, int n, int& lo, int& hi) {
        int64_t top = (int64_t(limit) << 16) - 1;
        int64_t first, last; // steps with 0 <= start + k * step <= top
        if (step == 0) {
            if (start >= 0 && start <= top) return;
            first = n, last = -1;
        } else if (step > 0) {
            first = CeilDiv(-start, step), last = FloorDiv(top - start, step);
        } else {
            first = CeilDiv(top - start, step), last = FloorDiv(-start, step);
        }
        lo = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(lo, first), 0, n));
        hi = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(hi, last + 1), 0, n));
    }
};

} // namespace

void SurfaceCompositor::FillPolygon(const SDL_FPoint* points, int count, Color c) {
    uint32_t a = Byte(c.a);
    if (a == 0) return;
    uint32_t s =
        (((Byte(c.r) * a + 127) / 255) << 16) | (((Byte(c.g) * a + 127) / 255) << 8) | ((Byte(c.b) * a + 127) / 255);
    ForTarget(alpha_, [&](auto target) {
        Spans(points, count, [&](int y, int x0, int x1, float, int) {
            uint32_t* d = Row(y);
            if (a == 255) {
                std::fill(d + x0, d + x1, 0xFF000000u | s);
            } else {
                for (int x = x0; x < x1; ++x) d[x] = Over<decltype(target)::value>(d[x], s, a);
            }
        });
    });
}

void SurfaceCompositor::BlitPolygon(const PixelBuffer& pic, const SDL_FPoint* points, int count, const Affine& map,
                                    Color c) {
    uint32_t ma = Byte(c.a);
    if (ma == 0 || pic.empty()) return;
    uint32_t fa = ma + (ma >> 7);
    uint32_t fr = (Byte(c.r) * fa) / 255, fg = (Byte(c.g) * fa) / 255, fb = (Byte(c.b) * fa) / 255;
    bool plain = c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f && ma == 255;
    const uint32_t* src = pic.data();
    int w = pic.width(), h = pic.height();
    const bool copy = plain && pic.opaque();
    ForTarget(alpha_, [&](auto target) {
        Spans(points, count, [&](int y, int x0, int x1, float yc, int from) {
            uint32_t* d = Row(y);
            Walker walk(map, from, x0, yc);
            if (copy) {
                // An opaque picture as it is (a card's face): one load and one store a pixel.
                walk.Each(w, h, w, x0, x1, [&](int x, size_t at) { d[x] = src[at]; });
                return;
            }
            // Gathered a stretch at a time (the loads do not wait on one another), then blended
            // as an upright row is.
            constexpr int kChunk = 64;
            uint32_t gathered[kChunk];
            int held = 0, start = x0;
            auto flush = [&] {
                OverRow<decltype(target)::value>(d + start, gathered, held, !plain, fa, fr, fg, fb);
                start += held;
                held = 0;
            };
            walk.Each(w, h, w, x0, x1, [&](int, size_t at) {
                gathered[held++] = src[at];
                if (held == kChunk) flush();
            });
            flush();
        });
    });
}

void SurfaceCompositor::BlitMaskPolygon(const uint8_t* mask, int width, int height, const SDL_FPoint* points, int count,
                                        const Affine& map, Color c) {
    uint32_t ca = Byte(c.a);
    if (ca == 0 || width <= 0 || height <= 0) return;
    uint32_t fa = ca + (ca >> 7);
    uint32_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b);
    ForTarget(alpha_, [&](auto target) {
        Spans(points, count, [&](int y, int x0, int x1, float yc, int from) {
            uint32_t* d = Row(y);
            Walker walk(map, from, x0, yc);
            walk.Each(width, height, width, x0, x1, [&](int x, size_t at) {
                uint32_t cov = mask[at];
                if (cov == 0) return;
                uint32_t a = (cov * fa) >> 8;
                if (a == 0) return;
                uint32_t px = (((cr * a + 127) / 255) << 16) | (((cg * a + 127) / 255) << 8) | ((cb * a + 127) / 255);
                d[x] = a == 255 ? (0xFF000000u | px) : Over<decltype(target)::value>(d[x], px, a);
            });
        });
    });
}

} // namespace engine
