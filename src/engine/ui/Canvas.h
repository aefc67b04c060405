#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Vector2.h"

#include <vector>

namespace engine {

class RectTransform;

// The root of a user-interface tree drawn over the window. The layout is made for a portrait
// reference of 1080 x 1920 canvas units. A root canvas is scaled uniformly so that the reference
// fits the window, and then grows along the other axis to fill the whole window: a window
// taller than 9:16 gets a taller canvas (1080 wide), a wider one a wider canvas (1920 high). So
// there are no bars; what is anchored to an edge of the canvas stays at that edge of the window,
// what is anchored to its centre keeps the reference layout around the centre. World units are
// window pixels, y up, origin at the window's lower-left corner. The canvas object needs a rect
// transform; the canvas places it (size, world position, world scale) whenever it is enabled and
// whenever Screen's size changes.
//
// A canvas below another canvas is a plain part of its parent's tree and is not placed.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Root canvases are drawn (and hit by the pointer) in ascending order; equal orders in the
    // order the canvases were enabled.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    bool isRootCanvas() const;
    // Window pixels per canvas unit.
    static float ScaleFactor();
    // The same for a window of width x height pixels.
    static float ScaleFactorFor(int width, int height);
    // The canvas's size in canvas units: the reference size grown to the window's shape.
    static Vector2 Size();
    // The canvas area in window pixels (y up): the whole window.
    static Rect ScreenRect();

    // Places this canvas for the current Screen size (root canvases only).
    void ApplyScreen();
    static void ApplyScreenToAll();
    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out`, which keeps its memory (the renderer asks every frame).
    static void RootCanvases(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int sortingOrder_ = 0;
};

} // namespace engine
