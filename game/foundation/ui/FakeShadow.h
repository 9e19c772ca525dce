#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

/// A flat blob shadow under a moving object: it stays at its ground height,
/// follows the caster over the ground and turns with the caster's heading only,
/// so it never tilts when the caster pitches or rolls. In local mode it rides
/// as the caster's child and only its local height is held.
class FakeShadow : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    /// The object whose shadow this is.
    Engine::Ref<Engine::Transform> casterTransform;
    bool useLocal = false;

    // --- state ------------------------------------------------------------------
    float worldGroundHeight = 0.0f;
    float localGroundHeight = 0.0f;
    Engine::Ref<Engine::Transform> cacheTransform;

    Engine::Transform* CacheTransform() const { return cacheTransform.Get(); }

    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    /// Moves the shadow to world height h and keeps it there.
    void SetWorldGroundHeight(float h);
    /// Moves the shadow to local height h and keeps it there.
    void SetLocalGroundHeight(float h);

protected:
    /// Records the ground height; in local mode first becomes the caster's child.
    void OnCreate() override;
    /// After the per-frame pass: back to the ground height, under the caster, turned with its heading.
    void LateTick() override;
};

} // namespace ZUNT::VR::Morv
