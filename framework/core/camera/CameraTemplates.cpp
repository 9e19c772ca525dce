#include "framework/core/camera/CameraTemplates.h"

#include <string>

#include "framework/core/camera/CameraBlocker.h"
#include "framework/core/Layers.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/camera/VRCameraType.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/vr/HeadPoseTracker.h"

namespace ZUNT::VR {

namespace {

/// What tells the headset kinds' cameras apart.
struct CameraSettings {
    float eyeLevelOffset;  // 0: the headset tracks the real height
    int targetFrameRate;
    bool tracked;          // the headset moves the rendering camera
};

// A phone headset tracks no height, so the rig stands the head at a seated
// player's eye height; room-scale headsets report the real height.
constexpr float SEATED_EYE_HEIGHT = 1.2f;

template <class Kind>
Engine::SceneObject* BuildCamera(Engine::World& world, VRCameraType type, CameraSettings settings) {
    Engine::SceneObject* root = world.CreateObject(ToString(type) + "Camera");
    // Inactive while the data goes in, so the camera's creation hook sees it.
    root->SetActive(false);

    Engine::SceneObject* eye = world.CreateObject(std::string(CameraTemplates::RENDERING_CAMERA_NAME), root);
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 1000.0f;
    if (settings.tracked) eye->AddComponent<Platform::HeadPoseTracker>();
    // The screen fader's overlay is drawn after this camera renders.
    eye->AddComponent<Fade>();

    auto* vrCamera = root->AddComponent<Kind>();
    vrCamera->defaultRenderScale = 1.0f;
    vrCamera->defaultEyeLevelOffset = settings.eyeLevelOffset;
    vrCamera->targetFrameRate = settings.targetFrameRate;
    vrCamera->camera = camera;

    root->SetActive(true);
    return root;
}

template <class Kind>
void RegisterCamera(Engine::World& world, VRCameraType type, CameraSettings settings) {
    world.resources.RegisterTemplate(CameraTemplatePath(type), [type, settings](Engine::World& w) {
        return BuildCamera<Kind>(w, type, settings);
    });
}

Engine::SceneObject* BuildBlocker(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("CameraBlocker");
    root->SetActive(false);

    // Black, over everything else that is drawn.
    Engine::SceneObject* overlay = world.CreateObject(std::string(CameraTemplates::OVERLAY_NAME), root);
    auto* canvas = overlay->AddComponent<Engine::UI::Canvas>();
    canvas->renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 32767;
    auto* group = overlay->AddComponent<Engine::UI::CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* image = overlay->AddComponent<Engine::UI::Image>();
    image->color = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    image->raycastTarget = false;

    auto* blocker = root->AddComponent<CameraBlocker>();
    blocker->cameraBlockMask = Layers::GenerateLayerMask({Layers::CameraBlock});
    blocker->blockReleaseLeewaySecs = 0.5f;
    blocker->overlayCanvasGroup = group;

    root->SetActive(true);
    return root;
}

} // namespace

void CameraTemplates::Register(Engine::World& world) {
    RegisterCamera<VRCamera>(world, VRCameraType::GenericHMD, {0.0f, 60, true});
    RegisterCamera<SteamVRCamera>(world, VRCameraType::SteamVROpenVR, {0.0f, 90, true});
    RegisterCamera<SteamVRCamera>(world, VRCameraType::SteamVRNative, {0.0f, 90, true});
    RegisterCamera<PlayStationVRCamera>(world, VRCameraType::PlayStationVR, {0.0f, 60, true});
    RegisterCamera<FoveVRCamera>(world, VRCameraType::Fove, {0.0f, 70, true});
    RegisterCamera<DaydreamCamera>(world, VRCameraType::Daydream, {SEATED_EYE_HEIGHT, 60, true});
    // No headset: nothing tracks the head, so it stays where the rig puts it.
    RegisterCamera<NoHMDCamera>(world, VRCameraType::NoHMD, {SEATED_EYE_HEIGHT, 60, false});
    world.resources.RegisterTemplate(std::string(BLOCKER_TEMPLATE_PATH), BuildBlocker);
}

} // namespace ZUNT::VR
