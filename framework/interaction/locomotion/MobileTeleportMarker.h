#pragma once

#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// The mark on the floor at the teleport target, with one look for a valid
/// target and one for an invalid one. Hidden at creation; the selector shows it.
class MobileTeleportMarker : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> validPositionObject;
    Engine::Ref<Engine::SceneObject> invalidPositionObject;

    virtual void Show();
    virtual void Hide();
    /// Takes the selection's look and position; derived markers add to it.
    virtual void UpdateState(const MobileTeleportSelector::PositionSelectionResult& selectionResult);
    virtual void SetValid(bool valid);
    virtual void SetPosition(const Engine::Vector3& position);

    /// The marker's own transform.
    Engine::Transform& CacheTransform();

protected:
    void OnCreate() override;

    Engine::Ref<Engine::Transform> cacheTransform;
};

} // namespace ZUNT::VR
