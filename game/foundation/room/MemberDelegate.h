#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// A handler made from an object and one of its member operations, equal to
/// another made from the same object and operation, so that a list can hold
/// it once. One on an engine object runs only while that object lives.
template <class... Args>
class MemberDelegate {
public:
    template <class C>
    MemberDelegate(C* target, void (C::*method)(Args...)) : target(target), operation(Key(method)) {
        fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            life = Engine::Ref<Engine::Object>(static_cast<Engine::Object*>(target));
            bound = true;
        }
    }

    bool operator==(const MemberDelegate& other) const { return target == other.target && operation == other.operation; }

    /// Its object is gone: the handler can no longer run.
    bool IsDead() const { return bound && !life; }
    void operator()(Args... args) const {
        if (!IsDead()) fn(std::forward<Args>(args)...);
    }

private:
    /// Tells member operations apart: the class and the pointer's bytes.
    template <class C>
    static std::string Key(void (C::*method)(Args...)) {
        std::string key = typeid(C).name();
        key += '#';
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    const void* target;  // identity only; never dereferenced through this
    std::string operation;
    std::function<void(Args...)> fn;
    Engine::Ref<Engine::Object> life;
    bool bound = false;
};

} // namespace ZUNT::VR::Morv
