#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// A gaze target: sits on a collider that the camera's gaze ray can hit and
/// tells its receiver, by message, when the gaze enters and leaves it.
class CameraRayReactor : public Engine::Component {
public:
    static constexpr std::string_view ON_ENTER_MESSAGE = "OnCameraRayEnter";
    static constexpr std::string_view ON_EXIT_MESSAGE = "OnCameraRayExit";

    // --- scene data -----------------------------------------------------------
    /// The object that gets the gaze messages.
    Engine::Ref<Engine::SceneObject> receiver;

    virtual void OnEnter();
    virtual void OnExit();

protected:
    /// Puts its own object on the gaze layer.
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
