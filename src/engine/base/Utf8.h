#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one UTF-8 encoder and decoder of the game. Readers that must refuse malformed text use
// DecodeOne; texts that are drawn use Decode, where each byte that is not valid UTF-8 becomes
// U+FFFD, so a broken text is shown with replacement marks instead of being cut short.
class Utf8 {
public:
    // Decodes the well-formed sequence at text[i] into out and returns its length in bytes, or 0
    // when the bytes there are not well formed (a stray or missing continuation byte, an overlong
    // form, a surrogate, a value past U+10FFFF, or the end of the text inside a sequence).
    static size_t DecodeOne(std::string_view text, size_t i, char32_t& out);
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codepoint);
    // The length in bytes of the code point starting at text[i] (1 for an invalid byte).
    static size_t SequenceLength(std::string_view text, size_t i);
    static size_t CodepointCount(std::string_view text);
    // The characters of a text, each as its own short string.
    static std::vector<std::string> Split(std::string_view text);
};

} // namespace engine
