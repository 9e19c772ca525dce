#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

namespace detail {
/// The opening every scene root runs before its scene's first frame: the
/// camera rig and the input hub (created on the run's first scene), the
/// hands, the rig at the anchor (or the origin), the scene's hand set.
void RunVRSceneOpening(Engine::World& world, Engine::Transform* initialCameraAnchor);
} // namespace detail

/// The root component of a scene, one per scene, and the scene's entry
/// point. Each concrete root T is the per-scene singleton of its own class
/// (T::Instance()), destroyed with its scene. Nothing but the scene roots
/// initialises the camera rig and the input hub: the first scene of a run
/// brings the camera and the controllers into being.
template <class T>
class VRScene : public SingletonComponent<T> {
public:
    /// Where the camera rig stands when the scene begins; unset puts it at the origin.
    Engine::Ref<Engine::Transform> initialCameraAnchor;

protected:
    void OnCreate() override {}

    /// The opening sequence, then the scene's own Initialize. Overrides run this first.
    void OnFirstFrame() override {
        detail::RunVRSceneOpening(this->GetWorld(), initialCameraAnchor.Get());
        Initialize();
    }

    /// The scene's own set-up, the last step of the opening.
    virtual void Initialize() {}
};

} // namespace ZUNT::VR
