/*
 * Turns hand touches, laser hits, directional input and confirm buttons into selection, move, drag
 * and submit events. Process acts only while the UI manager and its active group are both
 * interactable, then follows the current input mode. In motion mode each hand gets a candidate,
 * one candidate becomes the selection, and the button states decide when it is pressed or
 * submitted; with hybrid input on, frames without a hit go to directional navigation. These steps
 * share pointerEventData: the hit search fills in its raycast and controller, and the events sent
 * afterwards carry them. The selection itself is held by the event system.
 */
#include "framework/interaction/ui/VRInputModule.h"

#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "framework/interaction/ui/UICanvasSelector.h"
#include "framework/interaction/ui/UIGroup.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Selectable.h"

namespace ZUNT::VR {

using Engine::SceneObject;
using Engine::UI::ExecuteEvents;
using Engine::UI::MoveDirection;
using ButtonState = UIMotionControllerButtonState::State;

namespace {

MotionController* Controller(HandType hand) {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    MotionControllerContainer* container = input ? input->MotionControl() : nullptr;
    if (!container) return nullptr;
    return hand == HandType::Left ? container->left.Get() : container->right.Get();
}

/// The active 3D control a point or hover box leads to.
SceneObject* Active3DControlOf(SceneObject& colliderObject) {
    // An object without the collider component, or one leading to an inactive control, counts as
    // no target.
    const UI3DSelectableCollider* c = colliderObject.GetComponent<UI3DSelectableCollider>();
    UI3DSelectable* target = c ? c->TargetSelectable() : nullptr;
    return target && target->IsActive() ? target->GetSceneObject() : nullptr;
}

/// The 3D control's setting, else the canvas control's, else on the press.
bool SubmitsOnRelease(SceneObject& selected) {
    if (const UI3DSelectable* s3d = selected.GetComponent<UI3DSelectable>())
        return s3d->motionControllerSubmitOn == UIMotionControllerSubmitControl::Release;
    // Not every selectable implements the canvas interface, so the first one that does decides.
    for (const Engine::UI::Selectable* s : selected.GetComponents<Engine::UI::Selectable>())
        if (const auto* canvasControl = dynamic_cast<const IUICanvasSelectable*>(s))
            return canvasControl->MotionControllerSubmitOn() == UIMotionControllerSubmitControl::Release;
    return false;
}

InputBindings* Bindings() {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->inputBindings.get() : nullptr;
}

// Without a hub this gives SwitchBuffer, a mode in which Process does nothing.
InputMode CurrentInputMode() {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->GetInputMode() : InputMode::SwitchBuffer;
}

/// The scene's UI manager without making one.
UIManager* SceneUIManager() {
    // The world search also finds a manager that is in the scene but is not yet registered as the
    // instance.
    if (UIManager::HasInstance()) return UIManager::Instance();
    Engine::World* world = Engine::World::Current();
    return world ? world->FindObjectOfType<UIManager>() : nullptr;
}

bool Holding(const std::shared_ptr<ButtonBinding>& b) { return b && b->Holding(); }
bool Pressed(const std::shared_ptr<ButtonBinding>& b) { return b && b->Pressed(); }

} // namespace

// --- UIMotionControllerButtonState -----------------------------------------------------

void UIMotionControllerButtonState::UpdateMotionControllerState(bool isOver, bool pressed, bool holding,
                                                                bool released) {
    // Released lasts for a single update, so one release gives one submit. A button that is
    // neither pressed, held nor released falls back to None as well. A full click runs None,
    // Pressed, Holding, Released, None.
    if (!isOver || state == State::Released || !(pressed || holding || released)) {
        state = State::None;
        return;
    }
    switch (state) {
    // A button already held down when the control is reached gives Hovering, and Hovering leaves
    // for Pressed only on a new press. Holding confirm while sweeping across controls therefore
    // triggers none of them.
    case State::None: state = pressed ? State::Pressed : State::Hovering; break;
    case State::Hovering:
        if (pressed) state = State::Pressed;
        break;
    case State::Pressed:
        // A release straight after the press, with no holding update between, still reaches
        // Released, so a quick click is not lost.
        if (holding) state = State::Holding;
        else if (released) state = State::Released;
        break;
    case State::Holding:
        if (released) state = State::Released;
        break;
    case State::Released: break;
    }
}

// --- VRInputModule ----------------------------------------------------------------------

void VRInputModule::OnCreate() {
    BaseInputModule::OnCreate();
    for (UIMotionControllerButtonState& state : buttonStates) state.Reset();
    // One object serves all pointer events; Process returns early until it exists.
    pointerEventData = std::make_unique<MotionControllerPointerEventData>(GetEventSystem());
}

SceneObject* VRInputModule::CurrentSelection() const {
    const Engine::UI::EventSystem* es = GetEventSystem();
    return es ? es->CurrentSelectedGameObject() : nullptr;
}

bool VRInputModule::HasSelectedObject() const { return CurrentSelection() != nullptr; }

// The UI manager is told about a new selection but not about a cleared one. Both the event system
// and the UI manager may be missing.
void VRInputModule::SetSelectedSceneObject(SceneObject* selectedObject) {
    Engine::UI::EventSystem* es = GetEventSystem();
    if (!es) return;
    es->SetSelectedGameObject(selectedObject, GetBaseEventData());
    if (selectedObject)
        if (UIManager* ui = SceneUIManager()) ui->SetLastSelectedObject(selectedObject);
}

void VRInputModule::DeselectCurrentObject() {
    if (HasSelectedObject()) SetSelectedSceneObject(nullptr);
}

// Afterwards ProcessNavigationEvent reads fresh presses again, so a direction that is still held
// has to be let go and pressed anew before it moves the selection.
void VRInputModule::ResetNavigationRepeat() {
    navigationRepeatSecs = 0.0f;
    hasNavigationRepeatInput = false;
    isNavigationRepeating = false;
    navigationRepeatDirection = MoveDirection::None;
}

// The remembered hand itself is left alone, because it is read only while the flag is set.
void VRInputModule::ResetMotionControllerButtonStates() {
    for (UIMotionControllerButtonState& state : buttonStates) state.Reset();
    hasSimultaneousActiveButtonHand = false;
}

// Returning early leaves the selection and the button states as they were.
void VRInputModule::Process() {
    if (!pointerEventData) return;
    UIManager* ui = SceneUIManager();
    if (!ui || !ui->Interactable()) return;
    UIGroup* group = ui->ActiveGroup();
    if (!group || !group->Interactable()) return;
    switch (CurrentInputMode()) {
    case InputMode::MotionController: ProcessMotionControllerEvents(); break;
    case InputMode::Gamepad: ProcessGamepadEvents(); break;
    case InputMode::SwitchBuffer: break;
    }
}

SceneObject* VRInputModule::GetHoveringOverObject(MotionController* controller) {
    if (!controller) return nullptr;
    SceneObject* o = controller->ClosestHandOverlap(
        Layers::GenerateLayerMask({Layers::UICanvasHoverableObject, Layers::UI3DHoverableObject}));
    if (!o) return nullptr;
    if (o->Layer() == Layers::UI3DHoverableObject) return Active3DControlOf(*o);
    if (o->Layer() == Layers::UICanvasHoverableObject) {
        const UICanvasSelectableCollider* c = o->GetComponent<UICanvasSelectableCollider>();
        Engine::UI::Selectable* target = c ? c->TargetSelectable() : nullptr;
        if (!target || !target->IsActiveAndEnabled()) return nullptr;
        // A touch has no ray hit, so the position of the hand's collider stands in as the world
        // position of the event.
        Engine::UI::RaycastResult at;
        at.worldPosition = controller->HandColliderPosition();
        pointerEventData->pointerCurrentRaycast = at;
        return target->GetSceneObject();
    }
    return nullptr;
}

// Works in two stages for canvases: a physical ray finds the canvas's selector, then the canvas's
// own raycaster finds the graphic under the same ray. A 3D control needs only the physical hit.
SceneObject* VRInputModule::GetPointerHitObject(MotionController* controller) {
    if (!controller) return nullptr;
    Engine::RaycastHit hit;
    if (!controller->RaycastForward(
            Layers::GenerateLayerMask({Layers::UICanvasSelector, Layers::UI3DPointableObject}), hit, 100.0f))
        return nullptr;
    // Set as soon as the ray meets either layer, even if no usable control comes out of it, so
    // RaycastHitAnything can be true while the result is null.
    raycastHitAnything = true;
    SceneObject* o = hit.GetSceneObject();
    SceneObject* result = nullptr;
    if (o && o->Layer() == Layers::UICanvasSelector) {
        const UICanvasSelector* selector = o->GetComponent<UICanvasSelector>();
        Engine::UI::Canvas* canvas = selector ? selector->TargetCanvas() : nullptr;
        UICanvasPhysicalRaycaster* raycaster =
            canvas ? canvas->GetSceneObject()->GetComponent<UICanvasPhysicalRaycaster>() : nullptr;
        if (raycaster) {
            raycaster->Raycast(controller->ForwardRay(), raycastResultCache);
            const Engine::UI::RaycastResult first = FindFirstRaycast(raycastResultCache);
            SceneObject* graphicObject = first.GameObject();
            // Any canvas selectable takes the laser: buttons and toggles, and the slider as well.
            Engine::UI::Selectable* control =
                graphicObject ? graphicObject->GetComponent<Engine::UI::Selectable>() : nullptr;
            // The selectable has to sit on the object that was hit, and a disabled one gives no
            // target. The event's raycast is written only for an accepted control.
            if (control && control->IsActiveAndEnabled()) {
                pointerEventData->pointerCurrentRaycast = first;
                result = graphicObject;
            }
        }
    } else if (o && o->Layer() == Layers::UI3DPointableObject) {
        result = Active3DControlOf(*o);
    }
    // The list is reused between calls, so it is emptied here on every path that got past the
    // physical ray.
    raycastResultCache.clear();
    return result;
}

// Negative when a is nearer to the camera. Without a camera all pairs compare as equal.
int VRInputModule::CompareDistanceFromCamera(SceneObject* a, SceneObject* b) {
    CameraManager* camera = CameraManager::Instance();
    if (!camera) return 0;
    const float da = camera->GetDistanceFromCamera(a->GetTransform().Position());
    const float db = camera->GetDistanceFromCamera(b->GetTransform().Position());
    if (da > db) return 1;
    if (da < db) return -1;
    return 0;
}

void VRInputModule::SetActiveLook(const std::optional<HandType>& acting) {
    for (HandType hand : HANDS) {
        MotionController* c = Controller(hand);
        if (!c) continue;
        // An empty optional equals no hand, so with no acting hand both pointers are made
        // inactive.
        if (acting == hand) c->SetPointerAsActive();
        else c->SetPointerAsInactive();
    }
}

// Picks the one object the controllers select this frame, or null. The order matters: candidates
// are gathered first, compared with those of the previous frame, and only then stored.
SceneObject* VRInputModule::GetMotionControllerHitObject() {
    UIManager* ui = SceneUIManager();
    UIGroup* group = ui ? ui->ActiveGroup() : nullptr;
    std::array<MotionController*, HAND_COUNT> controllers{};
    for (HandType hand : HANDS) controllers[Index(hand)] = Controller(hand);

    // Each hand's candidate: the group's own choice, else what the hand touches, else what its laser points at.
    std::array<SceneObject*, HAND_COUNT> candidates{};
    for (HandType hand : HANDS) {
        MotionController* c = controllers[Index(hand)];
        candidates[Index(hand)] = group && c ? group->GetCustomMotionControllerSelectedObject(c) : nullptr;
    }
    // Cleared every frame and set again only by the laser test below; a touch does not count as a
    // raycast hit.
    raycastHitAnything = false;
    std::array<SceneObject*, HAND_COUNT> hovered{};
    for (HandType hand : HANDS) hovered[Index(hand)] = GetHoveringOverObject(controllers[Index(hand)]);
    // Only the laser of the hand that confirmed last points.
    const HandType pointingHand = ui ? ui->lastUsedHandType : HandType::Right;
    SceneObject* pointed = GetPointerHitObject(controllers[Index(pointingHand)]);
    for (HandType hand : HANDS) {
        SceneObject*& candidate = candidates[Index(hand)];
        if (!candidate) candidate = hovered[Index(hand)];
        // The other hand has no laser here but can still select by touch or through the group's
        // own choice.
        if (!candidate && hand == pointingHand) candidate = pointed;
    }

    SceneObject* const L = candidates[Index(HandType::Left)];
    SceneObject* const R = candidates[Index(HandType::Right)];
    // New means different from what this same hand offered in the previous frame, not different
    // from the current selection.
    const bool leftIsNew = L && L != SelectedObject(HandType::Left);
    const bool rightIsNew = R && R != SelectedObject(HandType::Right);
    SceneObject* current = CurrentSelection();
    SceneObject* choice = nullptr;
    // If the left hand rests on A and the right hand newly reaches B, B is chosen. In the next
    // frame B is current and A is not new for the left hand, so B stays and the selection does not
    // jump back. If neither hand is on the selection and neither has reached something new, the
    // choice is null.
    if (current) {
        // The selection stays while a hand keeps its candidate and moves to a hand that newly reaches another.
        if (L != current && R != current) choice = leftIsNew ? L : (rightIsNew ? R : nullptr);
        else if (L == current) choice = rightIsNew ? R : L;
        else choice = leftIsNew ? L : R;
    } else if (L && R) {
        // With nothing selected the object nearer to the camera wins; on a tie the right hand's is
        // taken.
        choice = CompareDistanceFromCamera(L, R) < 0 ? L : R;
    } else {
        choice = L ? L : R;
    }

    // Must follow the tests for new candidates, which need the previous frame's values. ActingHand
    // reads the updated ones later in the same frame.
    for (HandType hand : HANDS) selectedObjects[Index(hand)] = candidates[Index(hand)];

    // When both hands offer the chosen object the left one is named here; ActingHand may replace
    // it once a button is used.
    std::optional<HandType> acting;
    if (choice && choice == L) acting = HandType::Left;
    else if (choice && choice == R) acting = HandType::Right;
    if (acting) pointerEventData->controller = controllers[Index(*acting)];
    SetActiveLook(acting);
    return choice;
}

// Clearing the button states keeps a press begun on the former control from being submitted on the
// new one: the held button now reads as Hovering. This path goes straight to the event system, so
// the UI manager is not told of the selection.
void VRInputModule::SelectWithPointer(SceneObject* hit) {
    ResetMotionControllerButtonStates();
    if (Engine::UI::EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(hit, *pointerEventData);
}

void VRInputModule::ProcessMotionControllerEvents() {
    // Cleared first so that a frame without a choice does not carry the controller of an earlier
    // one.
    pointerEventData->controller = nullptr;
    SceneObject* hit = GetMotionControllerHitObject();

    if (!allowMotionControllerHybridInput) {
        // Without hybrid input the selection follows the hit exactly, so pointing at nothing
        // clears it.
        if (hit != CurrentSelection()) SelectWithPointer(hit);
        if (!HasSelectedObject()) {
            ResetMotionControllerButtonStates();
            return;
        }
        ButtonStep();
        return;
    }

    UIManager* ui = SceneUIManager();
    if (!hit) {
        ResetMotionControllerButtonStates();
        // Runs before the selection is cleared, so a direction pressed as the laser leaves a
        // control moves on from that control.
        if (ProcessNavigationEvent()) {
            // The manager is told only when the mode really changes, not on every navigation step.
            if (motionControllerHybridMode != MotionControllerHybrid::Navigation) {
                motionControllerHybridMode = MotionControllerHybrid::Navigation;
                if (ui) ui->OnMotionControllerHybridInputModeSwitched(static_cast<int>(MotionControllerHybrid::Navigation));
            }
        } else if (motionControllerHybridMode == MotionControllerHybrid::Motion) {
            // In Motion mode the selection goes when the pointer leaves. In Navigation mode it is
            // kept, since no pointer is expected to hold it.
            SetSelectedSceneObject(nullptr);
        }
    } else {
        if (hit != CurrentSelection()) SelectWithPointer(hit);
        if (motionControllerHybridMode != MotionControllerHybrid::Motion) {
            motionControllerHybridMode = MotionControllerHybrid::Motion;
            if (ui) ui->OnMotionControllerHybridInputModeSwitched(static_cast<int>(MotionControllerHybrid::Motion));
        }
    }
    if (!HasSelectedObject()) return;
    // Navigation uses the common confirm button directly; the button states of the two hands play
    // no part and were reset above.
    if (motionControllerHybridMode == MotionControllerHybrid::Navigation) {
        const InputBindings* bindings = Bindings();
        if (bindings && bindings->confirmButton.Pressed()) Submit();
        return;
    }
    ButtonStep();
}

// Decides whose button counts and puts that hand's controller into the shared event data. Call it
// after the button states have been updated for the frame.
HandType VRInputModule::ActingHand(SceneObject* selected) {
    const auto acts = [](ButtonState s) {
        return s == ButtonState::Pressed || s == ButtonState::Holding || s == ButtonState::Released;
    };
    // When the hands offer different objects, the hand whose object is selected acts, and any
    // earlier claim by one hand is dropped.
    if (SelectedObject(HandType::Left) != SelectedObject(HandType::Right)) {
        for (HandType hand : HANDS) {
            if (selected == SelectedObject(hand)) {
                pointerEventData->controller = Controller(hand);
                hasSimultaneousActiveButtonHand = false;
                return hand;
            }
        }
        return HandType::Left; // the controller stays as the hit choice named it
    }
    // Both hands offer the selection: the first hand whose button took effect acts until it lets go.
    if (hasSimultaneousActiveButtonHand) {
        const HandType hand = simultaneousActiveButtonHand;
        pointerEventData->controller = Controller(hand);
        const ButtonState s = ButtonStateOf(hand).ButtonState();
        // The claim ends once the button is back at None or Hovering, but this hand is still
        // returned for the current frame. While the left hand holds its press, a press of the
        // right one has no effect on the same control.
        if (s == ButtonState::None || s == ButtonState::Hovering) hasSimultaneousActiveButtonHand = false;
        return hand;
    }
    for (HandType hand : HANDS) {
        if (acts(ButtonStateOf(hand).ButtonState())) {
            hasSimultaneousActiveButtonHand = true;
            simultaneousActiveButtonHand = hand;
            pointerEventData->controller = Controller(hand);
            return hand;
        }
    }
    // Neither button is in use, so the left state is None or Hovering and ButtonStep sends
    // nothing.
    return HandType::Left;
}

// Advances the button states of both hands, then turns the acting hand's state into events for the
// selection.
void VRInputModule::ButtonStep() {
    SceneObject* selected = CurrentSelection();
    if (!selected) return;

    const bool submitOnRelease = SubmitsOnRelease(*selected);

    const InputBindings* bindings = Bindings();
    for (HandType hand : HANDS) {
        const ButtonBinding* confirm =
            bindings ? (hand == HandType::Left ? &bindings->leftConfirmButton : &bindings->rightConfirmButton) : nullptr;
        // The first argument is true because a selection exists at this point; losing or changing
        // the target is handled by the resets in the callers. Missing bindings count as a button
        // that is up.
        buttonStates[Index(hand)].UpdateMotionControllerState(true, confirm && confirm->Pressed(),
                                                              confirm && confirm->Holding(),
                                                              confirm && confirm->Released());
    }

    const ButtonState s = ButtonStateOf(ActingHand(selected)).ButtonState();
    if (ExecuteEvents::CanHandleEvent<ExecuteEvents::Drag>(selected)) {
        // A control that is dragged (a slider) is grabbed on the press and follows the laser while it is held.
        if (s == ButtonState::Pressed) {
            ExecuteEvents::Execute<ExecuteEvents::InitializePotentialDrag>(selected, *pointerEventData);
            // The press is sent before any submit, so a control that submits on press has already
            // handled the pointer going down.
            ExecuteEvents::Execute<ExecuteEvents::PointerDown>(selected, *pointerEventData);
            if (!submitOnRelease) Submit();
        } else if (s == ButtonState::Holding) {
            ExecuteEvents::Execute<ExecuteEvents::Drag>(selected, *pointerEventData);
        } else if (s == ButtonState::Released && submitOnRelease) {
            Submit();
        }
        return;
    }
    // A control that submits on press gets the submit alone, with no pointer-down or drag event.
    if (!submitOnRelease) {
        if (s == ButtonState::Pressed) Submit();
        return;
    }
    // A control that submits on release sees the whole sequence: pointer down, drag while held,
    // then submit.
    if (s == ButtonState::Pressed) ExecuteEvents::Execute<ExecuteEvents::PointerDown>(selected, *pointerEventData);
    else if (s == ButtonState::Holding) ExecuteEvents::Execute<ExecuteEvents::Drag>(selected, *pointerEventData);
    else if (s == ButtonState::Released) Submit();
}

// Sends the shared pointer data, so the handler can tell which controller submitted. The repeat is
// reset because the submit may change what is shown, and a held direction should not carry on
// there.
void VRInputModule::Submit() {
    ExecuteEvents::Execute<ExecuteEvents::Submit>(CurrentSelection(), *pointerEventData);
    ResetNavigationRepeat();
}

// Returns true in a frame that sends a move or picks the default selection. The first press acts
// at once. With a hold time of 0.5 s and an interval of 0.1 s, repeating is armed at about 0.5 s
// without a move, and the repeats follow at about 0.6 s, 0.7 s and so on.
bool VRInputModule::ProcessNavigationEvent() {
    UIManager* ui = SceneUIManager();
    UIGroup* group = ui ? ui->ActiveGroup() : nullptr;
    const bool allowRepeat = group && group->AllowNavigationRepeat();
    const InputBindings* bindings = Bindings();
    if (!bindings) return false;
    const AxisBinding& axis = bindings->directionalAxis;

    float x = 0.0f;
    float y = 0.0f;
    if (hasNavigationRepeatInput) {
        // While a repeat is tracked only its stored direction is read, so other directions have no
        // effect until it is let go.
        switch (navigationRepeatDirection) {
        case MoveDirection::Left: if (Holding(axis.Left())) x = -1.0f; break;
        case MoveDirection::Up: if (Holding(axis.Up())) y = 1.0f; break;
        case MoveDirection::Right: if (Holding(axis.Right())) x = 1.0f; break;
        case MoveDirection::Down: if (Holding(axis.Down())) y = -1.0f; break;
        case MoveDirection::None: break;
        }
        // The direction was let go. This call sends nothing, and fresh presses are read again from
        // the next one.
        if (x == 0.0f && y == 0.0f) {
            ResetNavigationRepeat();
        } else {
            // Unscaled time keeps the repeat running at the same pace when game time is slowed or
            // paused.
            navigationRepeatSecs += GetWorld().time.unscaledDeltaTime;
            if (isNavigationRepeating) {
                if (navigationRepeatSecs >= navigationRepeatIntervalSecs) navigationRepeatSecs = 0.0f;
                else x = y = 0.0f;
            } else {
                if (navigationRepeatSecs >= navigationRepeatHoldDurationSecs) {
                    isNavigationRepeating = true;
                    navigationRepeatSecs = 0.0f;
                }
                // Zeroed while waiting, so the held direction sends nothing in this frame.
                x = y = 0.0f;
            }
        }
    } else {
        // If opposite directions go down in the same frame, right wins over left and down over up.
        x = Pressed(axis.Right()) ? 1.0f : (Pressed(axis.Left()) ? -1.0f : 0.0f);
        y = Pressed(axis.Down()) ? -1.0f : (Pressed(axis.Up()) ? 1.0f : 0.0f);
        if (allowRepeat && (x != 0.0f || y != 0.0f)) {
            navigationRepeatSecs = 0.0f;
            isNavigationRepeating = false;
            hasNavigationRepeatInput = true;
            // A diagonal press is stored as a single direction, so its repeats run along one axis.
            navigationRepeatDirection = Engine::UI::AxisEventData::DetermineMoveDirection(x, y, 0.5f);
        }
    }

    if (Engine::Math::Approximately(x, 0.0f) && Engine::Math::Approximately(y, 0.0f)) return false;

    // In motion mode with nothing selected there is nothing to move from, so the first press
    // selects the default object instead.
    if (CurrentInputMode() != InputMode::MotionController || HasSelectedObject()) {
        Engine::UI::AxisEventData& move = GetAxisEventData(x, y, 0.5f);
        ExecuteEvents::Execute<ExecuteEvents::Move>(CurrentSelection(), move);
        // The move's handlers leave the new target in the event. Selecting it through
        // SetSelectedSceneObject also lets the UI manager remember it.
        if (SceneObject* selected = move.SelectedObject()) SetSelectedSceneObject(selected);
    } else {
        SetSelectedSceneObject(ui ? ui->DefaultSelectedObject() : nullptr);
    }
    return true;
}

// Navigation comes first, so a confirm in the same frame submits the control that was just moved
// to.
void VRInputModule::ProcessGamepadEvents() {
    ProcessNavigationEvent();
    const InputBindings* bindings = Bindings();
    if (HasSelectedObject() && bindings && bindings->confirmButton.Pressed()) {
        // Plain event data is sent in place of the pointer data, so no controller is named. The
        // repeat is therefore reset here instead of through Submit().
        ExecuteEvents::Execute<ExecuteEvents::Submit>(CurrentSelection(), GetBaseEventData());
        ResetNavigationRepeat();
    }
}

} // namespace ZUNT::VR
