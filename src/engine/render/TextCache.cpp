/*
 * Turns labels into glyph coverage masks and keeps them from frame to frame. Get compares an
 * entry's stored key with the label's present state, calls Build on a mismatch and stamps the
 * frame number. Purge relies on that stamp and on the life record to drop entries. Build takes its
 * lines and fonts from TextLayout and appends to the entry, so the old lines must be freed first.
 */
#include "engine/render/TextCache.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/base/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

TextCache::~TextCache() { Clear(); }

void TextCache::Free(Entry& entry) {
    // A run's texture, if any, goes with it.
    entry.lines.clear();
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries_) Free(entry);
    entries_.clear();
}

void TextCache::Purge(long olderThan) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The key may point at a label that is gone, so only the life record is asked, never the
        // key itself. An entry last used exactly at `olderThan` stays.
        if (!it->second.life->alive || it->second.lastUsed < olderThan) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

TextCache::Entry& TextCache::Get(const Text& text, float scale, float wrapWidth, long frame) {
    // Font size 14 at scale 1.5 gives 21 pixels; a tiny scale still gives 1.
    int pixelSize = std::max(1, static_cast<int>(std::lround(double(text.fontSize()) * scale)));
    // A width that has no effect must not cause a rebuild when it changes.
    if (!text.wrap()) wrapWidth = 0.0f;
    // References into an unordered_map survive rehashing, so adding other labels leaves this one
    // valid.
    Entry& e = entries_[&text];
    // Another label may have had this address before: its life record tells them apart.
    bool same = e.life == text.Life() && e.revision == text.rasterRevision() && e.pixelSize == pixelSize &&
                std::abs(e.wrapWidth - wrapWidth) < 0.5f;
    // The width is compared with the one last built, so small drifts add up: built at 200.0, 200.3
    // is a hit and 200.6 rebuilds.
    if (!same) {
        Free(e);
        e.life = text.Life();
        e.revision = text.rasterRevision();
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        Build(e, text, scale, wrapWidth);
    }
    e.lastUsed = frame;
    return e;
}

void TextCache::Build(Entry& entry, const Text& text, float scale, float wrapWidth) {
    ++rasterizations_;
    entry.blockHeight = 0.0f;
    TextLayout layout = TextLayout::Of(text, scale, wrapWidth);
    if (layout.fontless()) return;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const LineBreaker::Line& l = layout.lines[i];
        Line line;
        int ascent = 0, skip = 0;
        layout.LineMetrics(i, ascent, skip);
        struct Piece {
            size_t run;
            std::u32string text;
        };
        std::vector<Piece> pieces;
        // Neighbouring code points of one run form a piece: runs 0 0 1 give two pieces.
        for (size_t k = l.begin; k < l.end; ++k) {
            if (pieces.empty() || pieces.back().run != layout.runOf[k]) pieces.push_back({layout.runOf[k], {}});
            pieces.back().text.push_back(layout.codepoints[k]);
        }
        float x = 0.0f;
        for (const Piece& p : pieces) {
            TTF_Font* font = TextLayout::Use(layout.fonts[p.run]);
            std::string utf8 = Utf8::Encode(p.text);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
            if (!surface) continue;
            Run run;
            run.width = surface->w;
            run.height = surface->h;
            run.mask.resize(size_t(run.width) * size_t(run.height));
            // The font library renders in ARGB8888 already; anything else is converted first.
            SDL_Surface* argb = surface;
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
                // From here `argb` is the one surface left to free; without a conversion it is
                // `surface` itself.
                SDL_FreeSurface(surface);
                if (!argb) continue;
            }
            SDL_LockSurface(argb);
            for (int y = 0; y < run.height; ++y) {
                // The surface's pitch is in bytes and may include padding, while the mask's rows
                // are packed.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                    size_t(y) * size_t(argb->pitch));
                for (int px = 0; px < run.width; ++px)
                    run.mask[size_t(y) * size_t(run.width) + size_t(px)] = uint8_t(row[px] >> 24);
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
            run.x = x;
            // Puts all runs on one baseline: with a line ascent of 30, a run of ascent 20 starts
            // 10 pixels down.
            run.y = float(ascent - TTF_FontAscent(font));
            run.color = layout.runs[p.run].color;
            x += float(run.width);
            line.runs.push_back(run);
        }
        line.width = x;
        line.height = float(skip) * text.lineSpacing();
        // A line without runs is kept too, since its height still pushes the following lines down.
        entry.lines.push_back(std::move(line));
    }
    entry.blockHeight = layout.BlockHeight(text.lineSpacing());
}

} // namespace engine
