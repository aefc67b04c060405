#pragma once

#include "engine/scene/Object.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Thrown when code uses a Ref whose object is none (never set, or destroyed).
class MissingReferenceError : public std::logic_error {
public:
    MissingReferenceError() : std::logic_error("use of an object that does not exist (none or destroyed)") {}
};

// A weak reference to an engine object. Its boolean value is false once the object has been
// destroyed; it never dangles. Two Refs are equal when they name the same live object; every
// Ref to a destroyed object equals nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(other.get() ? other.get()->Life() : nullptr) {}

    explicit operator bool() const { return ptr_ != nullptr && life_->alive; }
    T* get() const { return (ptr_ != nullptr && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError();
        return p;
    }
    T& operator*() const { return *operator->(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

} // namespace engine
