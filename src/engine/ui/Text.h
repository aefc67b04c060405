#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <string>

namespace engine {

// A text label: UTF-8 text drawn in the game's font, laid out in its rect. Lines break at the
// rect's width when wrap is on (by the Chinese rules: see the renderer's LineBreaker) and at
// every "\n". fontSize is in canvas units; lineSpacing multiplies the font's line height.
// With richText (the default), the tags <color=#RRGGBB>, <b> and <size=N> (see RichTextParser) style parts of the
// text; without, the text is shown as it stands. Anything that is not one of these tags is
// shown as text either way.
//
// The renderer keeps the rasterised text and makes it again only when rasterRevision() has
// changed (or the wrap width has): the colour, alpha and alignment are applied when drawing, so
// fading, tinting or re-aligning a label never rasterises it again.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    bool bold() const { return bold_; }
    void SetBold(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    bool wrap() const { return wrap_; }
    void SetWrap(bool value);
    bool richText() const { return richText_; }
    void SetRichText(bool value);

    // Grows by one whenever a property that changes the rasterised pixels changes.
    uint64_t rasterRevision() const { return rasterRevision_; }

private:
    void Touch() { ++rasterRevision_; }

    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bold_ = false;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
    bool richText_ = true;
    uint64_t rasterRevision_ = 1;
};

} // namespace engine
