#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

class GazeCollider;

/// Something that reacts while the player looks at it. Derived classes fill
/// the three gaze hooks; the component is enabled only while gazed, so that
/// OnGazeStay runs every frame of the gaze and never otherwise.
class GazeObject : public Engine::Component {
public:
    /// Required: the trigger that stands for this object on the gaze layer.
    Engine::Ref<GazeCollider> gazeCollider;
    bool startInteractable = true;

    virtual void SetInteractable();
    virtual void SetNoninteractable();
    virtual void EnableColliders();
    virtual void DisableColliders();
    virtual void OnAwake() {}
    virtual void OnGazeEnter() {}
    virtual void OnGazeStay() {}
    virtual void OnGazeExit() {}

    bool Interactable() const { return interactable; }
    bool GazedAt() const { return gazedAt; }
    Engine::Transform* CacheTransfrom() const { return cacheTransform.Get(); }

    void EnterGaze();
    void ExitGaze();

protected:
    GazeObject() = default;

    void OnCreate() override;
    void OnFirstFrame() override;
    void Tick() override;

private:
    bool interactable = false;
    bool gazedAt = false;
    Engine::Ref<Engine::Transform> cacheTransform;
};

} // namespace ZUNT::VR
