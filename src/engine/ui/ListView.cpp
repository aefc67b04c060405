/*
 * Shows a vertical list through a small set of reused item objects. Layout does the work: it
 * clamps the scroll, finds the visible range, recycles items that left it, asks the provider for
 * the missing ones and places them all. A provider gets its items from GetNewItem, which prefers
 * recycled objects to cloning a template. Dragging, throwing and the setters change the scroll,
 * speed or item count and then rely on Layout to show the result.
 */
#include "engine/ui/ListView.h"

#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ListView::Awake() { Bind(); }

// Runs once: the flag is set before the lookups, so a list without the needed rect transforms logs
// its error once and Layout then does nothing.
void ListView::Bind() {
    if (bound_) return;
    bound_ = true;
    Transform* vp = transform()->Find("Viewport");
    if (!vp) vp = transform();
    viewport_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(vp));
    if (!viewport_) {
        Debug::LogError("the list view " + name() + " needs a rect transform for its viewport");
        return;
    }
    if (!vp->gameObject()->GetComponent<RectMask>()) vp->gameObject()->AddComponent<RectMask>();
    Transform* ct = vp->Find("Content");
    if (!ct) {
        GameObject* made = GameObject::Create("Content", GameObject::TransformKind::Rect);
        made->transform()->SetParent(vp, false);
        ct = made->transform();
    }
    content_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(ct));
    if (!content_) {
        Debug::LogError("the list view " + name() + " needs a rect transform on its Content");
        return;
    }
    std::vector<Transform*> children = ct->children();
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        // Templates are looked up by object name; of children with the same name the first is
        // kept.
        if (!templates_.count(g->name())) templates_[g->name()] = Ref<GameObject>(g);
        if (templates_.size() == 1) {
            if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->size().y > 0.0f) defaultSize_ = rt->size().y;
        }
        g->SetActive(false);
    }
    // With anchors and pivot at the viewport's top edge the content grows downwards, and an
    // anchored y of scroll_ moves it up by that much.
    content_->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content_->SetPivot({0.5f, 1.0f});
}

void ListView::InitListView(int itemCount, Provider provider) {
    Bind();
    provider_ = std::move(provider);
    for (auto& s : shown_) Recycle(s.item.get());
    shown_.clear();
    FlushRecycled();
    itemCount_ = std::max(itemCount, 0);
    sizes_.assign(static_cast<size_t>(itemCount_), 0.0f);
    scroll_ = 0.0f;
    velocity_ = 0.0f;
    Layout();
}

void ListView::SetItemCount(int itemCount, bool resetPosition) {
    itemCount_ = std::max(itemCount, 0);
    // Heights already measured stay; new entries start at 0, which ItemSize reads as not measured
    // yet.
    sizes_.resize(static_cast<size_t>(itemCount_), 0.0f);
    if (resetPosition) {
        scroll_ = 0.0f;
        velocity_ = 0.0f;
    }
    Layout();
}

float ListView::ItemSize(int index) const {
    float s = sizes_[static_cast<size_t>(index)];
    return s > 0.0f ? s : defaultSize_;
}

// Distance from the content's top edge down to the item. With paddingTop_ 10, spacing_ 5 and
// heights 40 and 60, item 2 starts at 10 + 45 + 65 = 120. Unmeasured items count with the default
// height, so tops can shift once they are measured.
float ListView::ItemTop(int index) const {
    float top = paddingTop_;
    for (int i = 0; i < index; ++i) top += ItemSize(i) + spacing_;
    return top;
}

float ListView::ContentHeight() const {
    if (itemCount_ == 0) return paddingTop_ + paddingBottom_;
    return ItemTop(itemCount_ - 1) + ItemSize(itemCount_ - 1) + paddingBottom_;
}

float ListView::ViewportHeight() const { return viewport_ ? viewport_->size().y : 0.0f; }

float ListView::maxScrollPosition() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

void ListView::SetScrollPosition(float value) {
    scroll_ = value;
    velocity_ = 0.0f;
    Layout();
}

void ListView::MoveToIndex(int index) {
    if (itemCount_ == 0) {
        SetScrollPosition(0.0f);
        return;
    }
    index = std::clamp(index, 0, itemCount_ - 1);
    SetScrollPosition(ItemTop(index));
}

// Makes Layout ask the provider for the visible items anew, which also measures their heights
// again; Layout does not measure an item that stays shown.
void ListView::RefreshShownItems() {
    if (!provider_) return;
    for (auto& s : shown_) Recycle(s.item.get());
    shown_.clear();
    Layout();
}

GameObject* ListView::GetNewItem(const std::string& templateName) {
    Bind();
    auto& list = free_[templateName];
    while (!list.empty()) {
        Ref<GameObject> item = list.back();
        list.pop_back();
        if (GameObject* g = item.get()) {
            g->SetActive(true);
            return g;
        }
    }
    auto t = templates_.find(templateName);
    if (t == templates_.end() || !t->second) {
        Debug::LogError("the list view " + name() + " has no item template named " + templateName);
        return nullptr;
    }
    GameObject* item = GameObject::Instantiate(t->second.get(), content_.get());
    templateOf_[item] = templateName;
    item->SetActive(true);
    return item;
}

// Leaves the item active in its template's free list; FlushRecycled hides it later unless
// GetNewItem has handed it out again by then.
void ListView::Recycle(GameObject* item) {
    if (!item) return;
    auto it = templateOf_.find(item);
    if (it == templateOf_.end()) {
        // Not one of ours (the provider made it itself): it is simply hidden.
        item->SetActive(false);
        return;
    }
    free_[it->second].emplace_back(item);
    recycledThisPass_.emplace_back(item);
}

