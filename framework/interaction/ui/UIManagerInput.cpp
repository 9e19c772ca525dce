/*
 * Answers what the UI manager asks about buttons, pointers, hands and selection by passing each
 * question on to the input hub, the two motion controllers or the pointer input module. Hub,
 * container and controllers are looked up again on every call, so a hub that appears later is used
 * from the next call on. Where a link in that chain is missing, actions do nothing and queries
 * give a fixed default. The module travels as a plain component pointer, and each method that
 * takes one casts it back before use.
 */
#include "framework/interaction/ui/UIManagerInput.h"

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "platform/ui/Selectable.h"

namespace ZUNT::VR {

namespace {
// Stored in the world by type, so each world carries its own input side.
struct UIManagerInputSlot {
    std::shared_ptr<UIManagerInput> input;
};

/// The hub when it exists; never creates it (a menu scene without input must not build one).
InputManager* Hub() { return InputManager::HasInstance() ? InputManager::Instance() : nullptr; }

// With cancel set the hand is ignored, since one cancel button serves both hands. The result
// points into the hub's bindings, so it is used at once and not kept.
const ButtonBinding* Binding(HandType hand, bool cancel) {
    InputManager* hub = Hub();
    if (!hub || !hub->inputBindings) return nullptr;
    const InputBindings& b = *hub->inputBindings;
    if (cancel) return &b.cancelButton;
    return hand == HandType::Left ? &b.leftConfirmButton : &b.rightConfirmButton;
}

MotionController* Controller(HandType hand) {
    InputManager* hub = Hub();
    MotionControllerContainer* container = hub ? hub->MotionControl() : nullptr;
    if (!container) return nullptr;
    return hand == HandType::Left ? container->left.Get() : container->right.Get();
}

// A null pointer or a component of another type gives null, which the callers treat as having no
// module.
VRInputModule* Module(Engine::Component* module) { return dynamic_cast<VRInputModule*>(module); }
} // namespace

// The default is built on the first request. The slot keeps ownership and Install can replace it,
// so callers should ask again rather than keep the pointer.
UIManagerInput* UIManagerInput::Of(Engine::World& world) {
    auto& slot = world.Value<UIManagerInputSlot>();
    if (!slot.input) slot.input = std::make_shared<UIManagerInput>();
    return slot.input.get();
}

// Installing null empties the slot, and the next Of builds the default again.
void UIManagerInput::Install(Engine::World& world, std::shared_ptr<UIManagerInput> input) {
    world.Value<UIManagerInputSlot>().input = std::move(input);
}

// Without a hub this answers MotionController, whereas the pointer input module's own lookup falls
// back to SwitchBuffer and then processes nothing.
InputMode UIManagerInput::CurrentInputMode() {
    InputManager* hub = Hub();
    return hub ? hub->GetInputMode() : InputMode::MotionController;
}

// Without a hub the handler is dropped, not stored for later, so the hub must exist by the time of
// this call for mode switches to arrive.
void UIManagerInput::RegisterInputModeHandler(UIManager& manager, std::function<void(InputMode)> handler) {
    if (InputManager* hub = Hub()) hub->RegisterOnInputModeSwitched(&manager, std::move(handler));
}

bool UIManagerInput::CancelPressed() {
    const ButtonBinding* b = Binding(HandType::Right, true);
    return b && b->Pressed();
}

bool UIManagerInput::ConfirmPressed(HandType hand) {
    const ButtonBinding* b = Binding(hand, false);
    return b && b->Pressed();
}

void UIManagerInput::ShowPointer(HandType hand) {
    if (MotionController* c = Controller(hand)) c->ShowPointer();
}

void UIManagerInput::HidePointer(HandType hand) {
    if (MotionController* c = Controller(hand)) c->HidePointer();
}

void UIManagerInput::SetPointerMaxDistance(HandType hand, float distance) {
    if (MotionController* c = Controller(hand)) c->SetPointerMaxDistance(distance);
}

// A controller may have no hand attached, so both links are tested.
void UIManagerInput::SetBasePose(HandType hand, float basePose) {
    MotionController* c = Controller(hand);
    if (MotionControllerHand* h = c ? c->Hand() : nullptr) h->SetBasePose(basePose);
}

Engine::Component* UIManagerInput::FindInputModule(Engine::SceneObject& managerObject) {
    return managerObject.GetComponentInChildren<VRInputModule>(true);
}

void UIManagerInput::ResetNavigationRepeat(Engine::Component* module) {
    if (VRInputModule* m = Module(module)) m->ResetNavigationRepeat();
}

void UIManagerInput::SetSelectedSceneObject(Engine::Component* module, Engine::SceneObject* selected) {
    if (VRInputModule* m = Module(module)) m->SetSelectedSceneObject(selected);
}

void UIManagerInput::DeselectCurrentObject(Engine::Component* module) {
    if (VRInputModule* m = Module(module)) m->DeselectCurrentObject();
}

bool UIManagerInput::HasSelectedObject(Engine::Component* module) {
    VRInputModule* m = Module(module);
    return m && m->HasSelectedObject();
}

bool UIManagerInput::AllowsHybridInput(Engine::Component* module) {
    VRInputModule* m = Module(module);
    return m && m->allowMotionControllerHybridInput;
}

int UIManagerInput::HybridMode(Engine::Component* module) {
    VRInputModule* m = Module(module);
    return m ? static_cast<int>(m->MotionControllerHybridMode()) : 0;
}

bool UIManagerInput::RaycastHitAnything(Engine::Component* module) {
    VRInputModule* m = Module(module);
    return m && m->RaycastHitAnything();
}

// An inactive 3D control does not end the test: an enabled canvas control on the same object still
// counts.
bool UIManagerInput::TakesInput(Engine::SceneObject& object) {
    auto* selectable = object.GetComponent<UI3DSelectable>();
    if (selectable && selectable->IsActive()) return true;
    auto* control = object.GetComponent<Engine::UI::Selectable>();
    return control && control->IsActiveAndEnabled();
}

} // namespace ZUNT::VR
