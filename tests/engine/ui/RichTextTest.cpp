// The rich-text tags of our labels, and typing a text into a label with the tags kept whole.

#include "UiFixture.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextTypingTweener.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using Run = RichTextParser::Run;

namespace {

const Color kRed = Color::FromHex(0xB4372B);

struct ParseCase {
    const char* text;
    std::vector<Run> runs;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsTheTextIntoStyledRuns) {
    EXPECT_EQ(RichTextParser::Parse(GetParam().text), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    testing::Values(ParseCase{"", {}}, ParseCase{"加载中", {{"加载中", std::nullopt, false, std::nullopt}}},
                    ParseCase{"第<color=#B4372B>一</color>关",
                              {{"第", std::nullopt, false, std::nullopt},
                               {"一", kRed, false, std::nullopt},
                               {"关", std::nullopt, false, std::nullopt}}},
                    ParseCase{"<b>粗<size=60>大</size></b>小",
                              {{"粗", std::nullopt, true, std::nullopt},
                               {"大", std::nullopt, true, 60},
                               {"小", std::nullopt, false, std::nullopt}}},
                    // Quoted values, upper-case tags and eight-digit colours.
                    ParseCase{"<COLOR=\"#B4372B80\">半</COLOR>",
                              {{"半", Color::FromHex(0xB4372B, 128.0f / 255.0f), false, std::nullopt}}},
                    // Not our tags, or malformed: ordinary text.
                    ParseCase{"a<c>b<color=#12>c</color>d<size=x>e<",
                              {{"a<c>b<color=#12>cd<size=x>e<", std::nullopt, false, std::nullopt}}},
                    // A tag left open runs to the end; a stray closing tag is dropped.
                    ParseCase{"</b>前<b>后",
                              {{"前", std::nullopt, false, std::nullopt}, {"后", std::nullopt, true, std::nullopt}}},
                    // Italic is accepted and shown upright.
                    ParseCase{"<i>斜</i>", {{"斜", std::nullopt, false, std::nullopt}}}));

struct PrefixCase {
    const char* text;
    size_t count;
    bool rich;
    const char* prefix;
};

class TypedPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(TypedPrefix, KeepsTagsWholeAndCountsOnlyShownCharacters) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(RichTextParser::TypedPrefix(c.text, c.count, c.rich), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, TypedPrefix,
    testing::Values(PrefixCase{"加载中......", 0, true, ""}, PrefixCase{"加载中......", 4, true, "加载中."},
                    PrefixCase{"加载中......", 20, true, "加载中......"},
                    PrefixCase{"第<color=#B4372B>一二</color>关", 1, true, "第"},
                    PrefixCase{"第<color=#B4372B>一二</color>关", 2, true, "第<color=#B4372B>一"},
                    PrefixCase{"第<color=#B4372B>一二</color>关", 3, true, "第<color=#B4372B>一二</color>"},
                    PrefixCase{"第<color=#B4372B>一二</color>关", 4, true, "第<color=#B4372B>一二</color>关"},
                    // Without rich text a tag is text like any other, cut by characters.
                    PrefixCase{"第<b>一", 3, false, "第<b"}));

TEST(RichTextLength, CountsShownCharactersOnly) {
    EXPECT_EQ(RichTextParser::VisibleLength("第<color=#B4372B>一二</color>关", true), 4u);
    EXPECT_EQ(RichTextParser::VisibleLength("第<b>一", false), 5u);
    EXPECT_EQ(RichTextParser::StripTags("<b>粗</b>体"), "粗体");
}

TEST(TextTyping, WritesTheNewTextOverTheOldInOrder) {
    // Typing "加载中......" over the label's "加载中": the old text shows until it is overtyped.
    const std::string from = "加载中";
    const std::string to = "加载中......";
    EXPECT_EQ(TextTypingTweener::TextAt(from, to, 0.0f, true), "加载中");
    EXPECT_EQ(TextTypingTweener::TextAt(from, to, 0.5f, true), "加载中..");
    EXPECT_EQ(TextTypingTweener::TextAt(from, to, 1.0f, true), to);
    EXPECT_EQ(TextTypingTweener::TextAt("旧的文字", "新", 0.0f, true), "旧的文字");
    EXPECT_EQ(TextTypingTweener::TextAt("旧的文字", "新", 0.5f, true), "新的文字");
    // A finished typing shows exactly the new text, however long the old one was.
    EXPECT_EQ(TextTypingTweener::TextAt("旧的文字", "新", 1.0f, true), "新");
    // Each step shows a prefix of the end text: no character is ever out of order.
    std::string end = "<b>一</b>二三";
    for (int i = 0; i <= 10; ++i) {
        std::string shown = TextTypingTweener::TextAt("", end, float(i) / 10.0f, true);
        EXPECT_EQ(end.rfind(shown, 0), 0u) << shown;
    }
}

TEST_F(UiFixture, TypeTextTweenTypesTheLabelOverItsDuration) {
    GameObject* g = Make("Text");
    auto* label = g->AddComponent<RichText>();
    label->SetText("");
    UiTweens::TypeText(label, "第<color=#B4372B>一</color>关", 0.3f).SetEase(Ease::Linear);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        Scene::Get().Step(0.1);
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"第", "第<color=#B4372B>一</color>", "第<color=#B4372B>一</color>关"}));
    // Fading keeps the text and only changes the alpha.
    uint64_t revision = label->rasterRevision();
    UiTweens::Fade(label, 0.0f, 0.1f);
    Scene::Get().Step(0.1);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
    EXPECT_EQ(label->rasterRevision(), revision);
}

TEST_F(UiFixture, TypingLoopsWithoutEndInASequence) {
    GameObject* g = Make("Text");
    auto* label = g->AddComponent<Text>();
    label->SetText("加载中");
    Sequence seq = Tweens::Sequence();
    seq.Append(UiTweens::TypeText(label, "加载中......", 1.0f, true));
    seq.SetLoops(-1, LoopType::Incremental);
    for (int i = 0; i < 57; ++i) Scene::Get().Step(1.0 / 60.0);
    EXPECT_EQ(label->text(), "加载中......"); // the default ease has typed it all by 0.95 s
    for (int i = 0; i < 30; ++i) Scene::Get().Step(1.0 / 60.0);
    // Half way through the second loop, typed again from the start text.
    std::string half = label->text();
    EXPECT_EQ(half.rfind("加载中", 0), 0u);
    EXPECT_LT(half.size(), std::string("加载中......").size());
    seq.Pause();
    for (int i = 0; i < 30; ++i) Scene::Get().Step(1.0 / 60.0);
    EXPECT_EQ(label->text(), half);
}

} // namespace
