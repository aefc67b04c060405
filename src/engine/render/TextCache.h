#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Text;

// The rasterised lines of every label the renderer draws, one entry per Text component.
//
// An entry is made again only when the label's rasterRevision, its pixel size (the canvas
// scale) or, for a wrapping label, its wrap width has changed; otherwise the same textures are
// drawn again. Each styled piece of a line (a run of one font and colour) is one glyph mask:
// the label's colour, a rich-text colour and every alpha are applied when drawing. Entries of labels that were destroyed or not drawn for a while are freed by Purge.
class TextCache {
public:
    struct Run {
        std::vector<uint8_t> mask; // glyph coverage, width x height bytes
        // White glyphs for a window's renderer, made from the mask by the renderer when first
        // drawn there (it names the deleter); none headless.
        std::shared_ptr<void> texture;
        float x = 0.0f; // pixels from the line's left edge
        float y = 0.0f; // pixels from the line's top (down)
        int width = 0;
        int height = 0;
        std::optional<Color> color; // a rich-text colour; none: the label's
    };
    struct Line {
        float width = 0.0f; // pixels
        float height = 0.0f; // pixels, line spacing included
        std::vector<Run> runs;
    };
    struct Entry {
        std::shared_ptr<ObjectLife> life;
        uint64_t revision = 0;
        int pixelSize = 0;
        float wrapWidth = 0.0f;
        float blockHeight = 0.0f; // pixels
        std::vector<Line> lines;
        long lastUsed = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The lines of `text` at `scale` window pixels per canvas unit, wrapped at `wrapWidth`
    // pixels when the label wraps. Valid until the next Get for the same label or Purge.
    Entry& Get(const Text& text, float scale, float wrapWidth, long frame);
    // Frees the entries of destroyed labels and of labels not drawn since `olderThan`.
    void Purge(long olderThan);
    void Clear();

    // How many times a label has been rasterised since the cache was made.
    uint64_t rasterizations() const { return rasterizations_; }
    size_t size() const { return entries_.size(); }

private:
    void Build(Entry& entry, const Text& text, float scale, float wrapWidth);
    static void Free(Entry& entry);

    std::unordered_map<const Text*, Entry> entries_;
    uint64_t rasterizations_ = 0;
};

} // namespace engine
