#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// A floating change tip: a signed number made of digit sprites that rises 15 units while it
// fades out over one second, then goes back to the object pool.
class TextTipSell : public engine::Component {
public:
    TextTipSell();

    void OnEnable() override { BindImages(); }
    void Start() override { BindImages(); }

    // Chooses the sign, tens and units sprites of `change`.
    void SetData(int change);
    // Starts the rise and fade; the tip returns to the pool when it ends.
    void Show();
    // The units digit of |n| and, when |n| > 9, its tens digit (only the last two digits count).
    static std::pair<int, std::optional<int>> GetUnitsAndTensDigit(int n);

private:
    void BindImages();
    void FadeOutTip();
    void RecycleTip();
    void SetSprite(engine::Image* image, const std::string& address);

    engine::Ref<engine::Image> unitImage;
    engine::Ref<engine::Image> decadeImage;
    engine::Ref<engine::Image> symbolImage;
    engine::Sequence tipSequence;
    engine::Ref<engine::RectTransform> tipRect;
};
