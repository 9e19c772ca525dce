#pragma once

#include "framework/interaction/controller/MotionController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// The button bits of the platform's move controller.
enum class PlayStationMoveButtonMask {
    Trigger = 2,
    Move = 4,
    Start = 8,
    Triangle = 16,
    Circle = 32,
    Cross = 64,
    Square = 128,
};

/// Placeholders for a platform this game does not ship on: no input is delivered.
class PlayStationMoveButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool InputDown() override { return false; }
    bool Input() override { return false; }
    bool InputUp() override { return false; }
};

class PlayStationMoveTrigger : public PlayStationMoveButton {
public:
    using PlayStationMoveButton::PlayStationMoveButton;
};

class PlayStationMoveController : public MotionController {
public:
    bool IsControllerReady() override { return false; }
    void UpdateInput() override {}
    void OnAwake() override {}
};

class PlayStationMoveManager : public Engine::Component {
public:
    Engine::Ref<PlayStationMoveController> left;
    Engine::Ref<PlayStationMoveController> right;
};

} // namespace ZUNT::VR
