/*
 * Shows a signed number as sprites on three images, then floats it up and hands it back to the
 * pool. The images are bound when the object is enabled; SetData picks the sprites while
 * everything is invisible, and Show makes them visible and starts one tween sequence that triggers
 * both the fade and the return.
 */
#include "play/TextTipSell.h"

#include "core/base/SpriteSetter.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <cstdlib>

using namespace engine;

namespace {
std::string DigitSprite(int digit) { return "Assets/HotUpDate/Sprites/" + std::to_string(digit) + ".png"; }
const char* const kPlus = "Assets/HotUpDate/Sprites/+.png";
const char* const kMinus = "Assets/HotUpDate/Sprites/-.png";
const char* const kBlank = "Assets/HotUpDate/Sprites/lucency.png";
} // namespace

TextTipSell::TextTipSell() {
    DeclareMethod("FadeOutTip", &TextTipSell::FadeOutTip);
    DeclareMethod("RecycleTip", &TextTipSell::RecycleTip);
}

void TextTipSell::BindImages() {
    auto imageAt = [this](const char* child) {
        Transform* t = transform()->Find(child);
        return Ref<Image>(t ? t->gameObject()->GetComponent<Image>() : nullptr);
    };
    unitImage = imageAt("Unit");
    decadeImage = imageAt("Decade");
    symbolImage = imageAt("Symbol");
    tipRect = Ref<RectTransform>(dynamic_cast<RectTransform*>(transform()));
}

// Widens before taking the magnitude, since the lowest int has no positive int counterpart. -47
// gives 7 and 4, 105 gives 5 and 0, and 8 gives 8 with no tens digit.
std::pair<int, std::optional<int>> TextTipSell::GetUnitsAndTensDigit(int n) {
    long long m = std::llabs(static_cast<long long>(n));
    int units = static_cast<int>(m % 10);
    if (m > 9) return {units, static_cast<int>((m / 10) % 10)};
    return {units, std::nullopt};
}

void TextTipSell::SetSprite(Image* image, const std::string& address) { SpriteSetter::Set(image, address); }

void TextTipSell::SetData(int change) {
    for (Image* image : {unitImage.get(), decadeImage.get(), symbolImage.get()}) image->SetColor({1, 1, 1, 0});
    auto [units, tens] = GetUnitsAndTensDigit(change);
    const char* sign = change < 0 ? kMinus : kPlus;
    if (tens) {
        SetSprite(decadeImage.get(), DigitSprite(*tens));
        SetSprite(unitImage.get(), DigitSprite(units));
        SetSprite(symbolImage.get(), sign);
    } else {
        // A lone digit moves the sign into the tens place so the two stay adjacent: -8 is blank,
        // minus, 8. A change of 0 reads as plus 0.
        SetSprite(symbolImage.get(), kBlank);
        SetSprite(decadeImage.get(), sign);
        SetSprite(unitImage.get(), DigitSprite(units));
    }
}

void TextTipSell::Show() {
    for (Image* image : {unitImage.get(), decadeImage.get(), symbolImage.get()}) image->SetColor({1, 1, 1, 1});
    tipSequence = Tweens::Sequence();
    // The rise starts from wherever the tip stands now, so it must be placed before Show.
    Vector2 from = tipRect->anchoredPosition();
    tipSequence.Append(TransformTweens::AnchorPos(tipRect.get(), {from.x, from.y + 15.0f}, 1.0f, false));
    Ref<TextTipSell> self(this);
    tipSequence.OnPlay([self] {
        if (self) self->FadeOutTip();
    });
    tipSequence.OnComplete([self] {
        if (self) self->RecycleTip();
    });
    tipSequence.Play();
}

void TextTipSell::FadeOutTip() {
    // One second, the same as the rise, so the tip is fully clear when RecycleTip runs.
    for (Image* image : {unitImage.get(), decadeImage.get(), symbolImage.get()}) UiTweens::Fade(image, 0.0f, 1.0f);
}

void TextTipSell::RecycleTip() { ObjectPoolsManager::Instance()->Despawn(gameObject()); }
