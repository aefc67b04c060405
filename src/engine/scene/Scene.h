#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

// Where the other engine modules hook into the frame. A frame runs:
// Input -> Pointer -> (component updates) -> (timed calls and routines) -> LoadCompletions ->
// Tweens -> Animations -> Draw -> (destroyed objects are freed).
enum class FramePhase { Input, Pointer, LoadCompletions, Tweens, Animations, Draw };

// The one scene: owns every game object, runs the frame and the timed calls and routines.
class Scene {
public:
    static Scene& Get();

    // Runs one frame of `dt` seconds of game time.
    void Step(double dt);

    using HookId = int;
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);
    // A module that needs frames to come (a tween running, a load in flight) says so through a
    // probe: seconds of game time until it next needs a frame, 0 for the next one, or
    // kNeverNeeded. Probes stay, like hooks.
    static constexpr double kNeverNeeded = 1e30;
    void AddWakeProbe(std::function<double()> probe);
    // Seconds of game time until the next frame anything needs: a timed call or a routine
    // waiting for seconds falls due, a routine waits for the next frame, or a probe says so.
    // A routine that waits until a condition holds is tested once every `pollSeconds`.
    double SecondsUntilNeeded(double pollSeconds) const;
    // Called by Reset, so that modules with state of their own (tweens, loads, input) can
    // forget it together with the objects.
    void AddResetListener(std::function<void()> listener);

    // A fresh world (tests): destroys every object, template objects included, and all timed
    // calls and routines, resets game time, and tells the reset listeners. Hooks stay.
    void Reset();
    // Destroys every top-level object not marked to survive a scene load.
    void UnloadScene();
    // Ends every routine where it waits (its frame and what it holds are freed); the run's end
    // calls it, so that no routine outlives the scene it ran in.
    void EndRoutines();

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    size_t routineCount() const;
    size_t timedCallCount() const { return timedCalls_.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    struct Hook {
        HookId id;
        FramePhase phase;
        // Shared, so that running a hook keeps it alive through its own removal without
        // copying the function every frame.
        std::shared_ptr<std::function<void()>> fn;
        bool removed = false; // removed while hooks were running; erased after the pass
    };
    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct TimedCall {
        Ref<Component> target;
        std::string method;
        double due;
        long order;
    };

    Scene() = default;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void RunHooks(FramePhase phase);
    void RunUpdates();
    void RunTimedCalls();
    void RunRoutines();
    void FreeDestroyed();
    void StartRoutine(Component* owner, Routine::Handle handle);
    // One step of a routine; false when it has finished (or failed).
    bool StepRoutine(Routine::Handle handle);
    void CancelRoutines(const Component* owner);
    void CancelRoutinesOf(const GameObject* object);
    void AddTimedCall(Component* target, std::string method, double delay);
    void CancelTimedCalls(const Component* target);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> resetListeners_;
    std::vector<std::function<double()>> wakeProbes_;
    std::vector<RunningRoutine> routines_;
    std::vector<TimedCall> timedCalls_;
    std::vector<Component*> updateList_;
    HookId nextHook_ = 1;
    long nextTimedCall_ = 0;
    bool anyDestroyed_ = false;
    bool inRoutinePass_ = false;
    int hookDepth_ = 0; // RunHooks passes under way
};

} // namespace engine
