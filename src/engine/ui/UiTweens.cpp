#include "engine/ui/UiTweens.h"

#include "engine/scene/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTypingTweener.h"

namespace engine {

namespace {
bool Refuse(const void* target, const char* what) {
    if (target) return false;
    Debug::LogError(std::string("UiTweens::") + what + " of no component");
    return true;
}
} // namespace

Tween UiTweens::Fade(Graphic* g, float endAlpha, float duration) {
    if (Refuse(g, "Fade")) return {};
    return Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(Ref<Object>(g));
}

Tween UiTweens::Fade(Image* image, float endAlpha, float duration) {
    return Fade(static_cast<Graphic*>(image), endAlpha, duration);
}

Tween UiTweens::Fade(Text* text, float endAlpha, float duration) {
    return Fade(static_cast<Graphic*>(text), endAlpha, duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (Refuse(group, "Fade")) return {};
    return Tweens::To<float>([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha,
                             duration)
        .SetTarget(Ref<Object>(group));
}

Tween UiTweens::DoColor(Graphic* g, Color end, float duration) {
    if (Refuse(g, "DoColor")) return {};
    return Tweens::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration)
        .SetTarget(Ref<Object>(g));
}

Tween UiTweens::DoColor(Image* image, Color end, float duration) {
    return DoColor(static_cast<Graphic*>(image), end, duration);
}

Tween UiTweens::DoColor(Text* text, Color end, float duration) {
    return DoColor(static_cast<Graphic*>(text), end, duration);
}

Tween UiTweens::FillAmount(Image* image, float end, float duration) {
    if (Refuse(image, "FillAmount")) return {};
    return Tweens::To<float>([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                             end, duration)
        .SetTarget(Ref<Object>(image));
}

Tween UiTweens::TypeText(Text* text, std::string endText, float duration, bool richText) {
    if (Refuse(text, "TypeText")) return {};
    return Tweens::Make<TextTypingTweener>(duration, text, std::move(endText), richText).SetTarget(Ref<Object>(text));
}

} // namespace engine
