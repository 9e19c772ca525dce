#pragma once

#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// The fishing scene's locomotion input: a release of the confirm button
/// teleports to the selection, or, with turning on, a release with the thumb
/// on the left or right part of the touchpad snap-turns that way. The game
/// reaches the scene's MobileControllerMovement only through this component.
class FishingTeleporter : public Engine::Component {
public:
    /// Touch x below this turns left; above RIGHT_TURN_TOUCH_X turns right.
    static constexpr float LEFT_TURN_TOUCH_X = 0.3f;
    static constexpr float RIGHT_TURN_TOUCH_X = 0.7f;

    /// A press has been seen while turning was on: without it, the release of
    /// a press begun before turning came on would read as a turn.
    bool firstPressHack = false;

    /// Teleport and turn on, and releases are read.
    void Enable();
    /// Everything off, the selection and criteria dropped.
    void Disable();
    /// Teleport only; whether releases are read does not change.
    void EnableTeleport();
    /// Turn only; whether releases are read does not change.
    void DisableTeleport();
    void SetCallbacks(MobileControllerMovement::SuccessCallback onTeleportFinishedSuccess,
                      MobileControllerMovement::Callback onTeleportFinishedFailure,
                      MobileControllerMovement::Callback onRotationFinished);
    void AddTeleportPositionValidCriteria(MobileTeleportSelector::AdditionalPositionValidCriteria criteria);
    /// The selected floor point raised by the camera's calibrated eye level.
    Engine::Vector3 GetTeleportPosition() const;
    bool IsTeleportPositionValid() const;

protected:
    void Tick() override;
};

} // namespace ZUNT::VR
