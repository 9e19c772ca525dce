#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace ZUNT::VR {

class MotionController;

/// A pointer event record that also names the controller whose ray or hand
/// caused the event, so controls can vibrate or tilt the right controller.
class MotionControllerPointerEventData : public Engine::UI::PointerEventData {
public:
    using Engine::UI::PointerEventData::PointerEventData;

    /// The acting controller, or none.
    Engine::Ref<MotionController> controller;

    MotionController* Controller() const { return controller.Get(); }
};

} // namespace ZUNT::VR
