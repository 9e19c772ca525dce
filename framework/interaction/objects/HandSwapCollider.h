#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

class PickUpObject;

/// The hand-over zone of a pick-up object: the other hand takes the object
/// over by pressing its trigger inside it.
class HandSwapCollider : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> handSwapCollider;

    PickUpObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(PickUpObject* target) { targetObject = target; }
    void Enable();
    void Disable();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<PickUpObject> targetObject;
};

} // namespace ZUNT::VR
