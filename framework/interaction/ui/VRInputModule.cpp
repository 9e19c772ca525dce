#include "framework/interaction/ui/VRInputModule.h"

#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "framework/interaction/input/InputManager.h"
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

// The controllers and the controls are reached through the few calls below,
// so the module builds before either side is in the tree; without them no
// controller points or touches and no control is recognised.
#if __has_include("framework/interaction/MotionController.h") && \
    __has_include("framework/interaction/MotionControllerContainer.h")
#define ZUNT_VR_MODULE_CONTROLLERS 1
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#endif
#if __has_include("framework/interaction/UI3DSelectable.h") && \
    __has_include("framework/interaction/UI3DSelectableCollider.h") && \
    __has_include("framework/interaction/IUICanvasSelectable.h")
#define ZUNT_VR_MODULE_CONTROLS 1
#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#endif

namespace ZUNT::VR {

using Engine::SceneObject;
using Engine::UI::ExecuteEvents;
using Engine::UI::MoveDirection;
using ButtonState = UIMotionControllerButtonState::State;

namespace {

#ifdef ZUNT_VR_MODULE_CONTROLLERS
MotionController* Controller(HandType hand) {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    MotionControllerContainer* container = input ? input->MotionControl() : nullptr;
    if (!container) return nullptr;
    return hand == HandType::Left ? container->left.Get() : container->right.Get();
}
SceneObject* ClosestHandOverlap(MotionController& c, int mask) { return c.ClosestHandOverlap(mask); }
bool RaycastForward(MotionController& c, int mask, Engine::RaycastHit& hit, float distance) {
    return c.RaycastForward(mask, hit, distance);
}
Engine::Ray ForwardRay(MotionController& c) { return c.ForwardRay(); }
Engine::Vector3 HandColliderPosition(MotionController& c) { return c.HandColliderPosition(); }
void SetPointerLook(MotionController& c, bool active) {
    if (active) c.SetPointerAsActive();
    else c.SetPointerAsInactive();
}
void AssignController(Engine::Ref<MotionController>& field, MotionController* c) { field = c; }
#else
MotionController* Controller(HandType) { return nullptr; }
SceneObject* ClosestHandOverlap(MotionController&, int) { return nullptr; }
bool RaycastForward(MotionController&, int, Engine::RaycastHit&, float) { return false; }
Engine::Ray ForwardRay(MotionController&) { return {}; }
Engine::Vector3 HandColliderPosition(MotionController&) { return Engine::Vector3(0.0f); }
void SetPointerLook(MotionController&, bool) {}
void AssignController(Engine::Ref<MotionController>& field, MotionController*) { field = nullptr; }
#endif

#ifdef ZUNT_VR_MODULE_CONTROLS
/// The active 3D control a point or hover box leads to.
SceneObject* Active3DControlOf(SceneObject& colliderObject) {
    const UI3DSelectableCollider* c = colliderObject.GetComponent<UI3DSelectableCollider>();
    UI3DSelectable* target = c ? c->TargetSelectable() : nullptr;
    return target && target->IsActive() ? target->GetSceneObject() : nullptr;
}
/// The canvas control on the object: a selectable that takes the canvas settings.
Engine::UI::Selectable* CanvasSelectableOn(SceneObject* object) {
    if (!object) return nullptr;
    for (Engine::UI::Selectable* s : object->GetComponents<Engine::UI::Selectable>())
        if (dynamic_cast<IUICanvasSelectable*>(s)) return s;
    return nullptr;
}
/// The 3D control's setting, else the canvas control's, else on the press.
bool SubmitsOnRelease(SceneObject& selected) {
    if (const UI3DSelectable* s3d = selected.GetComponent<UI3DSelectable>())
        return s3d->motionControllerSubmitOn == UIMotionControllerSubmitControl::Release;
    if (Engine::UI::Selectable* canvasControl = CanvasSelectableOn(&selected))
        return dynamic_cast<IUICanvasSelectable*>(canvasControl)->MotionControllerSubmitOn() ==
               UIMotionControllerSubmitControl::Release;
    return false;
}
#else
SceneObject* Active3DControlOf(SceneObject&) { return nullptr; }
Engine::UI::Selectable* CanvasSelectableOn(SceneObject*) { return nullptr; }
bool SubmitsOnRelease(SceneObject&) { return false; }
#endif

InputBindings* Bindings() {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->inputBindings.get() : nullptr;
}

InputMode CurrentInputMode() {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->GetInputMode() : InputMode::SwitchBuffer;
}

/// The scene's UI manager without making one.
UIManager* SceneUIManager() {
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
    if (!isOver || state == State::Released || !(pressed || holding || released)) {
        state = State::None;
        return;
    }
    switch (state) {
    case State::None: state = pressed ? State::Pressed : State::Hovering; break;
    case State::Hovering:
        if (pressed) state = State::Pressed;
        break;
    case State::Pressed:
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
    leftMotionControllerButtonState = std::make_unique<UIMotionControllerButtonState>();
    rightMotionControllerButtonState = std::make_unique<UIMotionControllerButtonState>();
    pointerEventData = std::make_unique<MotionControllerPointerEventData>(GetEventSystem());
}

SceneObject* VRInputModule::CurrentSelection() const {
    const Engine::UI::EventSystem* es = GetEventSystem();
    return es ? es->CurrentSelectedGameObject() : nullptr;
}

bool VRInputModule::HasSelectedObject() const { return CurrentSelection() != nullptr; }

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

void VRInputModule::ResetNavigationRepeat() {
    navigationRepeatSecs = 0.0f;
    hasNavigationRepeatInput = false;
    isNavigationRepeating = false;
    navigationRepeatDirection = MoveDirection::None;
}

void VRInputModule::ResetMotionControllerButtonStates() {
    if (leftMotionControllerButtonState) leftMotionControllerButtonState->Reset();
    if (rightMotionControllerButtonState) rightMotionControllerButtonState->Reset();
    hasSimultaneousActiveButtonHand = false;
}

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
    SceneObject* o = ClosestHandOverlap(
        *controller, Layers::GenerateLayerMask({Layers::UICanvasHoverableObject, Layers::UI3DHoverableObject}));
    if (!o) return nullptr;
    if (o->Layer() == Layers::UI3DHoverableObject) return Active3DControlOf(*o);
    if (o->Layer() == Layers::UICanvasHoverableObject) {
        const UICanvasSelectableCollider* c = o->GetComponent<UICanvasSelectableCollider>();
        Engine::UI::Selectable* target = c ? c->TargetSelectable() : nullptr;
        if (!target || !target->IsActiveAndEnabled()) return nullptr;
        Engine::UI::RaycastResult at;
        at.worldPosition = HandColliderPosition(*controller);
        pointerEventData->pointerCurrentRaycast = at;
        return target->GetSceneObject();
    }
    return nullptr;
}

SceneObject* VRInputModule::GetPointerHitObject(MotionController* controller) {
    if (!controller) return nullptr;
    Engine::RaycastHit hit;
    if (!RaycastForward(*controller, Layers::GenerateLayerMask({Layers::UICanvasSelector, Layers::UI3DPointableObject}),
                        hit, 100.0f))
        return nullptr;
    raycastHitAnything = true;
    SceneObject* o = hit.GetSceneObject();
    SceneObject* result = nullptr;
    if (o && o->Layer() == Layers::UICanvasSelector) {
        const UICanvasSelector* selector = o->GetComponent<UICanvasSelector>();
        Engine::UI::Canvas* canvas = selector ? selector->TargetCanvas() : nullptr;
        UICanvasPhysicalRaycaster* raycaster =
            canvas ? canvas->GetSceneObject()->GetComponent<UICanvasPhysicalRaycaster>() : nullptr;
        if (raycaster) {
            raycaster->Raycast(ForwardRay(*controller), raycastResultCache);
            const Engine::UI::RaycastResult first = FindFirstRaycast(raycastResultCache);
            SceneObject* graphicObject = first.GameObject();
            Engine::UI::Selectable* control = CanvasSelectableOn(graphicObject);
            if (control && control->IsActiveAndEnabled()) {
                pointerEventData->pointerCurrentRaycast = first;
                result = graphicObject;
            }
        }
    } else if (o && o->Layer() == Layers::UI3DPointableObject) {
        result = Active3DControlOf(*o);
    }
    raycastResultCache.clear();
    return result;
}

int VRInputModule::CompareDistanceFromCamera(SceneObject* a, SceneObject* b) {
    CameraManager* camera = CameraManager::Instance();
    if (!camera) return 0;
    const float da = camera->GetDistanceFromCamera(a->GetTransform().Position());
    const float db = camera->GetDistanceFromCamera(b->GetTransform().Position());
    if (da > db) return 1;
    if (da < db) return -1;
    return 0;
}

void VRInputModule::SetActiveLook(MotionController* active, MotionController* left, MotionController* right) {
    for (MotionController* c : {left, right}) {
        if (!c) continue;
        SetPointerLook(*c, c == active);
    }
}

SceneObject* VRInputModule::GetMotionControllerHitObject() {
    UIManager* ui = SceneUIManager();
    UIGroup* group = ui ? ui->ActiveGroup() : nullptr;
    MotionController* left = Controller(HandType::Left);
    MotionController* right = Controller(HandType::Right);

    SceneObject* leftCustom = group && left ? group->GetCustomMotionControllerSelectedObject(left) : nullptr;
    SceneObject* rightCustom = group && right ? group->GetCustomMotionControllerSelectedObject(right) : nullptr;

    raycastHitAnything = false;
    SceneObject* leftHover = GetHoveringOverObject(left);
    SceneObject* rightHover = GetHoveringOverObject(right);

    // Only the laser of the hand that confirmed last points.
    const HandType lastHand = ui ? ui->lastUsedHandType : HandType::Right;
    SceneObject* leftPoint = lastHand == HandType::Left ? GetPointerHitObject(left) : nullptr;
    SceneObject* rightPoint = lastHand == HandType::Right ? GetPointerHitObject(right) : nullptr;

    SceneObject* L = leftCustom ? leftCustom : (leftHover ? leftHover : leftPoint);
    SceneObject* R = rightCustom ? rightCustom : (rightHover ? rightHover : rightPoint);

    SceneObject* current = CurrentSelection();
    SceneObject* choice = nullptr;
    if (current) {
        const bool lNew = L && L != leftSelectedObject.Get();
        const bool rNew = R && R != rightSelectedObject.Get();
        if (L != current && R != current) choice = lNew ? L : (rNew ? R : nullptr);
        else if (L == current) choice = rNew ? R : L;
        else choice = lNew ? L : R;
    } else if (L && R) {
        choice = CompareDistanceFromCamera(L, R) < 0 ? L : R;
    } else {
        choice = L ? L : R;
    }

    leftSelectedObject = L;
    rightSelectedObject = R;

    if (choice && choice == L) {
        AssignController(pointerEventData->controller, left);
        SetActiveLook(left, left, right);
    } else if (choice && choice == R) {
        AssignController(pointerEventData->controller, right);
        SetActiveLook(right, left, right);
    } else {
        SetActiveLook(nullptr, left, right);
    }
    return choice;
}

void VRInputModule::SelectWithPointer(SceneObject* hit) {
    ResetMotionControllerButtonStates();
    if (Engine::UI::EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(hit, *pointerEventData);
}

void VRInputModule::ProcessMotionControllerEvents() {
    AssignController(pointerEventData->controller, nullptr);
    SceneObject* hit = GetMotionControllerHitObject();

    if (!allowMotionControllerHybridInput) {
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
        if (ProcessNavigationEvent()) {
            if (motionControllerHybridMode != MotionControllerHybrid::Navigation) {
                motionControllerHybridMode = MotionControllerHybrid::Navigation;
                if (ui) ui->OnMotionControllerHybridInputModeSwitched(static_cast<int>(MotionControllerHybrid::Navigation));
            }
        } else if (motionControllerHybridMode == MotionControllerHybrid::Motion) {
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
    if (motionControllerHybridMode == MotionControllerHybrid::Navigation) {
        const InputBindings* bindings = Bindings();
        if (bindings && bindings->confirmButton.Pressed()) Submit();
        return;
    }
    ButtonStep();
}

void VRInputModule::ButtonStep() {
    SceneObject* selected = CurrentSelection();
    if (!selected) return;

    const bool submitOnRelease = SubmitsOnRelease(*selected);

    const InputBindings* bindings = Bindings();
    if (bindings) {
        leftMotionControllerButtonState->UpdateMotionControllerState(true, bindings->leftConfirmButton.Pressed(),
                                                                     bindings->leftConfirmButton.Holding(),
                                                                     bindings->leftConfirmButton.Released());
        rightMotionControllerButtonState->UpdateMotionControllerState(true, bindings->rightConfirmButton.Pressed(),
                                                                      bindings->rightConfirmButton.Holding(),
                                                                      bindings->rightConfirmButton.Released());
    } else {
        leftMotionControllerButtonState->UpdateMotionControllerState(true, false, false, false);
        rightMotionControllerButtonState->UpdateMotionControllerState(true, false, false, false);
    }

    MotionController* left = Controller(HandType::Left);
    MotionController* right = Controller(HandType::Right);
    auto stateOf = [&](HandType hand) -> UIMotionControllerButtonState& {
        return hand == HandType::Left ? *leftMotionControllerButtonState : *rightMotionControllerButtonState;
    };
    auto controllerOf = [&](HandType hand) { return hand == HandType::Left ? left : right; };
    auto acting = [](ButtonState s) {
        return s == ButtonState::Pressed || s == ButtonState::Holding || s == ButtonState::Released;
    };

    UIMotionControllerButtonState* state = leftMotionControllerButtonState.get();
    if (leftSelectedObject.Get() != rightSelectedObject.Get()) {
        if (selected == leftSelectedObject.Get()) {
            state = leftMotionControllerButtonState.get();
            AssignController(pointerEventData->controller, left);
            hasSimultaneousActiveButtonHand = false;
        } else if (selected == rightSelectedObject.Get()) {
            state = rightMotionControllerButtonState.get();
            AssignController(pointerEventData->controller, right);
            hasSimultaneousActiveButtonHand = false;
        }
    } else if (hasSimultaneousActiveButtonHand) {
        state = &stateOf(simultaneousActiveButtonHand);
        AssignController(pointerEventData->controller, controllerOf(simultaneousActiveButtonHand));
        if (state->ButtonState() == ButtonState::None || state->ButtonState() == ButtonState::Hovering)
            hasSimultaneousActiveButtonHand = false;
    } else {
        for (HandType hand : {HandType::Left, HandType::Right}) {
            if (acting(stateOf(hand).ButtonState())) {
                hasSimultaneousActiveButtonHand = true;
                simultaneousActiveButtonHand = hand;
                AssignController(pointerEventData->controller, controllerOf(hand));
                state = &stateOf(hand);
                break;
            }
        }
    }

    const ButtonState s = state->ButtonState();
    if (!submitOnRelease) {
        if (s == ButtonState::Pressed) Submit();
        return;
    }
    if (s == ButtonState::Pressed) ExecuteEvents::Execute<ExecuteEvents::PointerDown>(selected, *pointerEventData);
    else if (s == ButtonState::Holding) ExecuteEvents::Execute<ExecuteEvents::Drag>(selected, *pointerEventData);
    else if (s == ButtonState::Released) Submit();
}

void VRInputModule::Submit() {
    ExecuteEvents::Execute<ExecuteEvents::Submit>(CurrentSelection(), *pointerEventData);
    ResetNavigationRepeat();
}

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
        switch (navigationRepeatDirection) {
        case MoveDirection::Left: if (Holding(axis.Left())) x = -1.0f; break;
        case MoveDirection::Up: if (Holding(axis.Up())) y = 1.0f; break;
        case MoveDirection::Right: if (Holding(axis.Right())) x = 1.0f; break;
        case MoveDirection::Down: if (Holding(axis.Down())) y = -1.0f; break;
        case MoveDirection::None: break;
        }
        if (x == 0.0f && y == 0.0f) {
            ResetNavigationRepeat();
        } else {
            navigationRepeatSecs += GetWorld().time.unscaledDeltaTime;
            if (isNavigationRepeating) {
                if (navigationRepeatSecs >= navigationRepeatIntervalSecs) navigationRepeatSecs = 0.0f;
                else x = y = 0.0f;
            } else {
                if (navigationRepeatSecs >= navigationRepeatHoldDurationSecs) {
                    isNavigationRepeating = true;
                    navigationRepeatSecs = 0.0f;
                }
                x = y = 0.0f;
            }
        }
    } else {
        x = Pressed(axis.Right()) ? 1.0f : (Pressed(axis.Left()) ? -1.0f : 0.0f);
        y = Pressed(axis.Down()) ? -1.0f : (Pressed(axis.Up()) ? 1.0f : 0.0f);
        if (allowRepeat && (x != 0.0f || y != 0.0f)) {
            navigationRepeatSecs = 0.0f;
            isNavigationRepeating = false;
            hasNavigationRepeatInput = true;
            navigationRepeatDirection = Engine::UI::AxisEventData::DetermineMoveDirection(x, y, 0.5f);
        }
    }

    if (Engine::Math::Approximately(x, 0.0f) && Engine::Math::Approximately(y, 0.0f)) return false;

    if (CurrentInputMode() != InputMode::MotionController || HasSelectedObject()) {
        Engine::UI::AxisEventData& move = GetAxisEventData(x, y, 0.5f);
        ExecuteEvents::Execute<ExecuteEvents::Move>(CurrentSelection(), move);
        if (SceneObject* selected = move.SelectedObject()) SetSelectedSceneObject(selected);
    } else {
        SetSelectedSceneObject(ui ? ui->DefaultSelectedObject() : nullptr);
    }
    return true;
}

void VRInputModule::ProcessGamepadEvents() {
    ProcessNavigationEvent();
    const InputBindings* bindings = Bindings();
    if (HasSelectedObject() && bindings && bindings->confirmButton.Pressed()) {
        ExecuteEvents::Execute<ExecuteEvents::Submit>(CurrentSelection(), GetBaseEventData());
        ResetNavigationRepeat();
    }
}

} // namespace ZUNT::VR
