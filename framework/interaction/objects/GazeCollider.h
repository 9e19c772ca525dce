#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

class GazeObject;

/// The trigger that the gaze ray hits in place of a gaze object; it points
/// back to the object, which links itself at its creation.
class GazeCollider : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> gazeCollider;

    GazeObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(GazeObject* target) { targetObject = target; }
    /// A switched-off collider is not hit by the gaze ray.
    void Enable();
    void Disable();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<GazeObject> targetObject;
};

} // namespace ZUNT::VR
