#pragma once

#include <string>
#include <vector>

#include "framework/interaction/input/InputBindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/vr/Keyboard.h"

namespace ZUNT::VR {

enum class MotionControllerInputCode;

/// A scene component declaring named custom button bindings; it hands them to
/// the input hub as soon as the hub is initialised, and they last one scene.
class CustomInputBindings : public Engine::Component {
public:
    struct Button {
        struct MotionControllerInputCodeSpec {
            enum class Hand { Both = 0, Left = 1, Right = 2 };
            Hand hand = Hand::Both;
            MotionControllerInputCode code{};
        };
        std::string name;
        std::vector<MotionControllerInputCodeSpec> motionControllerInputCodes;
        std::vector<Platform::KeyCode> keyboardCodes;
    };

    std::vector<Button> buttons;

    virtual void CreateButtonBindings(InputBindings::ButtonBindingMap& customButtonBindings);
    virtual void CreateAxisBindings(InputBindings::AxisBindingMap& customAxisBindings);

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine RegisterWhenReady();
};

} // namespace ZUNT::VR
