/*
 * Stores any callable of a given signature behind a small table of functions, one table per stored
 * type. Store picks the place: the buffer itself for small callables, or a frame pool block whose
 * pointer sits in the buffer. Calls, copies, moves and destruction then go through m_ops without
 * knowing the type. A null m_ops means empty, and the buffer holds nothing valid in that state, so
 * m_ops is tested before the buffer is used.
 */
#pragma once

#include "platform/core/FramePool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature> class SmallFunction;

// A callable like std::function that keeps callables of up to kInlineSize bytes (a lambda capturing a
// few pointers or a Ref) inside itself, and larger ones in the frame pool: making, copying and
// destroying one never reaches the heap.
template <class R, class... Args> class SmallFunction<R(Args...)> {
public:
    // With 8-byte pointers, a lambda capturing six fits exactly at 48 bytes; a seventh makes 56
    // and sends it to the pool.
    static constexpr std::size_t kInlineSize = 48;

    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // SmallFunction itself is excluded, or this template would be preferred to the copy
    // constructor for a non-const source.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>) SmallFunction(F&& callable) {
        using Stored = std::remove_cvref_t<F>;
        // A null pointer or an empty std::function makes an empty SmallFunction, so the bool test
        // tells the truth instead of reporting a callable that cannot be called.
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      requires { callable == nullptr; })
            if (callable == nullptr) return;
        Store<Stored>(std::forward<F>(callable));
    }

    SmallFunction(const SmallFunction& other) : m_ops(other.m_ops) {
        if (m_ops) m_ops->copy(other.m_buffer, m_buffer);
    }
    // The source's m_ops is cleared because the move operation also ends the life of what its
    // buffer held; its destructor must not destroy that again.
    SmallFunction(SmallFunction&& other) noexcept : m_ops(std::exchange(other.m_ops, nullptr)) {
        if (m_ops) m_ops->move(other.m_buffer, m_buffer);
    }
    SmallFunction& operator=(const SmallFunction& other) {
        // Copies into a temporary first, so if the copy throws, this object keeps its old
        // callable.
        if (this != &other) *this = SmallFunction(other);
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this == &other) return *this;
        reset();
        m_ops = std::exchange(other.m_ops, nullptr);
        if (m_ops) m_ops->move(other.m_buffer, m_buffer);
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~SmallFunction() { reset(); }

    R operator()(Args... args) const {
        if (!m_ops) throw std::bad_function_call();
        return m_ops->call(m_buffer, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return m_ops != nullptr; }
    bool operator==(std::nullptr_t) const { return m_ops == nullptr; }

    void reset() {
        // Cleared before the destroy call, so the object already reads as empty while the
        // callable's destructor runs.
        if (m_ops) std::exchange(m_ops, nullptr)->destroy(m_buffer);
    }

private:
    // What a stored callable can do; `from` and `to` are buffers, the moved-from one is left empty.
    struct Ops {
        R (*call)(void* buffer, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* buffer) noexcept;
    };

    template <class F>
    static constexpr bool
        kFitsInside = sizeof(F) <= kInlineSize &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    // Inside the buffer itself.
    template <class F> struct Inside {
        static F& Get(void* buffer) { return *std::launder(static_cast<F*>(buffer)); }
        static constexpr Ops kOps{
            [](void* buffer, Args&&... args) -> R {
                return std::invoke(Get(buffer), std::forward<Args>(args)...);
            },
            [](const void* from, void* to) { ::new (to) F(Get(const_cast<void*>(from))); },
            [](void* from, void* to) noexcept {
                ::new (to) F(std::move(Get(from)));
                Get(from).~F();
            },
            [](void* buffer) noexcept { Get(buffer).~F(); }};
    };

    // In the frame pool; the buffer holds the pointer.
    template <class F> struct Outside {
        static F*& Pointer(void* buffer) { return *std::launder(static_cast<F**>(buffer)); }
        static F* Make(auto&&... made) {
            void* memory = FramePool::Allocate(sizeof(F), alignof(F));
            try {
                return ::new (memory) F(std::forward<decltype(made)>(made)...);
            } catch (...) {
                // A throwing constructor leaves no object behind, so the block is given back here
                // with the same size and alignment.
                FramePool::Deallocate(memory, sizeof(F), alignof(F));
                throw;
            }
        }
        static constexpr Ops kOps{
            [](void* buffer, Args&&... args) -> R {
                return std::invoke(*Pointer(buffer), std::forward<Args>(args)...);
            },
            [](const void* from, void* to) { ::new (to) F*(Make(*Pointer(const_cast<void*>(from)))); },
            [](void* from, void* to) noexcept { ::new (to) F*(Pointer(from)); },
            [](void* buffer) noexcept {
                F* callable = Pointer(buffer);
                callable->~F();
                FramePool::Deallocate(callable, sizeof(F), alignof(F));
            }};
    };

    template <class F, class Given> void Store(Given&& callable) {
        if constexpr (kFitsInside<F>) {
            ::new (m_buffer) F(std::forward<Given>(callable));
            // Set only after construction succeeds, so m_ops never describes a callable that was
            // not built.
            m_ops = &Inside<F>::kOps;
        } else {
            ::new (m_buffer) F*(Outside<F>::Make(std::forward<Given>(callable)));
            m_ops = &Outside<F>::kOps;
        }
    }

    const Ops* m_ops = nullptr;
    // Mutable because the const call operator passes it on as a plain pointer; a stored callable
    // may change its own state when called.
    alignas(std::max_align_t) mutable unsigned char m_buffer[kInlineSize];
};

} // namespace Engine
