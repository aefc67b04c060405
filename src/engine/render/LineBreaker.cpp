#include "engine/render/LineBreaker.h"

namespace engine {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
} // namespace

bool LineBreaker::IsClosing(char32_t c) {
    switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'；':
    case U'：':
    case U'？':
    case U'！':
    case U'」':
    case U'』':
    case U'）':
    case U'》':
    case U'〉':
    case U'】':
    case U'〕':
    case U'〗':
    case U'”':
    case U'’':
    case U'…':
    case U'‥':
    case U'·':
    case U'～':
    case U'％':
    case U'．':
    case U'﹐':
    case U'﹑':
    case U'﹒':
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'?':
    case U'!':
    case U')':
    case U']':
    case U'}':
    case U'%': return true;
    default: return false;
    }
}

bool LineBreaker::IsOpening(char32_t c) {
    switch (c) {
    case U'「':
    case U'『':
    case U'（':
    case U'《':
    case U'〈':
    case U'【':
    case U'〔':
    case U'〖':
    case U'“':
    case U'‘':
    case U'(':
    case U'[':
    case U'{': return true;
    default: return false;
    }
}

bool LineBreaker::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || // radicals
           (c >= 0x3000 && c <= 0x303F) || // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) || // kana
           (c >= 0x3100 && c <= 0x31BF) || // bopomofo
           (c >= 0x3400 && c <= 0x4DBF) || // extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) || // hangul
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) || // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF) || // supplementary ideographs
           c == U'“' || c == U'”' || c == U'‘' || c == U'’' || c == U'…' || c == U'—' || c == U'·';
}

bool LineBreaker::IsBreakOpportunity(char32_t a, char32_t b) {
    if (IsSpace(a)) return !IsSpace(b);
    if (IsSpace(b)) return false; // the break comes after the spaces
    return IsCjk(a) || IsCjk(b);
}

std::vector<LineBreaker::Line> LineBreaker::Break(std::u32string_view text, const std::vector<float>& adv,
                                                  float maxWidth) {
    std::vector<Line> lines;
    const size_t n = text.size();
    auto emit = [&](size_t begin, size_t end) {
        size_t shownEnd = end;
        while (shownEnd > begin && IsSpace(text[shownEnd - 1])) --shownEnd;
        float w = 0.0f;
        for (size_t k = begin; k < shownEnd; ++k) w += adv[k];
        lines.push_back({begin, shownEnd, w});
    };
    // A break before position p (between p-1 and p) is allowed by every rule.
    auto allowed = [&](size_t p) {
        return IsBreakOpportunity(text[p - 1], text[p]) && !IsClosing(text[p]) && !IsOpening(text[p - 1]);
    };

    size_t start = 0;
    float width = 0.0f;
    size_t i = 0;
    while (i < n) {
        char32_t c = text[i];
        if (c == U'\n') {
            emit(start, i);
            start = i + 1;
            width = 0.0f;
            ++i;
            continue;
        }
        float w = adv[i];
        if (maxWidth > 0.0f && width + w > maxWidth && i > start && !IsSpace(c)) {
            size_t p = i;
            while (p > start && !allowed(p)) --p;
            if (p > start) {
                emit(start, p);
                start = p;
                width = 0.0f;
                for (size_t k = start; k < i; ++k) width += adv[k];
                // The moved characters may themselves not fit any more; go on from i.
                continue;
            }
            if (!IsClosing(c)) {
                // No permitted break on the whole line: cut the word where the width ends.
                emit(start, i);
                start = i;
                width = 0.0f;
                continue;
            }
            // Closing punctuation with nowhere to go hangs past the width.
        }
        width += w;
        ++i;
    }
    if (start < n || lines.empty() || (n > 0 && text[n - 1] == U'\n')) emit(start, n);
    return lines;
}

} // namespace engine
