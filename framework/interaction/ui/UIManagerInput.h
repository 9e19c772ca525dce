#pragma once

#include <functional>
#include <memory>

#include "framework/interaction/input/InputMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

enum class HandType;
class UIManager;

/// What the UI manager needs of the input side (the input hub, the two
/// controllers with their pointers and hands, and the scene's pointer input
/// module), behind one seam so that the input side can be replaced per world
/// (tests script it). This base talks to the run's input hub; before the hub
/// exists it answers as if no button were pressed and nothing were selected.
class UIManagerInput {
public:
    virtual ~UIManagerInput() = default;

    /// The world's installed implementation, else this world's default one.
    static UIManagerInput* Of(Engine::World& world);
    static void Install(Engine::World& world, std::shared_ptr<UIManagerInput> input);

    // --- the input hub ------------------------------------------------------------
    virtual InputMode CurrentInputMode();
    virtual void RegisterInputModeHandler(UIManager& manager, std::function<void(InputMode)> handler);
    /// The cancel binding went down this frame.
    virtual bool CancelPressed();
    /// The confirm binding of that hand went down this frame.
    virtual bool ConfirmPressed(HandType hand);

    // --- the controllers ---------------------------------------------------------
    virtual void ShowPointer(HandType hand);
    virtual void HidePointer(HandType hand);
    virtual void SetPointerMaxDistance(HandType hand, float distance);
    /// Base pose of the controller's hand: 1 pointing, 0 relaxed.
    virtual void SetBasePose(HandType hand, float basePose);

    // --- the pointer input module (the one on the manager's object or below it) ------
    virtual Engine::Component* FindInputModule(Engine::SceneObject& managerObject);
    virtual void ResetNavigationRepeat(Engine::Component* module);
    virtual void SetSelectedSceneObject(Engine::Component* module, Engine::SceneObject* selected);
    virtual void DeselectCurrentObject(Engine::Component* module);
    virtual bool HasSelectedObject(Engine::Component* module);
    virtual bool AllowsHybridInput(Engine::Component* module);
    /// Motion 0, Navigation 1.
    virtual int HybridMode(Engine::Component* module);
    virtual bool RaycastHitAnything(Engine::Component* module);

    // --- controls ----------------------------------------------------------------------
    /// Whether a remembered selection still takes input (a live 3D control or an enabled canvas control).
    virtual bool TakesInput(Engine::SceneObject& object);
};

} // namespace ZUNT::VR
