#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"

namespace Engine {

/// A non-owning reference that reads as null once its target is destroyed
/// (at the end of the frame in which Destroy was called). Cheap to copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Attach(target ? static_cast<const Object*>(target)->GetControlBlock() : nullptr, target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Attach(other.Block(), other.Get());
    }
    Ref(const Ref& other) { Attach(other.block, other.Get()); }
    Ref(Ref&& other) noexcept : block(other.block), ptr(other.ptr) {
        other.block = nullptr;
        other.ptr = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            block = other.block;
            ptr = other.ptr;
            other.block = nullptr;
            other.ptr = nullptr;
        }
        return *this;
    }
    ~Ref() { Release(); }

    /// The target, or null when it never was or has been destroyed.
    T* Get() const { return (block && block->object) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    void Reset() { Release(); }

    ControlBlock* Block() const { return block; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    void Attach(ControlBlock* b, T* p) {
        if (b && b->object && p) {
            block = b;
            ptr = p;
            ++block->refs;
        }
    }
    void Release() {
        if (block) {
            if (--block->refs == 0 && !block->owned) delete block;
            block = nullptr;
            ptr = nullptr;
        }
    }
    void Swap(Ref& other) {
        std::swap(block, other.block);
        std::swap(ptr, other.ptr);
    }

    ControlBlock* block = nullptr;
    T* ptr = nullptr;
};

/// Checked downcast of a Ref; null when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace Engine
