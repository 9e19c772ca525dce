#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

class GrabbableObject;

/// The trigger a hand overlaps in place of a grabbable object; it must sit on
/// the collider's own scene object, where the hand's overlap finds it.
class GrabCollider : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> grabCollider;

    GrabbableObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(GrabbableObject* target) { targetObject = target; }
    void Enable();
    void Disable();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<GrabbableObject> targetObject;
};

} // namespace ZUNT::VR
