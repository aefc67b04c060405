#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for texts. Bytes that are not valid UTF-8 decode to U+FFFD each, so a broken
// text is shown with replacement marks instead of being cut short.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codepoint);
    // The length in bytes of the code point starting at text[i] (1 for an invalid byte).
    static size_t SequenceLength(std::string_view text, size_t i);
    static size_t CodepointCount(std::string_view text);
};

} // namespace engine
