#pragma once

#include "engine/scene/Object.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

enum class LoadStatus { None, Succeeded, Failed };

// The shared state of one asynchronous load (see AssetLoader).
struct LoadOperation {
    std::string address;
    std::type_index type;
    LoadStatus status = LoadStatus::None;
    Object* result = nullptr;
    long requestedFrame = 0;
    std::vector<std::function<void()>> callbacks;
    std::vector<std::coroutine_handle<>> waiters;

    LoadOperation(std::string a, std::type_index t) : address(std::move(a)), type(t) {}
};

// A load in progress or finished: its status and its result (none after a failure). It can be
// awaited in a coroutine; the coroutine continues on the main thread once the load is done.
template <class T>
class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<LoadOperation> op) : op_(std::move(op)) {}

    LoadStatus Status() const { return op_ ? op_->status : LoadStatus::None; }
    bool IsDone() const { return op_ && op_->status != LoadStatus::None; }
    // The loaded asset; nullptr until the load succeeded (or after it failed).
    T* Result() const { return op_ && op_->result ? dynamic_cast<T*>(op_->result) : nullptr; }
    const std::string& address() const { return op_->address; }

    // Called on the main thread when the load is done (in a later frame, never inside this call).
    void Completed(std::function<void(const LoadHandle<T>&)> callback) const {
        auto op = op_;
        op_->callbacks.push_back([op, cb = std::move(callback)] { cb(LoadHandle<T>(op)); });
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> h) const { op_->waiters.push_back(h); }
    LoadHandle<T> await_resume() const { return *this; }

private:
    std::shared_ptr<LoadOperation> op_;
};

} // namespace engine
