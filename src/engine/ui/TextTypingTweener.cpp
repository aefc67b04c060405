#include "engine/ui/TextTypingTweener.h"

#include "engine/ui/RichTextParser.h"
#include "engine/ui/Text.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The part of `text` after its first `count` shown characters (tags before the cut dropped).
std::string After(const std::string& text, size_t count, bool richText) {
    std::string head = RichTextParser::TypedPrefix(text, count, richText);
    // TypedPrefix keeps the closing tags that follow the cut; whatever is left is the rest.
    return text.substr(std::min(head.size(), text.size()));
}
} // namespace

std::string TextTypingTweener::TextAt(const std::string& start, const std::string& end, float t, bool richText) {
    t = std::clamp(t, 0.0f, 1.0f);
    size_t total = RichTextParser::VisibleLength(end, richText);
    auto typed = static_cast<size_t>(std::lround(double(total) * double(t)));
    std::string out = RichTextParser::TypedPrefix(end, typed, richText);
    // The old text's tail stands behind the typed part while typing; a finished typing shows the
    // new text alone, however long the old one was.
    if (t < 1.0f && typed < RichTextParser::VisibleLength(start, richText)) out += After(start, typed, richText);
    return out;
}

void TextTypingTweener::Startup(bool relative, bool from) {
    (void)relative; // a text cannot be added to another
    start_ = text_->text();
    if (from) {
        // Typed from the given text to the one the label has.
        std::swap(start_, end_);
    }
}

void TextTypingTweener::Apply(float t, int64_t) { text_->SetText(TextAt(start_, end_, t, richText_)); }

} // namespace engine
