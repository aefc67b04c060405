#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a routine waits for before its next step.
struct WaitForNextFrame {};
struct WaitUntil {
    // Not an aggregate on purpose: GCC 12 destroys an aggregate temporary made in a co_await
    // expression twice (a double free of the condition); a class with a constructor is
    // destroyed once. The same compiler also destroys twice a lambda written inside the
    // co_await expression when it captures something with a destructor (a Ref, a string), so
    // capture only pointers and plain values there, or name the lambda first:
    //   co_await WaitUntil{[this] { return IsDragging(); }};      // fine
    //   auto ready = [self] { return self && self->done; };       // fine: named, then
    //   co_await WaitUntil{ready};
    //   co_await WaitUntil{[self] { return self->done; }};        // double free with GCC 12
    WaitUntil() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WaitUntil> && std::is_constructible_v<std::function<bool()>, F>)
        WaitUntil(F&& fn)
        : condition(std::forward<F>(fn)) {}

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
