/*
 * Keeps one input implementation per world and provides the default behaviour of that seam. Of
 * looks up the world's slot and fills it on first use, while Install replaces whatever the slot
 * holds. The defaults take input mode, confirm and cancel from the input hub when it exists, and
 * leave pointers, hands and the input module untouched.
 */
#include "framework/interaction/UIManagerInput.h"

#include "framework/interaction/InputManager.h"
#include "framework/interaction/UIManager.h"

namespace ZUNT::VR {

namespace {
struct UIManagerInputSlot {
    std::shared_ptr<UIManagerInput> input;
};

/// The hub when it exists; never creates it (a menu scene without input must not build one).
InputManager* Hub() { return InputManager::HasInstance() ? InputManager::Instance() : nullptr; }

// Cancel is shared by both hands, so hand is ignored when cancel is set. The result points into
// the hub's own bindings: use it at once instead of storing it.
const ButtonBinding* Binding(HandType hand, bool cancel) {
    InputManager* hub = Hub();
    if (!hub || !hub->inputBindings) return nullptr;
    const InputBindings& b = *hub->inputBindings;
    if (cancel) return &b.cancelButton;
    return hand == HandType::Left ? &b.leftConfirmButton : &b.rightConfirmButton;
}
} // namespace

UIManagerInput* UIManagerInput::Of(Engine::World& world) {
    auto& slot = world.Value<UIManagerInputSlot>();
    if (!slot.input) slot.input = std::make_shared<UIManagerInput>();
    // The slot owns the object. Fetch the pointer again after an Install, which drops the slot's
    // share of the old one.
    return slot.input.get();
}

void UIManagerInput::Install(Engine::World& world, std::shared_ptr<UIManagerInput> input) {
    world.Value<UIManagerInputSlot>().input = std::move(input);
}

InputMode UIManagerInput::CurrentInputMode() {
    InputManager* hub = Hub();
    return hub ? hub->GetInputMode() : InputMode::MotionController;
}

void UIManagerInput::RegisterInputModeHandler(UIManager& manager, std::function<void(InputMode)> handler) {
    // Without a hub the handler is dropped, not queued, so a hub created later will not know it.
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

void UIManagerInput::ShowPointer(HandType) {}
void UIManagerInput::HidePointer(HandType) {}
void UIManagerInput::SetPointerMaxDistance(HandType, float) {}
void UIManagerInput::SetBasePose(HandType, float) {}

// The defaults have no module to offer; the module calls below ignore their argument and so accept
// this null.
Engine::Component* UIManagerInput::FindInputModule(Engine::SceneObject&) { return nullptr; }
void UIManagerInput::ResetNavigationRepeat(Engine::Component*) {}
void UIManagerInput::SetSelectedSceneObject(Engine::Component*, Engine::SceneObject*) {}
void UIManagerInput::DeselectCurrentObject(Engine::Component*) {}
bool UIManagerInput::HasSelectedObject(Engine::Component*) { return false; }
bool UIManagerInput::AllowsHybridInput(Engine::Component*) { return false; }
int UIManagerInput::HybridMode(Engine::Component*) { return 0; }
bool UIManagerInput::RaycastHitAnything(Engine::Component*) { return false; }
bool UIManagerInput::TakesInput(Engine::SceneObject&) { return false; }

} // namespace ZUNT::VR
