#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class GameObject;
class Graphic;

// Turns pointer input into the handler calls of the UI (IPointerDownHandler, ...).
//
// The platform reports pointers with PointerDown / PointerMove / PointerUp (window pixels,
// y up; mouse is pointer 0, touches their own ids). They are queued and dispatched in order in
// the frame's pointer phase:
// - down: the topmost graphic under the pointer (see Raycast) is hit; the nearest object up
//   the hierarchy with a down handler gets OnPointerDown and becomes the pressed object (with
//   no down handler, the nearest click handler is the pressed object); the nearest drag
//   handler is remembered;
// - move: once the pointer is dragThreshold pixels or more from where it went down, the drag
//   handler gets OnBeginDrag, and from then OnDrag for every move (the first right after the
//   begin); a drag cancels the click;
// - up: the pressed object gets OnPointerUp, and OnPointerClick when no drag began and the
//   pointer is still over it (its nearest click handler is the pressed object); a drag gets
//   OnEndDrag.
// Handlers run on every active and enabled component of the object that implements them.
class EventSystem {
public:
    static EventSystem& Get();

    // Queue a pointer event for the next pointer phase (static: they go to the one system).
    static void PointerDown(int pointerId, Vector2 windowPos);
    static void PointerMove(int pointerId, Vector2 windowPos);
    static void PointerUp(int pointerId, Vector2 windowPos);

    // Dispatches the queued pointer events (the frame's pointer phase calls this).
    void Process();

    // The object of the topmost graphic under the window point that can take the pointer:
    // active, enabled, a raycast target, the side that is drawn facing the viewer, inside every
    // clipping mask above it and inside its root canvas, not under a canvas group that blocks
    // no raycasts, and not fully transparent through its canvas groups (a graphic whose own
    // colour is transparent still counts: invisible hit areas are made that way). Of two
    // graphics, the one drawn later (the later sibling) is on top. Nullptr over nothing.
    GameObject* Raycast(Vector2 windowPos) const;
    // Every graphic that the pointer would hit there, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 windowPos) const;

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    size_t pendingCount() const { return queue_.size(); }

    // Forgets queued events and pressed pointers (Scene::Reset does this).
    void Reset();

private:
    EventSystem();
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int pointerId;
        Vector2 position;
    };
    void Down(int id, Vector2 pos);
    void Move(int id, Vector2 pos);
    void Up(int id, Vector2 pos);

    std::vector<Queued> queue_;
    std::map<int, PointerEventData> pointers_;
    float dragThreshold_ = 10.0f;
};

} // namespace engine
