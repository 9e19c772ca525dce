#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace ZUNT::VR {

/// The component on the root of the camera object that the camera rig
/// creates: the headset kind's settings and the calibration steps. The
/// rendering camera is a child whose local pose the head tracking sets;
/// calibration moves this object inside the rig root so that the tracked head
/// ends up straight above the root at the wanted eye height.
///
/// Template data is set while the object is still inactive, so that OnCreate
/// sees it.
class VRCamera : public Engine::Component {
public:
    /// The VR render scale set before the camera's first frame.
    float defaultRenderScale = 1.0f;
    /// The wanted eye height above the rig root; approximately 0 turns the eye-level adjustment off.
    float defaultEyeLevelOffset = 0.0f;
    /// The current local height of this object; the input rig takes it over.
    float calibratedEyeLevelOffset = 0.0f;
    /// The current local x and z of this object (y always 0); the input rig takes it over.
    Engine::Vector3 calibratedHorizontalOffset{0.0f};
    /// Calibration never moves this object and both offsets read zero.
    bool dontApplyOffsets = false;
    /// The rendering camera.
    Engine::Ref<Engine::Camera> camera;
    /// The frame rate the rig sets for the application.
    int targetFrameRate = 60;

    /// The resolution factor of the eye images; global to the headset, not per camera.
    virtual void SetRenderScale(float renderScale);
    virtual void SetCullingMask(int mask);
    /// 0 without a rendering camera.
    virtual int GetCullingMask() const;
    virtual void SetNearClipDistance(float distance);
    virtual void SetFarClipDistance(float distance);
    /// 0 without a rendering camera.
    virtual float GetNearClipDistance() const;
    virtual float GetFarClipDistance() const;

    /// Moves this object so that the tracked head stands straight above the rig root.
    virtual void CalibrateHorizontalPosition();
    /// Works out the local height that puts the head at the wanted eye height, from the head height now.
    virtual void UpdateTargetEyeLevelOffset();
    /// Puts this object at the calibrated local height (x and z kept).
    virtual void ApplyEyeLevelOffset();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    /// The tracked head inside this object: the rendering camera's local position (zero without one).
    Engine::Vector3 HeadLocalPosition() const;
};

// The headset kinds: which one sits on which template is template data.
class DaydreamCamera : public VRCamera {};
class FoveVRCamera : public VRCamera {};
class PlayStationVRCamera : public VRCamera {};
class SteamVRCamera : public VRCamera {};
class NoHMDCamera : public VRCamera {};

} // namespace ZUNT::VR
