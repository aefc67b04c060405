#pragma once

#include "engine/render/LineBreaker.h"
#include "engine/ui/RichTextParser.h"

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

class Text;

// How a label's text breaks into lines at a pixel scale, found without rasterising a glyph: its
// styled runs, every code point with its run and advance, the font of each run and the lines.
// The text cache rasterises from it; a layout check measures with it, so what is measured is
// what is drawn.
class TextLayout {
public:
    // A label's laid-out block in canvas units: its widest line and the height the renderer
    // places (line spacing included, as the renderer aligns it).
    struct Size {
        size_t lines = 0;
        float width = 0.0f;
        float height = 0.0f;
        std::vector<float> lineWidths;
    };

    // The lines of `text` at `scale` window pixels per canvas unit, wrapped at `wrapWidth`
    // pixels when the label wraps. Without a font there are no lines (fontless() says so).
    static TextLayout Of(const Text& text, float scale, float wrapWidth);
    // The label as it is drawn in its own rect at `scale`.
    static Size Measure(const Text& text, float scale);

    // A run's font: its size in pixels and its weight. One font object serves every size (see
    // FontLibrary), so Use sets it to the key's size right before each use.
    struct FontKey {
        int px = 0;
        bool bold = false;
    };
    static TTF_Font* Use(FontKey key);

    bool fontless() const { return !hasFont; }
    // The largest ascent and line skip of the fonts on line `i` (the label's font for an empty line).
    void LineMetrics(size_t i, int& ascent, int& skip) const;
    // The height of the block of lines, in pixels, for the label's line spacing.
    float BlockHeight(float lineSpacing) const;

    std::vector<RichTextParser::Run> runs;
    std::vector<FontKey> fonts; // one per run
    FontKey baseFont;
    bool hasFont = false;
    std::u32string codepoints;
    std::vector<size_t> runOf; // the run of each code point
    std::vector<LineBreaker::Line> lines;
};

} // namespace engine
