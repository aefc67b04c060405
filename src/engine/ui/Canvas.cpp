/*
 * Fits root canvases to the window and lists them in drawing order. Enabled canvases register in a
 * shared list, which both the placing of all canvases and the drawing order go through. Scale and
 * size are worked out from Screen on each call, so nothing here needs refreshing except the
 * transforms.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
// Holds plain pointers, so a canvas must leave the list before it is destroyed.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

float Canvas::ScaleFactor() { return ScaleFactorFor(Screen::width(), Screen::height()); }

float Canvas::ScaleFactorFor(int width, int height) {
    // The smaller ratio lets the whole reference fit: 1080 x 2400 gives min(1, 1.25) = 1.
    return std::min(float(width) / kReferenceWidth, float(height) / kReferenceHeight);
}

Vector2 Canvas::Size() {
    float s = ScaleFactor();
    // At 1080 x 2400 the size is 1080 x 2400. The maximum keeps rounding from taking a side below
    // the reference.
    return {std::max(kReferenceWidth, float(Screen::width()) / s),
            std::max(kReferenceHeight, float(Screen::height()) / s)};
}

Rect Canvas::ScreenRect() {
    Vector2 size = Size();
    float s = ScaleFactor();
    float w = size.x * s;
    float h = size.y * s;
    return {(float(Screen::width()) - w) * 0.5f, (float(Screen::height()) - h) * 0.5f, w, h};
}

bool Canvas::isRootCanvas() const {
    if (!transform()) return false;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            // A disabled canvas above does not count as a parent canvas.
            if (c->enabled()) return false;
        }
    }
    return true;
}

void Canvas::ApplyScreen() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !isRootCanvas()) return;
    float s = ScaleFactor();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(Size());
    rt->SetRotation(Quaternion::Identity());
    // The parent's scale is divided out to reach the wanted world scale: 2 under a parent scaled
    // by 4 needs 0.5. A zero parent scale skips the division.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    rt->SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(1.0f, parentScale.z)});
    rt->SetPosition({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0.0f});
}

void Canvas::ApplyScreenToAll() {
    for (Canvas* c : Enabled()) c->ApplyScreen();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // By sorting order, canvases of one order as they were enabled (an insertion sort of
        // a handful: unlike stable_sort it needs no buffer).
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->sortingOrder_ > c->sortingOrder_) --at;
        out.insert(at, c);
    }
}

// Placed as soon as it wakes, so that screens built under it in the same pass see its size.
void Canvas::Awake() { ApplyScreen(); }

void Canvas::OnEnable() {
    auto& list = Enabled();
    // Guards against a double entry, which would list the canvas twice for drawing.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    ApplyScreen();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::OnDestroy() { std::erase(Enabled(), this); }

} // namespace engine
