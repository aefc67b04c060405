// Lines break by the Chinese rules: anywhere between CJK characters, at spaces between Latin
// words, never before closing punctuation nor after opening punctuation.

#include <gtest/gtest.h>

#include "engine/render/LineBreaker.h"
#include "engine/base/Utf8.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// One row of the table below. The name serves twice: printed as written when the row fails, and
// turned into the test's own name, so it must stay unique once its punctuation has become
// underscores.
struct BreakCase {
    const char* name;
    const char* text;
    float width; // every character is 1 wide
    // The text expected on each line, top to bottom, without the spaces and new lines dropped at a
    // break.
    std::vector<std::string> lines;
};

// Breaks the text as code points and encodes each resulting range back to UTF-8. Results are
// appended to `widths` without clearing it, so a caller passes an empty vector to have entry i
// belong to line i.
std::vector<std::string> BreakIntoStrings(const std::string& text, float width, std::vector<float>* widths = nullptr) {
    std::u32string cps = Utf8::Decode(text);
    // One advance per code point, not per byte: a width of 5 holds five ideographs, though they
    // take fifteen bytes in UTF-8.
    std::vector<float> adv(cps.size(), 1.0f);
    std::vector<std::string> out;
    for (const auto& line : LineBreaker::Break(cps, adv, width)) {
        // The range is half-open. "ab cd" at width 3 gives [0, 2) and [3, 5), and the space at
        // index 2 falls in neither.
        out.push_back(Utf8::Encode(std::u32string_view(cps).substr(line.begin, line.end - line.begin)));
        if (widths) widths->push_back(line.width);
    }
    return out;
}

class ChineseLineBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(ChineseLineBreaking, FollowsTheRules) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(BreakIntoStrings(c.text, c.width), c.lines) << c.name;
}

// Worked example: in "读过《史记》" at width 3, 《 would fit as the third character but may not end a
// line, so it moves down. "《史记" would then fill the second line, but 》 may not start the third, so
// 记 goes down with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChineseLineBreaking,
    testing::Values(BreakCase{"between ideographs", "一二三四五六七八", 5, {"一二三四五", "六七八"}},
                    BreakCase{
                        "comma moves down with the character before it", "一二三四，五六", 4, {"一二三", "四，五六"}},
                    BreakCase{"full stop likewise", "一二三四。", 4, {"一二三", "四。"}},
                    BreakCase{"ellipsis likewise", "一二三四……", 4, {"一二三", "四……"}},
                    BreakCase{"closing quote and full stop together", "一二三」。", 3, {"一二", "三」。"}},
                    BreakCase{"closing bracket and title mark", "甲乙丙）》丁", 3, {"甲乙", "丙）》", "丁"}},
                    BreakCase{"ASCII punctuation after Chinese", "一二三四!", 4, {"一二三", "四!"}},
                    BreakCase{"opening quote never ends a line", "一二三「四五」", 4, {"一二三", "「四五」"}},
                    BreakCase{"opening title mark never ends a line", "读过《史记》", 3, {"读过", "《史", "记》"}},
                    BreakCase{"Latin words break at spaces", "hello world foo", 8, {"hello", "world", "foo"}},
                    BreakCase{"Latin word next to Chinese", "我爱C++编程", 4, {"我爱", "C++编", "程"}},
                    BreakCase{"a word longer than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    BreakCase{"closing punctuation hangs when nothing else can break", "abcd,", 4, {"abcd,"}},
                    BreakCase{"new lines always break", "一二\n三", 10, {"一二", "三"}},
                    BreakCase{"a final new line makes an empty line", "一\n", 10, {"一", ""}},
                    BreakCase{"no width: only new lines break", "一二三四五六", 0, {"一二三四五六"}},
                    BreakCase{"empty text is one empty line", "", 5, {""}},
                    BreakCase{"spaces at a line end are dropped", "ab cd", 3, {"ab", "cd"}}),
    [](const testing::TestParamInfo<BreakCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            // The cast matters: std::isalnum is undefined for a negative char other than EOF.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(LineBreakerWidths, CountShownCharactersOnly) {
    std::vector<float> widths;
    // Two of the three spaces would still fit within 4, yet the first line must measure 2.
    BreakIntoStrings("ab   cd", 4, &widths);
    EXPECT_EQ(widths, (std::vector<float>{2, 2}));
}

TEST(LineBreakerWidths, NoLineIsWiderThanAllowedExceptHangingPunctuation) {
    // A long paragraph with punctuation everywhere, at every width: the rules hold on each line.
    std::string text =
        "臣闻求木之长者，必固其根本；欲流之远者，必浚其泉源。「思国之安者」，必积其德义……源不深而望流之远，根不固而求木"
        "之长。";
    for (float width = 2; width <= 12; ++width) {
        std::vector<float> widths;
        std::vector<std::string> lines = BreakIntoStrings(text, width, &widths);
        // Joining the lines restores the text only because it holds no spaces or new lines, which
        // breaking would drop.
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            std::u32string cps = Utf8::Decode(lines[i]);
            // Stops the test here, since front() and back() below are undefined on an empty
            // string.
            ASSERT_FALSE(cps.empty());
            EXPECT_FALSE(LineBreaker::IsClosing(cps.front()))
                << "line " << i << " at width " << width << ": " << lines[i];
            EXPECT_FALSE(LineBreaker::IsOpening(cps.back()))
                << "line " << i << " at width " << width << ": " << lines[i];
            // Only a line that moved a character down with its punctuation may stay short;
            // none may be longer than the width by more than its hanging punctuation.
            size_t closing = 0;
            // Counts the run of closing characters at the line's end. k is tested before it is
            // decremented, so the body sees size - 1 down to 0 and never a wrapped index.
            for (size_t k = cps.size(); k-- > 0 && LineBreaker::IsClosing(cps[k]);) ++closing;
            // At width 4, a line ending in two closing characters may measure up to 6.
            EXPECT_LE(widths[i], width + float(closing));
        }
        EXPECT_EQ(joined, text); // nothing lost, nothing doubled
    }
}

} // namespace
