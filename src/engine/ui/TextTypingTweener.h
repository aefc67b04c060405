#pragma once

#include "engine/tween/ValueTweener.h"

#include <string>

namespace engine {

class Text;

// Drives UiTweens::TypeText: the end text is written over the label's text character by
// character, in order, with no scrambling. At progress t the label shows the first
// round(t * n) shown characters of the end text (n: its shown length), followed by what
// remains of the start text after as many characters. With richText, tags count as no
// characters and are never cut (see RichTextParser::TypedPrefix).
class TextTypingTweener final : public ValueTweener {
public:
    TextTypingTweener(Text* text, std::string endText, bool richText)
        : text_(text), end_(std::move(endText)), richText_(richText) {}

    void Startup(bool relative, bool from) override;
    void Apply(float t, int64_t increments) override;

    // The text shown at progress t (0..1) when typing `end` over `start`.
    static std::string TextAt(const std::string& start, const std::string& end, float t, bool richText);

private:
    Text* text_;
    std::string end_;
    bool richText_;
    std::string start_;
};

} // namespace engine
