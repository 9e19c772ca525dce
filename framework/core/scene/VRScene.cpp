/*
 * Runs a scene root's opening in a fixed order: camera rig, input, both hands, rig placement,
 * custom hands; a null camera manager skips only the camera steps.
 */
#include "framework/core/scene/VRScene.h"

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/VRSceneInputHooks.h"

namespace ZUNT::VR {

void detail::RunVRSceneOpening(Engine::World& world, Engine::Transform* initialCameraAnchor) {
    CameraManager* camera = CameraManager::Instance();
    if (camera) camera->Initialize();

    // A copy: a hook may install others while it runs.
    const VRSceneInputHooks input = VRSceneInputHooks::Of(world);
    // Calling an empty std::function throws std::bad_function_call, so each hook is tested before
    // it is called.
    if (input.initializeInput) input.initializeInput();
    if (input.showHand) {
        input.showHand(VRSceneInputHooks::Hand::Right);
        input.showHand(VRSceneInputHooks::Hand::Left);
    }

    if (camera) {
        if (initialCameraAnchor) camera->SnapToAnchor(*initialCameraAnchor, true);
        else camera->ResetTransform();
    }

    if (input.initializeCustomHands) input.initializeCustomHands();
}

} // namespace ZUNT::VR
