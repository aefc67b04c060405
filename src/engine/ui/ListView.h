#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

// A vertical recycling list: only the items that can be seen exist as objects, and items that
// scroll out of view are used again for the ones that scroll in.
//
// Layout in the template: the list view's object holds a child "Viewport" (clipped: it gets a
// RectMask when it has none), which holds "Content"; the children of Content when the list is
// set up are the item templates, found by name (they are deactivated and never shown). Without
// a "Viewport" the list's own object is the viewport; without a "Content" one is made.
//
// The list asks its provider for the item object of an index only when that index becomes
// visible (or is refreshed); the provider makes it with GetNewItem(templateName), which hands
// back a free item made from that template if there is one, and fills it for the index. Items
// are laid out from the top, one under the other, each as tall as its rect (spacing between);
// item 0 is at the top of the viewport when the list has not been scrolled.
//
// The player scrolls by dragging (with inertia after the release); code scrolls with
// MoveToIndex and SetScrollPosition.
class ListView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Provider = std::function<GameObject*(ListView& list, int index)>;

    ListView() = default;
    // A copy has the settings, not the items or the provider (it finds its own templates).
    ListView(const ListView& other)
        : Component(other),
          spacing_(other.spacing_),
          paddingTop_(other.paddingTop_),
          paddingBottom_(other.paddingBottom_),
          decelerationRate_(other.decelerationRate_) {}

    // Sets the number of items and the provider, scrolls to the top and asks for the items that
    // can be seen.
    void InitListView(int itemCount, Provider provider);
    // Changes the number of items; the scroll position is kept (clamped) unless reset.
    void SetItemCount(int itemCount, bool resetPosition = false);
    int itemCount() const { return itemCount_; }
    // Scrolls so that the top of item `index` (clamped to the items) is at the top of the
    // viewport, as far as the list's length allows.
    void MoveToIndex(int index);
    // Asks the provider again for every item that is shown.
    void RefreshShownItems();
    // A free item made from the named template (a new copy when none is free); nullptr, with an
    // error in the log, when the list has no template of that name.
    GameObject* GetNewItem(const std::string& templateName);

    // The item shown for an index, or nullptr when that index is not shown.
    GameObject* GetShownItem(int index) const;
    // The shown indexes, ascending.
    std::vector<int> shownIndexes() const;

    // Distance scrolled from the top, in canvas units; clamped to [0, maxScroll].
    float scrollPosition() const { return scroll_; }
    void SetScrollPosition(float value);
    float maxScrollPosition() const;

    float spacing() const { return spacing_; }
    void SetSpacing(float value) { spacing_ = value; }
    void SetPadding(float top, float bottom) {
        paddingTop_ = top;
        paddingBottom_ = bottom;
    }
    float paddingTop() const { return paddingTop_; }
    float paddingBottom() const { return paddingBottom_; }
    // Fraction of the scrolling speed kept after one second of inertia (0: none).
    void SetDecelerationRate(float value) { decelerationRate_ = value; }

    RectTransform* viewport() const { return viewport_.get(); }
    RectTransform* content() const { return content_.get(); }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Shown {
        int index;
        Ref<GameObject> item;
    };
    void Bind();
    // Makes the shown items match the visible range.
    void Layout();
    void Place(GameObject* item, int index);
    float ItemTop(int index) const;
    float ItemSize(int index) const;
    float ContentHeight() const;
    float ViewportHeight() const;
    // Hands an item back to its template's free list (deactivated unless reused this pass).
    void Recycle(GameObject* item);
    void FlushRecycled();

    Provider provider_;
    int itemCount_ = 0;
    float scroll_ = 0.0f;
    float spacing_ = 0.0f;
    float paddingTop_ = 0.0f;
    float paddingBottom_ = 0.0f;
    float decelerationRate_ = 0.135f;
    float velocity_ = 0.0f;
    float dragMoved_ = 0.0f;
    bool dragging_ = false;
    bool bound_ = false;
    bool inLayout_ = false;

    Ref<RectTransform> viewport_;
    Ref<RectTransform> content_;
    std::map<std::string, Ref<GameObject>> templates_;
    std::map<const GameObject*, std::string> templateOf_;
    std::map<std::string, std::vector<Ref<GameObject>>> free_;
    std::vector<Ref<GameObject>> recycledThisPass_;
    std::vector<Shown> shown_; // ascending index
    std::vector<float> sizes_; // known item heights; 0 = not measured yet
    float defaultSize_ = 100.0f;
};

} // namespace engine
