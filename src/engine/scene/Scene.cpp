/*
 * Owns the game objects and drives each frame in a fixed order: time, input hooks, updates, timed
 * calls, routines, the later hooks, then freeing. Code called during a frame may add or cancel
 * hooks, calls and routines, so the passes work on snapshots, indexes or marks and tidy their
 * lists afterwards. Destroyed objects stay in memory until FreeDestroyed, which is what lets a
 * pass hold raw pointers and test IsAlive() on them.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Component.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

Scene& Scene::Get() {
    static Scene scene;
    return scene;
}

void Scene::Step(double dt) {
    // Time moves first, so timed calls and routines are compared with the new frame's time.
    Time::Advance(dt);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Pointer);
    RunUpdates();
    RunTimedCalls();
    RunRoutines();
    RunHooks(FramePhase::LoadCompletions);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animations);
    RunHooks(FramePhase::Draw);
    FreeDestroyed();
}

Scene::HookId Scene::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

void Scene::RemoveHook(HookId id) {
    if (hookDepth_ > 0) {
        // Erasing now would shift the hooks under the running pass and skip one.
        for (auto& h : hooks_) {
            if (h.id == id) h.removed = true;
        }
        return;
    }
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Scene::AddWakeProbe(std::function<double()> probe) { wakeProbes_.push_back(std::move(probe)); }

double Scene::SecondsUntilNeeded(double pollSeconds) const {
    using Wait = Routine::promise_type::Wait;
    double now = Time::time();
    double soonest = kNeverNeeded;
    for (const TimedCall& call : timedCalls_) soonest = std::min(soonest, call.due - now);
    for (const RunningRoutine& r : routines_) {
        if (r.cancelled) continue;
        const auto& p = r.handle.promise();
        switch (p.wait) {
        case Wait::None:
        // Nothing can be sooner than the next frame, so the rest need not be looked at.
        case Wait::NextFrame: return 0.0;
        case Wait::Until: soonest = std::min(soonest, pollSeconds); break;
        case Wait::Seconds: soonest = std::min(soonest, p.resumeAt - now); break;
        }
    }
    for (const auto& probe : wakeProbes_) soonest = std::min(soonest, probe());
    return std::max(0.0, soonest);
}

void Scene::AddResetListener(std::function<void()> listener) { resetListeners_.push_back(std::move(listener)); }

void Scene::RunHooks(FramePhase phase) {
    // Indexed, because a hook may add another hook (it runs in this pass too); removals wait
    // for the end of the pass.
    ++hookDepth_;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || hooks_[i].removed) continue;
        // Holds its own share of the function: a hook that adds another may reallocate hooks_
        // while it is still running.
        std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;
        (*fn)();
    }
    // Only the outermost pass erases, since an enclosing pass is still indexing the list.
    if (--hookDepth_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    return raw;
}

void Scene::RunUpdates() {
    // Objects made during this pass get their Start and first Update next frame.
    updateList_.clear();
    for (const auto& object : objects_) {
        if (object->asset_ || !object->IsAlive() || !object->activeInHierarchy()) continue;
        // The transform (always the first component) has no Start or Update of its own.
        for (size_t i = 1; i < object->components_.size(); ++i) updateList_.push_back(object->components_[i].get());
    }
    // An exception from one component's hook is logged and ends only that hook's call, as an
    // engine's frame loop does: the rest of the frame still runs.
    for (Component* c : updateList_) {
        if (!c->IsAlive() || !c->isActiveAndEnabled() || c->started_) continue;
        // Set before the call, so a Start that throws is not tried again next frame.
        c->started_ = true;
        try {
            c->Start();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    // A second loop, so that all Starts of this pass finish before the first Update. The state is
    // tested again because earlier calls may have destroyed or disabled the component.
    for (Component* c : updateList_) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        try {
            c->Update();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void Scene::AddTimedCall(Component* target, std::string method, double delay) {
    timedCalls_.push_back(
        {Ref<Component>(target), std::move(method), Time::time() + std::max(0.0, delay), nextTimedCall_++});
}

void Scene::CancelTimedCalls(const Component* target) {
    std::erase_if(timedCalls_, [target](const TimedCall& t) { return t.target.get() == target; });
}

// Due calls move to a local list before any runs, because a called method may add more. One added
// here with delay 0 waits for the next frame's pass.
void Scene::RunTimedCalls() {
    std::vector<TimedCall> due;
    // The margin absorbs rounding: adding 0.1 ten times in doubles gives 0.9999999999999999, which
    // should still reach a call due at 1.0.
    double now = Time::time() + 1e-9;
    for (auto it = timedCalls_.begin(); it != timedCalls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timedCalls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        // Calls due at the same moment run in the order they were added.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& call : due) {
        // A delayed call runs on a deactivated object too, but not on a destroyed one.
        if (Component* c = call.target.get()) {
            try {
                c->CallMethod(call.method);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

// Cancelled routines stay in the list until the next routine pass, so they are left out of the
// count.
size_t Scene::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.cancelled; }));
}

// Takes ownership of the handle: it is either destroyed here or kept in routines_. The first step
// runs at once, and a routine that finishes in it never enters the list.
void Scene::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle) return;
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        // Unity-style engines refuse to start a routine on an inactive object; so do we.
        handle.destroy();
        Debug::LogError("a routine cannot start on the inactive object " + owner->name());
        return;
    }
    if (!StepRoutine(handle)) {
        handle.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(owner), handle, false});
}

// An exception in the routine does not come out of resume(); the promise stores it, and it is
// logged here. On false the caller must see that the handle gets destroyed.
bool Scene::StepRoutine(Routine::Handle handle) {
    auto& p = handle.promise();
    p.wait = Routine::promise_type::Wait::None;
    handle.resume();
    if (p.error) {
        Debug::LogException(p.error);
        return false;
    }
    return !handle.done();
}

// Only marks, because the caller may be the very routine being cancelled, and a coroutine must not
// be destroyed while it runs. RunRoutines frees the marked ones.
void Scene::CancelRoutines(const Component* owner) {
    for (auto& r : routines_) {
        if (r.owner.get() == owner || !r.owner) r.cancelled = true;
    }
}

void Scene::CancelRoutinesOf(const GameObject* object) {
    for (auto& r : routines_) {
        Component* c = r.owner.get();
        if (!c || c->gameObject() == object) r.cancelled = true;
    }
}

void Scene::RunRoutines() {
    using Wait = Routine::promise_type::Wait;
    inRoutinePass_ = true;
    // Routines started by a step are appended beyond this count and wait for the next frame.
    // Entries are indexed afresh after each step, as the append may reallocate the list.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].cancelled) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            routines_[i].cancelled = true;
            continue;
        }
        Routine::Handle h = routines_[i].handle;
        auto& p = h.promise();
        bool ready = false;
        switch (p.wait) {
        case Wait::None:
        // waitFrame is the frame of the co_await. A wait begun during Update in frame 7 fails 7 <
        // 7 in that frame's pass and resumes in frame 8.
        case Wait::NextFrame: ready = p.waitFrame < Time::frameCount(); break;
        case Wait::Until: try { ready = !p.condition || p.condition();
            } catch (...) {
                // A failing condition ends its routine, like a failing step.
                Debug::LogException(std::current_exception());
                routines_[i].cancelled = true;
            }
            break;
        case Wait::Seconds: ready = Time::time() + 1e-9 >= p.resumeAt; break;
        }
        // The condition may have deactivated the object.
        if (routines_[i].cancelled) continue;
        if (!ready) continue;
        if (!StepRoutine(h)) routines_[i].cancelled = true;
    }
    inRoutinePass_ = false;
    // Frames are destroyed only after the loop, when none of its steps is still running.
    for (auto& r : routines_) {
        if (r.cancelled) r.handle.destroy();
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.cancelled; });
}

void Scene::FreeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    for (const auto& object : objects_) {
        // A destroyed object's components are freed along with it below.
        if (!object->IsAlive()) continue;
        std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Scene::EndRoutines() {
    // A routine's frame may hold the last reference to something whose destructor starts or
    // ends routines: take the list first.
    std::vector<RunningRoutine> ending = std::move(routines_);
    routines_.clear();
    for (auto& r : ending) r.handle.destroy();
}

void Scene::Reset() {
    EndRoutines();
    timedCalls_.clear();
    // Collected before destroying anything, since Destroy may change the lists. Taking them from
    // objects_ and not roots_ covers parentless objects that are not listed as roots.
    std::vector<GameObject*> all;
    for (const auto& o : objects_) {
        if (o->IsAlive() && !o->transform_->parent_) all.push_back(o.get());
    }
    for (GameObject* o : all) GameObject::Destroy(o);
    // Second sweep: destroying objects can run code that starts routines or adds timed calls.
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    timedCalls_.clear();
    // Forces the scan in FreeDestroyed, which otherwise returns early when the flag is clear.
    anyDestroyed_ = true;
    FreeDestroyed();
    roots_.clear();
    Time::Reset();
    for (auto& listener : resetListeners_) listener();
}

void Scene::UnloadScene() {
    // Copied first, because Destroy may alter roots_ during the walk. The memory is released by
    // the next FreeDestroyed.
    std::vector<Transform*> doomed;
    for (Transform* t : roots_) {
        if (!t->gameObject()->keepOnLoad_) doomed.push_back(t);
    }
    for (Transform* t : doomed) GameObject::Destroy(t->gameObject());
}

} // namespace engine
