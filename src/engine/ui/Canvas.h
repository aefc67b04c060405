#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Vector2.h"

#include <vector>

namespace engine {

class RectTransform;

// The root of a user-interface tree drawn over the window. The layout is made for a portrait
// reference of 1080 x 1920 canvas units; a root canvas is scaled uniformly to fit the window
// and centred in it (letterboxed), so its world units are window pixels, y up, origin at the
// window's lower-left corner. The canvas object needs a rect transform; the canvas places it
// (size, world position, world scale) whenever it is enabled and whenever Screen's size changes.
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
    // The reference area in window pixels (y up): the part of the window that is not letterbox.
    static Rect ScreenRect();

    // Places this canvas for the current Screen size (root canvases only).
    void ApplyScreen();
    static void ApplyScreenToAll();
    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int sortingOrder_ = 0;
};

} // namespace engine
