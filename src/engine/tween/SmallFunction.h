/*
 * Keeps one callable in a buffer and reaches it through a table of plain function pointers chosen
 * by its type. Assign fills the buffer and points ops_ at the table; a null ops_ means empty, and
 * the buffer then holds nothing to destroy. The buffer contains either the callable itself or an
 * owning pointer to it, and the table's functions know which, so calls, moves and Reset work the
 * same way for both.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t InlineBytes = 48>
class SmallFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
} // namespace detail

// A move-only callable wrapper that keeps callables of up to InlineBytes bytes in itself, so
// storing a lambda that captures a few pointers or values allocates nothing (std::function
// allocates for anything above two pointers). Larger callables go to the heap.
// An empty std::function or a null function pointer makes an empty SmallFunction.
template <class R, class... Args, std::size_t InlineBytes>
class SmallFunction<R(Args...), InlineBytes> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // Leaving SmallFunction itself out keeps this template from accepting an lvalue of it, so
    // copying stays a compile error.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            // MoveFrom constructs over the buffer without looking at it, so the old callable must
            // go first.
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction&
    operator=(F&& f) {
        Reset();
        Assign(std::forward<F>(f));
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // True when the callable lives inside this object (no heap block).
    bool IsInline() const { return ops_ && ops_->isInline; }

    // Must not be called when empty: ops_ is followed without a check. Storage() drops const, so a
    // mutable lambda can change its captures.
    R operator()(Args... args) const { return ops_->call(Storage(), std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) {
            ops_->destroy(Storage());
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* dst, void* src); // move-constructs into dst and destroys src
        void (*destroy)(void*);
        bool isInline;
    };

    // Moving this wrapper is noexcept, so a type whose move may throw goes to the heap, where a
    // move copies just the pointer. With 48 inline bytes, a 48-byte lambda stays inline and a
    // 56-byte one does not.
    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= InlineBytes && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <class F>
    static constexpr Ops kInlineOps{
        [](void* s, Args&&... a) -> R { return std::invoke(*static_cast<F*>(s), std::forward<Args>(a)...); },
        [](void* dst, void* src) {
            ::new (dst) F(std::move(*static_cast<F*>(src)));
            static_cast<F*>(src)->~F();
        },
        [](void* s) { static_cast<F*>(s)->~F(); }, true};

    template <class F>
    static constexpr Ops kHeapOps{
        [](void* s, Args&&... a) -> R { return std::invoke(**static_cast<F**>(s), std::forward<Args>(a)...); },
        [](void* dst, void* src) { *static_cast<F**>(dst) = *static_cast<F**>(src); },
        [](void* s) { delete *static_cast<F**>(s); }, false};

    template <class F>
    void Assign(F&& f) {
        using D = std::decay_t<F>;
        // These types can be null; returning here leaves ops_ null, so operator bool reports
        // empty.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value) {
            if (!f) return;
        }
        // In both branches ops_ is set last, so a constructor that throws leaves the wrapper
        // empty.
        if constexpr (kFitsInline<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            *static_cast<D**>(Storage()) = new D(std::forward<F>(f));
            ops_ = &kHeapOps<D>;
        }
    }
    void MoveFrom(SmallFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(Storage(), other.Storage());
        // Clearing the source's table keeps its destructor from destroying the callable a second
        // time.
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void* Storage() const { return const_cast<unsigned char*>(buffer_); }

    // Never smaller than a pointer, because the heap branch of Assign stores one here.
    alignas(std::max_align_t) unsigned char buffer_[InlineBytes < sizeof(void*) ? sizeof(void*) : InlineBytes];
    const Ops* ops_ = nullptr;
};

} // namespace engine
