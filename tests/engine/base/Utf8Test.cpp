/*
 * Checks UTF-8 decoding one sequence at a time from a table, then whole texts through decoding,
 * counting, encoding and splitting. DecodeOne reports a malformed sequence as length 0, while
 * Decode carries on and puts U+FFFD in place of each bad byte.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::Utf8;

struct DecodeCase {
    const char* what;
    std::string bytes;
    size_t length; // 0: not well formed
    char32_t codepoint;
};

TEST(Utf8Test, DecodeOneAcceptsWellFormedSequencesAndRefusesTheRest) {
    const DecodeCase cases[] = {
        {"ASCII", "A", 1, U'A'},
        {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
        {"a Chinese character", "\xE6\x8E\x8C", 3, U'\u638C'},
        {"four bytes", "\xF0\x9F\x80\x84", 4, U'\U0001F004'},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
        {"a lone continuation byte", "\x80", 0, 0},
        {"an overlong two-byte form", "\xC0\xAF", 0, 0},
        {"an overlong three-byte form", "\xE0\x80\xAF", 0, 0},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", 0, 0},
        {"an encoded surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"a lead byte that never starts a sequence", "\xFF", 0, 0},
        {"cut short by the end of the text", "\xE6\x8E", 0, 0},
        {"a missing continuation byte",
         "\xE6"
         "A"
         "\x8C",
         0, 0},
    };
    for (const DecodeCase& c : cases) {
        char32_t out = 0;
        EXPECT_EQ(Utf8::DecodeOne(c.bytes, 0, out), c.length) << c.what;
        // What out holds after a refusal is left open, so the codepoint column matters only in
        // rows with a length.
        if (c.length != 0) EXPECT_EQ(out, c.codepoint) << c.what;
    }
}

TEST(Utf8Test, DrawnTextsReplaceEachBadByteAndKeepTheRest) {
    // The literal is split because a hex escape swallows every hex digit after it: \xFF directly
    // followed by A would be one escape. The last two bytes lack their third, so each counts as
    // bad: 1 + 1 + 1 + 2 = 5 code points.
    const std::string text =
        "\xE6\x8E\x8C"
        "\xFF"
        "A"
        "\xE6\x8E";
    EXPECT_EQ(Utf8::Decode(text), U"\u638C\uFFFDA\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::CodepointCount(text), 5u);
    EXPECT_EQ(Utf8::Encode(U"\u638C\u671DA\U0001F004"),
              "\xE6\x8E\x8C\xE6\x9C\x9D"
              "A"
              "\xF0\x9F\x80\x84");
    const std::vector<std::string> chars = Utf8::Split("掌朝A");
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0], "掌");
    EXPECT_EQ(chars[1], "朝");
    EXPECT_EQ(chars[2], "A");
}

} // namespace
