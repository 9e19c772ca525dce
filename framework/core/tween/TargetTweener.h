#pragma once

#include <type_traits>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// What the tweener kinds that write one target share: the target field, its
/// accessors, and taking the own one (the own transform, or the object's own
/// component of that type) when none is set at creation. ValueTweener is the
/// kind of value tweened; the material tweeners have MaterialTweener instead.
template <class ValueTweener, class TargetType>
class TargetTweener : public ValueTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// What the tweener writes; the own one when unset at creation.
    Engine::Ref<TargetType> target;

    TargetType* Target() const { return target.Get(); }
    void SetTarget(TargetType* value) { target = value; }

protected:
    void OnAwake() override {
        ValueTweener::OnAwake();
        if (target) return;
        if constexpr (std::is_same_v<TargetType, Engine::Transform>)
            target = &this->GetTransform();
        else
            target = this->template GetComponent<TargetType>();
    }
};

} // namespace ZUNT::VR
