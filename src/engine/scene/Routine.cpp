/*
 * Records in the coroutine's promise what a co_await waits for, then suspends it;
 * Scene::RunRoutines reads these fields each frame to decide when to resume.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = Wait::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::time() + w.seconds;
    return {};
}

} // namespace engine
