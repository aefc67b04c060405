#pragma once

#include "engine/scene/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The small rich-text tag set of our labels:
//   <color=#RRGGBB>..</color>  (also #RRGGBBAA, quoted values, and the names red, green, blue,
//                               white, black, yellow, orange, grey)
//   <b>..</b>                   bold
//   <size=N>..</size>           font size N canvas units
//   <i>..</i>                   accepted and shown upright (our serif face has no italic)
// A tag that is not one of these, or is malformed, is ordinary text. Tags may nest; a closing
// tag ends the innermost open tag of its name; tags left open run to the end of the text.
class RichTextParser {
public:
    struct Run {
        std::string text; // UTF-8, no tags
        std::optional<Color> color; // none: the label's own colour
        bool bold = false;
        std::optional<int> size; // none: the label's own size
        bool operator==(const Run&) const = default;
    };

    // Runs of equal style, in order; adjacent runs differ in style. An empty text gives none.
    static std::vector<Run> Parse(std::string_view text);

    // The number of characters (code points) that are shown, tags not counted.
    static size_t VisibleLength(std::string_view text, bool richText);
    // The text cut after its first `count` shown characters, with every tag kept whole (none
    // is ever cut in half): tags before the cut are kept, and the closing tags that follow the
    // last kept character directly. Without richText the text is cut by code points.
    static std::string TypedPrefix(std::string_view text, size_t count, bool richText);
    // The shown characters alone.
    static std::string StripTags(std::string_view text);
};

} // namespace engine
