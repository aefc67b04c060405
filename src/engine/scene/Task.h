#pragma once

#include "engine/scene/Debug.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// An asynchronous operation written as a coroutine (the boot, table loads). It starts at once
// and runs until its first co_await; everything after an await continues on the main thread,
// where whatever it awaited completes (an asset load, another Task).
//
// An exception ends the task where it stands. It is raised again in the code that co_awaits
// the task; a task that nobody awaits writes it to the debug log as an unhandled error.
// Dropping a running Task does not stop it: it runs to its end by itself.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        bool detached = false;
        bool observed = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.detached) {
                    if (p.error) Debug::LogException(p.error);
                    h.destroy();
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Drop();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Drop(); }

    bool IsCompleted() const { return !handle_ || handle_.done(); }
    bool IsFaulted() const { return handle_ && handle_.done() && handle_.promise().error; }
    std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle_.promise().continuation = awaiting; }
    void await_resume() {
        if (!handle_) return;
        handle_.promise().observed = true;
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Drop() {
        if (!handle_) return;
        promise_type& p = handle_.promise();
        if (handle_.done()) {
            if (p.error && !p.observed && !p.continuation) Debug::LogException(p.error);
            handle_.destroy();
        } else if (!p.continuation) {
            p.detached = true;
        }
        // A task that is awaited and still running is owned by its awaiter's frame, which
        // holds this Task object until it resumes; nothing to do here.
        handle_ = {};
    }

    Handle handle_{};
};

} // namespace engine
