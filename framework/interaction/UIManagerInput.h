#pragma once

#include <functional>
#include <memory>

#include "framework/interaction/InputMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

enum class HandType;
class UIManager;

/// What the UI manager needs of the input side (the input hub, the two
/// controllers with their pointers and hands, and the scene's pointer input
/// module), behind one seam so that the manager stands on its own and the
/// input side can be replaced per world. The input layer installs its
/// implementation in each world; without one the manager runs its menus with
/// no pointer, no hands and no buttons.
class UIManagerInput {
public:
    virtual ~UIManagerInput() = default;

    /// The world's implementation, or null when none is installed.
    static UIManagerInput* Of(Engine::World& world);
    static void Install(Engine::World& world, std::shared_ptr<UIManagerInput> input);

    // --- the input hub ------------------------------------------------------------
    virtual InputMode CurrentInputMode() = 0;
    virtual void RegisterInputModeHandler(UIManager& manager, std::function<void(InputMode)> handler) = 0;
    /// The cancel binding went down this frame.
    virtual bool CancelPressed() = 0;
    /// The confirm binding of that hand went down this frame.
    virtual bool ConfirmPressed(HandType hand) = 0;

    // --- the controllers ---------------------------------------------------------
    virtual void ShowPointer(HandType hand) = 0;
    virtual void HidePointer(HandType hand) = 0;
    virtual void SetPointerMaxDistance(HandType hand, float distance) = 0;
    /// Base pose of the controller's hand: 1 pointing, 0 relaxed.
    virtual void SetBasePose(HandType hand, float basePose) = 0;

    // --- the pointer input module (the one on the manager's object or below it) ------
    virtual Engine::Component* FindInputModule(Engine::SceneObject& managerObject) = 0;
    virtual void ResetNavigationRepeat(Engine::Component* module) = 0;
    virtual void SetSelectedSceneObject(Engine::Component* module, Engine::SceneObject* selected) = 0;
    virtual void DeselectCurrentObject(Engine::Component* module) = 0;
    virtual bool HasSelectedObject(Engine::Component* module) = 0;
    virtual bool AllowsHybridInput(Engine::Component* module) = 0;
    /// Motion 0, Navigation 1.
    virtual int HybridMode(Engine::Component* module) = 0;
    virtual bool RaycastHitAnything(Engine::Component* module) = 0;

    // --- controls ----------------------------------------------------------------------
    /// Whether a remembered selection still takes input (a live 3D control or an enabled canvas control).
    virtual bool TakesInput(Engine::SceneObject& object) = 0;
};

} // namespace ZUNT::VR
