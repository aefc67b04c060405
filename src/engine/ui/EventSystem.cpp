/*
 * Queues pointer events and, once a frame, turns them into calls on handler components. Down
 * raycasts, searches up the hierarchy for the objects to press and to drag, and keeps both in a
 * per-pointer record in pointers_; Move updates that record and may turn the press into a drag; Up
 * removes it and sends the closing calls. A Move or Up without a record does nothing, so a pointer
 * has to start with a Down.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

template <class I>
bool HasHandler(const GameObject* g) {
    for (const auto& c : g->components()) {
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// The search starts at `from` itself, so an object's own handler wins over its parents'. An object
// whose handlers are all disabled is passed over and the walk goes on above it.
template <class I>
GameObject* FindHandlerUp(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<I>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Calls `call` on every active and enabled component of `target` that implements I; the list
// is taken first, so a handler may add or remove components.
template <class I, class Fn>
void Execute(GameObject* target, Fn call) {
    if (!target || !target->IsAlive()) return;
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        // Tested again just before the call, because an earlier handler in this loop may have
        // destroyed or disabled the component.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

// What the canvas groups met so far add up to. Collect takes it by value, so a group affects its
// own subtree and not the siblings visited next.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
};

void Collect(Transform* t, Vector2 p, WalkState state, std::vector<Graphic*>& hits) {
    GameObject* g = t->gameObject();
    if (!g->IsAlive() || !g->activeSelf()) return;
    for (const CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Such a group replaces what came from above: 0.5 under a group of 0.5 gives 0.25, but 0.5
        // when it ignores its parents. It can also turn raycasts back on, so the walk has to go on
        // below a blocked object.
        if (group->ignoreParentGroups()) {
            state.alpha = group->alpha();
            state.blocks = group->blocksRaycasts();
        } else {
            state.alpha *= group->alpha();
            state.blocks = state.blocks && group->blocksRaycasts();
        }
    }
    if (state.blocks && state.alpha > 0.0f) {
        for (Graphic* graphic : g->GetComponents<Graphic>()) {
            if (graphic->enabled() && graphic->raycastTarget() && graphic->IsSideVisible() &&
                graphic->ContainsScreenPoint(p)) {
                hits.push_back(graphic);
            }
        }
    }
    // Masks are tested after the object's own graphics: a mask cuts off the children, not the
    // graphics on its own object.
    for (const RectMask* mask : g->GetComponents<RectMask>()) {
        if (mask->enabled() && !mask->ScreenClipRect().Contains(p)) return;
    }
    for (Transform* child : t->children()) Collect(child, p, state, hits);
}

} // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

EventSystem::EventSystem() {
    Scene::Get().AddHook(FramePhase::Pointer, [this] { Process(); });
    Scene::Get().AddResetListener([this] { Reset(); });
}

void EventSystem::PointerDown(int pointerId, Vector2 windowPos) {
    Get().queue_.push_back({Kind::Down, pointerId, windowPos});
}
void EventSystem::PointerMove(int pointerId, Vector2 windowPos) {
    Get().queue_.push_back({Kind::Move, pointerId, windowPos});
}
void EventSystem::PointerUp(int pointerId, Vector2 windowPos) {
    Get().queue_.push_back({Kind::Up, pointerId, windowPos});
}

void EventSystem::Reset() {
    queue_.clear();
    pointers_.clear();
}

void EventSystem::Process() {
    // Handlers may queue further events (a test driving input from a handler): those wait for
    // the next frame.
    std::vector<Queued> batch;
    batch.swap(queue_);
    for (const Queued& q : batch) {
        switch (q.kind) {
        case Kind::Down: Down(q.pointerId, q.position); break;
        case Kind::Move: Move(q.pointerId, q.position); break;
        case Kind::Up: Up(q.pointerId, q.position); break;
        }
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
        if (!rt) continue;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        if (!Graphic::QuadContains(corners, p)) continue;
        WalkState state;
        // Groups above the canvas count too.
        for (Transform* up = rt->parent(); up; up = up->parent()) {
            for (const CanvasGroup* group : up->gameObject()->GetComponents<CanvasGroup>()) {
                if (!group->enabled()) continue;
                state.alpha *= group->alpha();
                state.blocks = state.blocks && group->blocksRaycasts();
            }
        }
        Collect(rt, p, state, hits);
    }
    // Collect adds parents before children and earlier siblings before later ones, so reversing
    // puts the graphic drawn last in front, where Raycast picks it.
    return {hits.rbegin(), hits.rend()};
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    std::vector<Graphic*> hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::Down(int id, Vector2 pos) {
    // A press on a pointer that never came up (a lost release): end the old press first, so a
    // drag in progress always hears its end.
    if (auto it = pointers_.find(id); it != pointers_.end()) Up(id, it->second.position);

    PointerEventData data;
    data.pointerId = id;
    data.position = pos;
    data.pressPosition = pos;
    GameObject* hit = Raycast(pos);
    data.pointerCurrentRaycast = Ref<GameObject>(hit);
    data.pointerPressRaycast = Ref<GameObject>(hit);
    data.eligibleForClick = true;
    // With a label inside a button the hit is the label, and both searches climb from there to the
    // button.
    GameObject* downTarget = FindHandlerUp<IPointerDownHandler>(hit);
    GameObject* press = downTarget ? downTarget : FindHandlerUp<IPointerClickHandler>(hit);
    data.pointerPress = Ref<GameObject>(press);
    data.pointerDrag = Ref<GameObject>(FindHandlerUp<IDragHandler>(hit));
    // Stored before the handler runs: IsPointerDown is already true there, and what the handler
    // changes in the event data is kept for Move and Up.
    PointerEventData& stored = pointers_[id] = data;
    if (downTarget) Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(stored); });
}

void EventSystem::Move(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return; // no hover events: a pointer that is up is not followed
    PointerEventData& data = it->second;
    data.delta = pos - data.position;
    data.position = pos;
    data.pointerCurrentRaycast = Ref<GameObject>(Raycast(pos));
    GameObject* drag = data.pointerDrag.get();
    // Measured from the press point, not from the last event. With a threshold of 10, a press at
    // (0, 0) moved to (6, 0) and then (6, 8) begins the drag at the second move, whose delta is
    // only (0, 8).
    if (drag && !data.dragging && Vector2::Distance(pos, data.pressPosition) >= dragThreshold_) {
        data.dragging = true;
        data.eligibleForClick = false;
        // The press ends where the drag begins, unless the same object takes both.
        if (GameObject* press = data.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Up does not send OnPointerUp a second time.
            data.pointerPress = nullptr;
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // A handler may have pressed this pointer anew (a nested Down): look it up again.
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerEventData& now = it->second;
    if (now.dragging) {
        if (GameObject* target = now.pointerDrag.get())
            Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(now); });
    }
}

void EventSystem::Up(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerEventData data = it->second;
    // Copied and removed before the handlers run, so they see the pointer as up, and a nested Down
    // of the same id starts a record of its own.
    pointers_.erase(it);
    data.delta = pos - data.position;
    data.position = pos;
    GameObject* over = Raycast(pos);
    data.pointerCurrentRaycast = Ref<GameObject>(over);
    if (GameObject* press = data.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A release over a child still clicks if the search up from it ends at the pressed object.
        // OnPointerUp may have destroyed that object, hence the last test.
        if (data.eligibleForClick && FindHandlerUp<IPointerClickHandler>(over) == press && press->IsAlive()) {
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.get()) {
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
}

} // namespace engine
