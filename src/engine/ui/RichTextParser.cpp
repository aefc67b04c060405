/*
 * Cuts label text into tag and text tokens and builds styled runs, shown-character counts, typed
 * prefixes and tag-free text from them. The functions that honour tags share Tokenize, so they
 * agree on which bytes are a tag and which are ordinary text. Tokens are views into the caller's
 * text and must not outlive it, while the returned runs and strings own their bytes.
 */
#include "engine/ui/RichTextParser.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// For a text token only raw matters. An opening colour tag always carries a colour, because
// ReadTag refuses the tag otherwise; closing tags leave colour and size unset.
struct Token {
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;
    int size = 0;
    std::string_view raw; // the tag's bytes, or the text's
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    std::string s = Lower(v);
    static const std::pair<const char*, uint32_t> names[] = {
        {"red", 0xFF0000},    {"green", 0x008000},  {"blue", 0x0000FF}, {"white", 0xFFFFFF}, {"black", 0x000000},
        {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080}, {"gray", 0x808080}};
    for (auto& [name, rgb] : names) {
        if (s == name) return Color::FromHex(rgb);
    }
    // Seven or nine characters means six or eight hex digits, which fit the 32-bit value without
    // overflow. The length test also keeps s[0] valid when the value is empty.
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    if (s.size() == 7) return Color::FromHex(value);
    // Eight digits end in alpha: #ff000080 gives 0xFF000080, the shift leaves 0xFF0000 and the low
    // byte 0x80 becomes 128/255, about 0.5.
    return Color::FromHex(value >> 8, float(value & 0xFF) / 255.0f);
}

// A tag at text[i] == '<'; nullopt when it is not one of ours (then '<' is text).
std::optional<Token> ReadTag(std::string_view text, size_t i) {
    // The tag ends at the first '>', so in "a < b <b>x" the first '<' yields the body " b <b",
    // which is refused. Tokenize then moves on by one byte and still finds the real <b>.
    size_t end = text.find('>', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(i + 1, end - i - 1);
    Token t;
    t.isTag = true;
    t.raw = text.substr(i, end - i + 1);
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        std::string name = Lower(body.substr(1));
        if (name == "b")
            t.kind = TagKind::Bold;
        else if (name == "i")
            t.kind = TagKind::Italic;
        else if (name == "color")
            t.kind = TagKind::Color;
        else if (name == "size")
            t.kind = TagKind::Size;
        else
            return std::nullopt;
        return t;
    }
    std::string lower = Lower(body);
    if (lower == "b") {
        t.kind = TagKind::Bold;
        return t;
    }
    if (lower == "i") {
        t.kind = TagKind::Italic;
        return t;
    }
    if (lower.rfind("color=", 0) == 0) {
        t.kind = TagKind::Color;
        // The value comes from body, not lower; both have the same length, so offset 6 is just
        // behind "color=" in either.
        t.color = ParseColor(body.substr(6));
        if (!t.color) return std::nullopt;
        return t;
    }
    if (lower.rfind("size=", 0) == 0) {
        std::string_view v = body.substr(5);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        // Four digits at most keep n at 9999 or less, so the sum below cannot overflow.
        if (v.empty() || v.size() > 4) return std::nullopt;
        int n = 0;
        for (char c : v) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n <= 0) return std::nullopt;
        t.kind = TagKind::Size;
        t.size = n;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    // Emits the pending text from textStart up to the given offset, and nothing when two tags
    // touch, so no empty text tokens arise.
    auto flush = [&](size_t upTo) {
        if (upTo > textStart) {
            Token t;
            t.raw = text.substr(textStart, upTo - textStart);
            tokens.push_back(t);
        }
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text, i)) {
                flush(i);
                tokens.push_back(*tag);
                i += tag->raw.size();
                textStart = i;
                continue;
            }
        }
        ++i;
    }
    flush(text.size());
    return tokens;
}

} // namespace

std::vector<RichTextParser::Run> RichTextParser::Parse(std::string_view text) {
    std::vector<Run> runs;
    std::vector<Token> open; // the open tags, innermost last
    for (const Token& t : Tokenize(text)) {
        if (t.isTag) {
            if (!t.closing) {
                open.push_back(t);
            } else {
                // Searches from the innermost tag outwards; testing k before decrementing it ends
                // the loop at 0 without unsigned wrap. Only the match is removed, so after
                // "<b><color=red></b>" the colour stays open. A closing tag without a partner
                // changes nothing and is not shown.
                for (size_t k = open.size(); k-- > 0;) {
                    if (open[k].kind == t.kind) {
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                        break;
                    }
                }
            }
            continue;
        }
        Run style;
        // Walks from outermost to innermost, so the inner value wins: inside <size=20><size=30>
        // the size is 30. Italic sets nothing, which lets "a<i>b</i>" merge into the single run
        // "ab" below.
        for (const Token& o : open) {
            if (o.kind == TagKind::Bold) style.bold = true;
            if (o.kind == TagKind::Color) style.color = o.color;
            if (o.kind == TagKind::Size) style.size = o.size;
        }
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().size == style.size) {
            runs.back().text += t.raw;
        } else {
            style.text = std::string(t.raw);
            runs.push_back(std::move(style));
        }
    }
    return runs;
}

size_t RichTextParser::VisibleLength(std::string_view text, bool richText) {
    if (!richText) return Utf8::CodepointCount(text);
    size_t n = 0;
    for (const Token& t : Tokenize(text)) {
        if (!t.isTag) n += Utf8::CodepointCount(t.raw);
    }
    return n;
}

std::string RichTextParser::TypedPrefix(std::string_view text, size_t count, bool richText) {
    if (!richText) {
        size_t i = 0;
        // Advances by whole UTF-8 sequences so that a character is not split; a count beyond the
        // text's length returns all of it.
        for (size_t n = 0; n < count && i < text.size(); ++n) i += Utf8::SequenceLength(text, i);
        return std::string(text.substr(0, i));
    }
    std::string out;
    size_t shown = 0;
    for (const Token& t : Tokenize(text)) {
        if (t.isTag) {
            // Opening tags wait for the character they style; closing tags follow the last one.
            if (shown < count || t.closing) out += t.raw;
            continue;
        }
        // Tested only when text follows, so closing tags right after the last kept character have
        // already been added: "<b>ab</b>c" cut at 2 gives "<b>ab</b>".
        if (shown >= count) break;
        size_t i = 0;
        while (i < t.raw.size() && shown < count) {
            i += Utf8::SequenceLength(t.raw, i);
            ++shown;
        }
        out += t.raw.substr(0, i);
        // Stops when the cut falls inside this text, as a later closing tag would otherwise be
        // attached: "<b>ab</b>" cut at 1 gives "<b>a", and the open tag simply runs to the end.
        if (i < t.raw.size()) break;
    }
    return out;
}

std::string RichTextParser::StripTags(std::string_view text) {
    std::string out;
    for (const Token& t : Tokenize(text)) {
        if (!t.isTag) out += t.raw;
    }
    return out;
}

} // namespace engine
