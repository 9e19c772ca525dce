/*
 * Gives callers access to controllers, keyboard and gamepad through free functions that mostly
 * turn a null device into null, false or no action. For bindings it goes further and hands out
 * proxies instead of the device's own inputs. Button and StandardInputsOf go through ProxyFor,
 * which checks that the input exists and then reuses or creates a proxy in a store held by the
 * controller's world. Each later query on a proxy looks up the real input again through its
 * controller.
 */
#include "framework/interaction/input/InputDevices.h"

#include "framework/interaction/input/GamepadContainer.h"
#include "framework/interaction/input/KeyboardContainer.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"

#include "framework/interaction/controller/MotionControllerHand.h"
#include "platform/engine/World.h"

#include <compare>
#include <cstdint>
#include <map>
#include <type_traits>
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::InputDevices {


// Null can mean that there is no container or that it has no controller on this side; callers
// cannot tell which.
MotionController* Left(MotionControllerContainer* container) { return container ? container->left.Get() : nullptr; }
MotionController* Right(MotionControllerContainer* container) { return container ? container->right.Get() : nullptr; }
bool AnyButtonPressed(MotionControllerContainer* container) { return container && container->AnyButtonPressed(); }
bool AnyButtonPressed(KeyboardContainer* keyboard) { return keyboard && keyboard->AnyButtonPressed(); }
bool IsAvailable(MotionControllerContainer* container) { return container && container->IsAvailable(); }
void VibrateBoth(MotionControllerContainer* container, float secs, float intensity) {
    if (container) container->VibrateBoth(secs, intensity);
}
void ApplyEyeLevelOffset(MotionControllerContainer* container, float eyeLevelOffset) {
    if (container) container->ApplyEyeLevelOffset(eyeLevelOffset);
}
void ApplyHorizontalOffset(MotionControllerContainer* container, const Engine::Vector3& horizontalOffset) {
    if (container) container->ApplyHorizontalOffset(horizontalOffset);
}
Engine::SceneObject* ObjectOf(MotionControllerContainer* container) { return container ? container->GetSceneObject() : nullptr; }
Engine::Ref<MotionControllerContainer> ContainerOn(Engine::SceneObject& object) { return object.GetComponent<MotionControllerContainer>(); }
// Returns an empty reference when the object has no gamepad and addWhenMissing is false.
Engine::Ref<GamepadContainer> GamepadOn(Engine::SceneObject& object, bool addWhenMissing) {
    GamepadContainer* gamepad = object.GetComponent<GamepadContainer>();
    if (!gamepad && addWhenMissing) gamepad = object.AddComponent<GamepadContainer>();
    return gamepad;
}
// Unlike GamepadOn, this does not look for an existing component first, so call it once per
// object.
Engine::Ref<KeyboardContainer> AddKeyboard(Engine::SceneObject& object) { return object.AddComponent<KeyboardContainer>(); }

namespace {

// The device's inputs are reached through its controller on every query, so
// a binding never outlives what it reads: once the controller is destroyed its
// inputs answer false / zero. One proxy per controller and code per world, so
// binding the same input twice is still recognised as a duplicate.
template <class T>
T* RawOf(T* p) { return p; }
// With the overload above, lets the same lookup code accept a raw or a shared pointer. The result
// does not extend the input's lifetime, so use it at once and do not store it.
template <class T>
T* RawOf(const std::shared_ptr<T>& p) { return p.get(); }

// The choice is made at compile time: if the keyboard's AddButton returns a type that cannot
// become a shared button, the call still compiles and yields null.
template <class P>
std::shared_ptr<IControllerButton> SharedOrNull(P&& made) {
    if constexpr (std::is_convertible_v<P, std::shared_ptr<IControllerButton>>) return std::forward<P>(made);
    else return nullptr;
}

// Identifies one proxy. The kind is needed because a code can serve two roles: Touchpad1 is stored
// as a button under kind 0 and as a touchpad under kind 2. With a shared slot, the second request
// would find a proxy of the wrong type and its cast would give null.
struct InputKey {
    int64_t controller;
    int kind;
    int code;
    // Supplies the ordering that std::map needs, comparing controller, then kind, then code.
    auto operator<=>(const InputKey&) const = default;
};

// Common base that lets one map hold all three proxy types. Its virtual destructor also makes it
// polymorphic, which the dynamic cast in ProxyFor requires.
class ProxyBase {
public:
    ProxyBase(MotionController& c, MotionControllerInputCode code) : controller(&c), code(code) {}
    virtual ~ProxyBase() = default;

protected:
    Engine::Ref<MotionController> controller;
    MotionControllerInputCode code;
};

class ButtonProxy : public ProxyBase, public IControllerButton {
public:
    using ProxyBase::ProxyBase;
    // SwitchBuffer is the answer for a missing input. Even if the hub is in that mode itself, the
    // input does not count, because the state queries below then answer false.
    InputMode GetInputMode() const override { const auto* b = Get(); return b ? b->GetInputMode() : InputMode::SwitchBuffer; }
    bool Pressed() const override { const auto* b = Get(); return b && b->Pressed(); }
    bool Holding() const override { const auto* b = Get(); return b && b->Holding(); }
    bool Released() const override { const auto* b = Get(); return b && b->Released(); }
    bool HeldFor(float secs) const override { const auto* b = Get(); return b && b->HeldFor(secs); }

private:
    // Looks up the controller and then the input on every call, and keeps neither pointer. Null
    // means that either of them is missing, and each query above must handle that.
    const IControllerButton* Get() const {
        MotionController* c = controller.Get();
        return c ? static_cast<const IControllerButton*>(RawOf(c->Button(code))) : nullptr;
    }
};

class AxisProxy : public ProxyBase, public IControllerAxis {
public:
    using ProxyBase::ProxyBase;
    Engine::Vector2 Axis() const override { const auto* a = Get(); return a ? a->Axis() : Engine::Vector2{0.0f}; }
    // Returns the device's own button, not a proxy. A binding holds it weakly, so it stops
    // counting once its owners release it.
    std::shared_ptr<IControllerButton> Left() const override { const auto* a = Get(); return a ? a->Left() : nullptr; }
    std::shared_ptr<IControllerButton> Right() const override { const auto* a = Get(); return a ? a->Right() : nullptr; }
    std::shared_ptr<IControllerButton> Up() const override { const auto* a = Get(); return a ? a->Up() : nullptr; }
    std::shared_ptr<IControllerButton> Down() const override { const auto* a = Get(); return a ? a->Down() : nullptr; }

private:
    const IControllerAxis* Get() const {
        MotionController* c = controller.Get();
        return c ? static_cast<const IControllerAxis*>(RawOf(c->Axis(code))) : nullptr;
    }
};

class TouchpadProxy : public ProxyBase, public IControllerTouchpad {
public:
    using ProxyBase::ProxyBase;
    InputMode GetInputMode() const override { const auto* t = Get(); return t ? t->GetInputMode() : InputMode::SwitchBuffer; }
    bool Pressed() const override { const auto* t = Get(); return t && t->Pressed(); }
    bool Holding() const override { const auto* t = Get(); return t && t->Holding(); }
    bool Released() const override { const auto* t = Get(); return t && t->Released(); }
    bool Swiped() const override { const auto* t = Get(); return t && t->Swiped(); }
    bool SwipeLimbo() const override { const auto* t = Get(); return t && t->SwipeLimbo(); }
    bool AnyInput() const override { const auto* t = Get(); return t && t->AnyInput(); }
    Engine::Vector2 TouchPosition() const override { const auto* t = Get(); return t ? t->TouchPosition() : Engine::Vector2{0.0f}; }
    Engine::Vector2 TouchDeltaPosition() const override { const auto* t = Get(); return t ? t->TouchDeltaPosition() : Engine::Vector2{0.0f}; }
    Engine::Vector2 TouchTotalDeltaPosition() const override { const auto* t = Get(); return t ? t->TouchTotalDeltaPosition() : Engine::Vector2{0.0f}; }
    Engine::Vector2 SwipeDirection() const override { const auto* t = Get(); return t ? t->SwipeDirection() : Engine::Vector2{0.0f}; }

private:
    // The same lookup as in ButtonProxy, but through the controller's touchpads, so one code can
    // lead to a different input here.
    const IControllerTouchpad* Get() const {
        MotionController* c = controller.Get();
        return c ? static_cast<const IControllerTouchpad*>(RawOf(c->Touchpad(code))) : nullptr;
    }
};

// Holds the strong references. Button and axis bindings keep weak ones, so without this map a new
// proxy would expire soon after being bound.
struct InputProxies {
    std::map<InputKey, std::shared_ptr<ProxyBase>> proxies;
};

// Returns the single proxy for this controller, kind and code, creating it on first use. Proxy
// must derive from both ProxyBase and Interface, and a given kind must always go with the same
// Proxy type.
template <class Proxy, class Interface, class Lookup>
std::shared_ptr<Interface> ProxyFor(MotionController* controller, MotionControllerInputCode code, int kind, Lookup exists) {
    // Existence is checked on each call, even if a proxy is already stored. Returning null for a
    // missing input lets ButtonBinding::Add report it instead of binding something that never
    // answers.
    if (!controller || !exists(*controller)) return nullptr;
    auto& store = controller->GetWorld().Value<InputProxies>().proxies;
    // Asking twice for code 3 as a button on controller 12 gives the key (12, 0, 3) both times,
    // hence the same pointer, which ButtonBinding::Add recognises as a duplicate.
    const InputKey key{controller->GetInstanceID(), kind, static_cast<int>(code)};
    // A reference into the map: a new key starts with a null pointer, and the assignment below
    // fills the stored entry itself.
    std::shared_ptr<ProxyBase>& slot = store[key];
    if (!slot) slot = std::make_shared<Proxy>(*controller, code);
    // ProxyBase and Interface are unrelated bases of the proxy, so only a dynamic cast can cross
    // between them. The result shares ownership with the store.
    return std::dynamic_pointer_cast<Interface>(slot);
}

} // namespace

std::shared_ptr<IControllerButton> Button(MotionController* controller, MotionControllerInputCode code) {
    return ProxyFor<ButtonProxy, IControllerButton>(controller, code, 0,
                                                    [code](MotionController& c) { return RawOf(c.Button(code)) != nullptr; });
}
std::shared_ptr<IControllerButton> KeyboardButton(KeyboardContainer* keyboard, Platform::KeyCode key) {
    if (!keyboard) return nullptr;
    // The keyboard container makes no buttons in this game; whatever it answers is taken as it is.
    return SharedOrNull(keyboard->AddButton(key));
}
// Collects the inputs that the standard bindings use. Fields are filled independently, so a
// controller without a touchpad can still supply its menu button; a null controller leaves every
// field null.
InputBindings::StandardInputs StandardInputsOf(MotionController* controller) {
    InputBindings::StandardInputs inputs;
    if (!controller) return inputs;
    inputs.touchpadButton = Button(controller, MotionControllerInputCode::Touchpad1);
    inputs.applicationMenu = Button(controller, MotionControllerInputCode::ApplicationMenu);
    // Kind 1 keeps axes apart from buttons (0) and touchpads (2); a new proxy type needs a number
    // of its own.
    inputs.axis = ProxyFor<AxisProxy, IControllerAxis>(controller, MotionControllerInputCode::Axis, 1, [](MotionController& c) {
        return RawOf(c.Axis(MotionControllerInputCode::Axis)) != nullptr;
    });
    inputs.touchpad = ProxyFor<TouchpadProxy, IControllerTouchpad>(
        controller, MotionControllerInputCode::Touchpad1, 2,
        [](MotionController& c) { return RawOf(c.Touchpad(MotionControllerInputCode::Touchpad1)) != nullptr; });
    return inputs;
}
void ShowHand(MotionController* controller) {
    if (controller) controller->ShowHand();
}
void HidePointer(MotionController* controller) {
    if (controller) controller->HidePointer();
}
MotionControllerHand* HandOf(MotionController* controller) { return controller ? controller->Hand() : nullptr; }


} // namespace ZUNT::VR::InputDevices
