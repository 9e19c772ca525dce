#pragma once

#include <array>
#include <memory>
#include <optional>

#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/BaseInputModule.h"

namespace ZUNT::VR {

class MotionController;

/// One hand's confirm button as seen from the current selection: a press
/// counts only when it begins while the control is already selected.
class UIMotionControllerButtonState {
public:
    enum class State { None = 0, Hovering = 1, Pressed = 2, Holding = 3, Released = 4 };

    State state = State::None;

    State ButtonState() const { return state; }
    void Reset() { state = State::None; }
    void UpdateMotionControllerState(bool isOver, bool pressed, bool holding, bool released);
};

/// The scene's only source of UI events. Once a frame it turns the two
/// controllers' lasers and hand touches, their confirm buttons and the
/// touchpad's directional clicks into selection, pointer-down, drag, submit
/// and move events on the controls of the active UI group; in the gamepad
/// mode it navigates and submits with the gamepad's bindings instead.
class VRInputModule : public Engine::UI::BaseInputModule {
public:
    enum class MotionControllerHybrid { Motion = 0, Navigation = 1 };

    // --- scene data -------------------------------------------------------------
    bool allowMotionControllerHybridInput = false;
    float navigationRepeatHoldDurationSecs = 1.0f;
    float navigationRepeatIntervalSecs = 0.25f;

    // --- state ----------------------------------------------------------------------
    static constexpr size_t HAND_COUNT = 2;
    /// Each hand's candidate object of the last pass, indexed by HandType.
    std::array<Engine::Ref<Engine::SceneObject>, HAND_COUNT> selectedObjects;
    /// Each hand's confirm-button state relative to the selection, indexed by HandType.
    std::array<UIMotionControllerButtonState, HAND_COUNT> buttonStates;
    bool hasSimultaneousActiveButtonHand = false;
    HandType simultaneousActiveButtonHand{};
    std::unique_ptr<MotionControllerPointerEventData> pointerEventData;
    MotionControllerHybrid motionControllerHybridMode = MotionControllerHybrid::Motion;
    float navigationRepeatSecs = 0.0f;
    bool isNavigationRepeating = false;
    bool hasNavigationRepeatInput = false;
    Engine::UI::MoveDirection navigationRepeatDirection = Engine::UI::MoveDirection::None;
    bool raycastHitAnything = false;

    void Process() override;

    bool HasSelectedObject() const;
    void SetSelectedSceneObject(Engine::SceneObject* selectedObject);
    void DeselectCurrentObject();
    MotionControllerHybrid MotionControllerHybridMode() const { return motionControllerHybridMode; }
    bool RaycastHitAnything() const { return raycastHitAnything; }
    void ResetNavigationRepeat();
    void ResetMotionControllerButtonStates();
    Engine::SceneObject* SelectedObject(HandType hand) const { return selectedObjects[Index(hand)].Get(); }
    const UIMotionControllerButtonState& ButtonStateOf(HandType hand) const { return buttonStates[Index(hand)]; }

protected:
    void OnCreate() override;

private:
    static constexpr std::array<HandType, HAND_COUNT> HANDS{HandType::Left, HandType::Right};
    static size_t Index(HandType hand) { return hand == HandType::Left ? 0 : 1; }

    void ProcessMotionControllerEvents();
    void ProcessGamepadEvents();
    Engine::SceneObject* GetMotionControllerHitObject();
    Engine::SceneObject* GetHoveringOverObject(MotionController* controller);
    Engine::SceneObject* GetPointerHitObject(MotionController* controller);
    static int CompareDistanceFromCamera(Engine::SceneObject* a, Engine::SceneObject* b);
    bool ProcessNavigationEvent();

    Engine::SceneObject* CurrentSelection() const;
    /// Selection by pointing or touching: carries the controller's event record and is not remembered by the group.
    void SelectWithPointer(Engine::SceneObject* hit);
    void ButtonStep();
    /// The hand whose button state acts on the selection this frame (names its controller in the event record).
    HandType ActingHand(Engine::SceneObject* selected);
    void Submit();
    /// The focused look on the acting hand's pointer only (none: both off).
    void SetActiveLook(const std::optional<HandType>& acting);
};

} // namespace ZUNT::VR
