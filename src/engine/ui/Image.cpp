#include "engine/ui/Image.h"

#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) {
    // A NaN (a bar fed a value that is not a number) counts as empty rather than poisoning the draw.
    fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    Sprite* s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSize({float(s->width()), float(s->height())});
}

} // namespace engine
