#pragma once

#include "engine/scene/Color.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Text;

// The tween shortcuts of the UI widgets. Each targets its component (destroying it ends the
// tween), reads its start value when it starts, and runs with the library's default ease
// unless told otherwise. A null component is refused: an error line in the log and an inactive
// handle.
class UiTweens {
public:
    // The alpha of the colour (Image, Text, any Graphic) or of the group.
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween Fade(Image* image, float endAlpha, float duration);
    static Tween Fade(Text* text, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    // The whole colour, alpha included.
    static Tween DoColor(Graphic* graphic, Color end, float duration);
    static Tween DoColor(Image* image, Color end, float duration);
    static Tween DoColor(Text* text, Color end, float duration);
    static Tween FillAmount(Image* image, float end, float duration);
    // Types `endText` into the label over `duration` seconds (see TextTypingTweener): in order,
    // no scrambling; with richText the tags are kept whole and take no time.
    static Tween TypeText(Text* text, std::string endText, float duration, bool richText = true);
};

} // namespace engine
