/*
 * Setters for properties that alter the pixels compare first and call Touch only on a real change,
 * so assigning the same text every frame leaves the raster revision alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Touch();
}

void Text::SetFontSize(int value) {
    // Clamped before the comparison, so passing 0 to a label already at size 1 is no change.
    value = std::max(value, 1);
    if (value == fontSize_) return;
    fontSize_ = value;
    Touch();
}

// The alignment places the rasterised lines; it does not change their pixels.
void Text::SetAlignment(TextAnchor value) { alignment_ = value; }

void Text::SetBold(bool value) {
    if (value == bold_) return;
    bold_ = value;
    Touch();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing_) return;
    lineSpacing_ = value;
    Touch();
}

void Text::SetWrap(bool value) {
    if (value == wrap_) return;
    wrap_ = value;
    Touch();
}

void Text::SetRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Touch();
}

} // namespace engine
