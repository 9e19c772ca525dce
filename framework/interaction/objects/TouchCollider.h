#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

class TouchableObject;

/// The trigger a hand overlaps in place of a touchable object; it points back
/// to the object, which links itself at its creation. It must sit on the
/// collider's own scene object, where the hand's overlap finds it.
class TouchCollider : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> touchCollider;

    TouchableObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(TouchableObject* target) { targetObject = target; }
    void Enable();
    void Disable();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<TouchableObject> targetObject;
};

} // namespace ZUNT::VR
