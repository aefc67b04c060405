#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks a text into lines by the rules of Chinese typesetting, for the text renderer.
//
// A line may break between any two CJK characters (ideographs, kana, CJK and full-width
// punctuation), between a CJK character and a Latin one, and after a space; not inside a Latin
// word. No line begins with closing punctuation (，。、；：？！」』）》… and the like, and ASCII
// , . ; : ? ! ) ] }) and none ends with opening punctuation (「『（《 and ASCII ( [ {): when the
// break would fall there, the character before it moves down to the next line with it. Where a
// line offers no permitted break at all, closing punctuation may hang past the width, and a word
// longer than the line is cut where the width ends. "\n" always breaks. Spaces at the end of a
// line are not counted in its width.
class LineBreaker {
public:
    struct Line {
        size_t begin = 0; // first code point
        size_t end = 0; // one past the last code point shown (trailing spaces and "\n" excluded)
        float width = 0.0f;
        bool operator==(const Line&) const = default;
    };

    // `advances[i]` is the width of `text[i]`; maxWidth <= 0 breaks only at "\n".
    static std::vector<Line> Break(std::u32string_view text, const std::vector<float>& advances, float maxWidth);

    static bool IsClosing(char32_t c);
    static bool IsOpening(char32_t c);
    static bool IsCjk(char32_t c);
    // A break is possible between a and b by the character classes (not yet by punctuation).
    static bool IsBreakOpportunity(char32_t a, char32_t b);
};

} // namespace engine
