#pragma once

#include "engine/assets/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a plain rectangle of its colour) stretched over the rect.
//
// Simple: the whole sprite over the rect (with preserveAspect: as large as fits, centred on
// the pivot; with cover: as small as covers the whole rect, centred on the pivot, the parts
// beyond the rect cut off). Sliced: the sprite's border (in sprite pixels = canvas units; left, bottom,
// right, top) keeps its size and the middle stretches. Filled: only the part given by
// fillAmount (0..1) is drawn, growing from fillOrigin in the direction of fillMethod.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left (the direction of the sweep: fillClockwise).
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool operator==(const Border&) const = default;
    };

    Sprite* sprite() const { return sprite_.get(); }
    // The image keeps a weak reference: the sprite stays owned by the asset loader.
    void SetSprite(Sprite* sprite) { sprite_ = Ref<Sprite>(sprite); }

    Type type() const { return type_; }
    void SetType(Type value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value) { fillOrigin_ = value; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    Border border() const { return border_; }
    void SetBorder(Border value) { border_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool cover() const { return cover_; }
    void SetCover(bool value) { cover_ = value; }

    // Sets the rect's size to the sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    Border border_{};
    bool preserveAspect_ = false;
    bool cover_ = false;
};

} // namespace engine