void ListView::FlushRecycled() {
    for (auto& ref : recycledThisPass_) {
        GameObject* g = ref.get();
        if (!g) continue;
        // Still in its free list: nobody took it during this pass.
        auto& list = free_[templateOf_[g]];
        bool isFree = std::any_of(list.begin(), list.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (isFree) g->SetActive(false);
    }
    recycledThisPass_.clear();
}

// Forces only the vertical anchors and pivot to the top; the horizontal ones stay as they are. The
// y is negated because tops are counted downwards.
void ListView::Place(GameObject* item, int index) {
    auto* rt = dynamic_cast<RectTransform*>(item->transform());
    if (!rt) return;
    if (rt->parent() != content_.get()) rt->SetParent(content_.get(), false);
    Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), pivot = rt->pivot();
    rt->SetAnchors({amin.x, 1.0f}, {amax.x, 1.0f});
    rt->SetPivot({pivot.x, 1.0f});
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -ItemTop(index)});
}

void ListView::Layout() {
    Bind();
    // The provider runs inside the loop below and may call back into the list; a nested Layout
    // ends here.
    if (inLayout_ || !viewport_ || !content_) return;
    inLayout_ = true;
    // Measured heights can change the visible range, so the pass repeats, at most four times in
    // all. With a default of 50 and a viewport of 200, four items are requested; if each is 100
    // high, the second pass keeps two and recycles two.
    for (int pass = 0; pass < 4; ++pass) {
        scroll_ = std::clamp(scroll_, 0.0f, maxScrollPosition());
        float viewTop = scroll_;
        float viewBottom = scroll_ + ViewportHeight();
        // The visible range, from the running tops.
        int first = -1, last = -2;
        float top = paddingTop_;
        for (int i = 0; i < itemCount_; ++i) {
            float size = ItemSize(i);
            // An item that only touches an edge is not visible: with heights of 100, no padding or
            // spacing, scroll 100 and a viewport of 250, items 1 to 3 are in range. If none is,
            // first and last stay -1 and -2, so all shown items are recycled and no new ones
            // requested.
            if (top + size > viewTop && top < viewBottom) {
                if (first < 0) first = i;
                last = i;
            } else if (top >= viewBottom) {
                break;
            }
            top += size + spacing_;
        }
        // Items that left the range go back to their free lists.
        std::vector<Shown> kept;
        for (auto& s : shown_) {
            if (s.index >= first && s.index <= last && s.item) {
                kept.push_back(s);
            } else {
                Recycle(s.item.get());
            }
        }
        shown_ = std::move(kept);
        bool resized = false;
        for (int i = first; i <= last && provider_; ++i) {
            if (GetShownItem(i)) continue;
            GameObject* item = provider_(*this, i);
            if (!item) continue;
            // Keeps shown_ sorted by index, the order shownIndexes returns.
            auto pos = std::lower_bound(shown_.begin(), shown_.end(), i,
                                        [](const Shown& s, int idx) { return s.index < idx; });
            shown_.insert(pos, Shown{i, Ref<GameObject>(item)});
            if (auto* rt = dynamic_cast<RectTransform*>(item->transform())) {
                float h = rt->size().y;
                if (h > 0.0f && std::abs(h - ItemSize(i)) > 0.01f) resized = true;
                if (h > 0.0f) sizes_[static_cast<size_t>(i)] = h;
            }
        }
        // Placed only after the new heights are stored, since they also move the kept items
        // further down.
        for (auto& s : shown_) {
            if (GameObject* g = s.item.get()) Place(g, s.index);
        }
        if (!resized) break;
    }
    FlushRecycled();
    content_->SetSizeDelta({0.0f, ContentHeight()});
    content_->SetAnchoredPosition({0.0f, scroll_});
    inLayout_ = false;
}

GameObject* ListView::GetShownItem(int index) const {
    for (const auto& s : shown_) {
        if (s.index == index) return s.item.get();
    }
    return nullptr;
}

std::vector<int> ListView::shownIndexes() const {
    std::vector<int> out;
    for (const auto& s : shown_) {
        if (s.item) out.push_back(s.index);
    }
    return out;
}

namespace {
float ScaleY(const RectTransform* rt) {
    float s = rt ? rt->lossyScale().y : 1.0f;
    return s == 0.0f ? 1.0f : s;
}
} // namespace

void ListView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ListView::OnDrag(PointerEventData& eventData) {
    // Window pixels become list units: 30 pixels at scale 2 scroll by 15. dragMoved_ then gets
    // only what the clamp let through, so pulling on against an end builds up no speed.
    float d = eventData.delta.y / ScaleY(content_.get());
    float before = scroll_;
    scroll_ = std::clamp(scroll_ + d, 0.0f, maxScrollPosition());
    dragMoved_ += scroll_ - before;
    Layout();
}

void ListView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ListView::Update() {
    float dt = Time::deltaTime();
    if (dragging_) {
        // The release speed follows the recent frames, so a finger held still throws nothing.
        if (dt > 0.0f) {
            float now = dragMoved_ / dt;
            // A running average: 10 units in a frame of 0.02 s are 500 per second, and from rest a
            // share of 0.2 gives 100. The cap of 1 keeps long frames from overshooting.
            velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        dragMoved_ = 0.0f;
    } else if (std::abs(velocity_) > 1.0f && dt > 0.0f) {
        scroll_ += velocity_ * dt;
        // The power of dt makes the slowdown independent of the frame rate: with a rate of 0.25,
        // half a second leaves half the speed.
        velocity_ *= std::pow(decelerationRate_, dt);
        if (scroll_ <= 0.0f || scroll_ >= maxScrollPosition()) velocity_ = 0.0f;
    } else {
        velocity_ = 0.0f;
    }
    // Runs at rest too, so a changed viewport height is picked up without a call.
    Layout();
}

} // namespace engine
