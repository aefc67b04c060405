#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for before its next step.
struct WaitForNextFrame {};
struct WaitUntil {
    std::function<bool()> condition; // tested once per frame, in the routine phase
};
struct WaitForSeconds {
    double seconds = 0.0; // of game time
};

// A routine that runs over several frames on a component, started with StartCoroutine.
// It runs at once until its first co_await, then one step per frame when its wait is over.
// It ends when it returns, when its component is destroyed, or when its object is deactivated.
//
//   Routine Blink() { while (true) { Flip(); co_await WaitForSeconds{0.5}; } }
class Routine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, Until, Seconds };
        Wait wait = Wait::None;
        std::function<bool()> condition;
        double resumeAt = 0.0;
        long waitFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitForSeconds w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

} // namespace engine
