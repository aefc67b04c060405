/*
 * Lays a label out in pixels: Of splits the text into runs, gives each a font, flattens them into
 * code points with their run indices and breaks these into lines. LineMetrics and BlockHeight then
 * derive heights from those arrays, and Measure converts the result back to canvas units. Fonts
 * are held as keys and looked up through Use when needed.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextLayout TextLayout::Of(const Text& text, float scale, float wrapWidth) {
    TextLayout layout;
    if (text.richText()) {
        layout.runs = RichTextParser::Parse(text.text());
    } else if (!text.text().empty()) {
        layout.runs.push_back({text.text(), std::nullopt, false, std::nullopt});
    }
    // A null run stands for the label's own style. A run can add bold but not take the label's
    // bold away.
    auto keyOf = [&](const RichTextParser::Run* run) {
        int size = run && run->size ? *run->size : text.fontSize();
        return FontKey{std::max(1, static_cast<int>(std::lround(double(size) * scale))),
                       text.bold() || (run && run->bold)};
    };
    layout.baseFont = keyOf(nullptr);
    layout.hasFont = Use(layout.baseFont) != nullptr;
    if (!layout.hasFont) return layout;

    std::vector<float> advances;
    for (size_t r = 0; r < layout.runs.size(); ++r) {
        FontKey font = keyOf(&layout.runs[r]);
        // The base font is known to load by now, so every key stored in `fonts` is usable.
        if (!Use(font)) font = layout.baseFont;
        // One entry per run, even an empty one, keeps `fonts` indexed like `runs`.
        layout.fonts.push_back(font);
        for (char32_t cp : Utf8::Decode(layout.runs[r].text)) {
            layout.codepoints.push_back(cp);
            layout.runOf.push_back(r);
            advances.push_back(cp == U'\n' ? 0.0f : float(FontLibrary::Advance(font.px, font.bold, cp)));
        }
    }
    layout.lines = LineBreaker::Break(layout.codepoints, advances, text.wrap() ? wrapWidth : 0.0f);
    return layout;
}

TTF_Font* TextLayout::Use(FontKey key) { return FontLibrary::Get(key.px, key.bold); }

void TextLayout::LineMetrics(size_t i, int& ascent, int& skip) const {
    ascent = 0;
    skip = 0;
    auto consider = [&](FontKey k) {
        TTF_Font* f = Use(k);
        ascent = std::max(ascent, TTF_FontAscent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
    };
    const LineBreaker::Line& l = lines[i];
    // An empty line takes the font of the code point at its start, or the base font when it begins
    // past the end of the text.
    if (l.begin == l.end) consider(l.begin < runOf.size() ? fonts[runOf[l.begin]] : baseFont);
    for (size_t k = l.begin; k < l.end; ++k) {
        // Looks a font up only where the run changes; the maximum comes out the same.
        if (k == l.begin || runOf[k] != runOf[k - 1]) consider(fonts[runOf[k]]);
    }
}

// Two lines of skip 20 at spacing 0.8, with a font height of 22: 16 + 16 - 16 + 22 = 38.
float TextLayout::BlockHeight(float lineSpacing) const {
    float height = 0.0f;
    float last = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        int ascent = 0, skip = 0;
        LineMetrics(i, ascent, skip);
        last = float(skip) * lineSpacing;
        height += last;
    }
    // The last line needs only its own glyphs' height, not the gap to a following line.
    if (!lines.empty() && lineSpacing < 1.0f) height += float(TTF_FontHeight(Use(baseFont))) - last;
    return height;
}

TextLayout::Size TextLayout::Measure(const Text& text, float scale) {
    Size size;
    RectTransform* rt = text.rectTransform();
    // The scale test also guards the divisions below.
    if (!rt || text.text().empty() || scale <= 0.0f) return size;
    // A rect 200 units wide at scale 1.5 wraps at 300 pixels, and a 150 pixel line is reported as
    // 100 units.
    TextLayout layout = Of(text, scale, rt->rect().width * scale);
    size.lines = layout.lines.size();
    for (const LineBreaker::Line& l : layout.lines) {
        size.lineWidths.push_back(l.width / scale);
        size.width = std::max(size.width, l.width / scale);
    }
    size.height = layout.BlockHeight(text.lineSpacing()) / scale;
    return size;
}

} // namespace engine
