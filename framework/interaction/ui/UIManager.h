#pragma once

#include <functional>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "framework/interaction/ui/UIGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

class UIManagerInput;
class MotionController;

/// The one authority over a scene's menus. At most one group is active and
/// takes UI input; groups shown additively stay visible underneath on the
/// additive list and are returned to later. Every show and hide runs as a
/// transition whose end turns input back on; the manager also routes cancel
/// to the active group, chooses first selections and keeps the laser pointer
/// on the hand the player last confirmed with.
class UIManager : public SingletonComponent<UIManager> {
public:
    using Callback = std::function<void()>;

    /// Read by the pointer input module to pick the pointing controller.
    HandType lastUsedHandType = HandType::Right;
    /// Scene setting: the default of every group's CancelOnSubmitWithoutSelection.
    bool cancelOnSubmitWithoutSelection = false;

    /// The current world's manager when there is one; unlike Instance() never makes one,
    /// so a group built before the scene's manager does not create a second.
    static UIManager* Existing();

    // --- properties ------------------------------------------------------------------
    UIGroup* ActiveGroup() const { return activeGroup.Get(); }
    bool Interactable() const { return interactable; }
    bool IsTransitioning() const { return isTransitioning; }
    Engine::SceneObject* DefaultSelectedObject() const;
    /// The input module's hybrid mode as its integer value (Motion 0, Navigation 1); Motion without a module.
    int MotionControllerHybridMode() const;
    bool HasSelectedObject() const;
    bool CancelOnSubmitWithoutSelection() const { return cancelOnSubmitWithoutSelection; }
    /// The groups kept visible under the active one, oldest first.
    const std::vector<Engine::Ref<UIGroup>>& AdditiveGroups() const { return additiveGroups; }
    bool IsDisabled() const { return disabled; }
    /// The scene's pointer input module on the manager's object or below it (looked up again while missing).
    Engine::Component* InputModule() const { return Module(); }

    // --- transitions -----------------------------------------------------------------
    void ShowGroup(UIGroup* group, bool additive = false, Callback onFinished = {},
                   Callback onHideCurrentGroupFinished = {});
    void HideGroup(UIGroup* group, Callback onFinished = {}, bool returnToPreviousAdditiveGroup = false,
                   UIGroup* additiveGroupToShow = nullptr);
    void HideGroupsUntil(UIGroup* hideUntil, bool inclusive, bool setNextGroupToActive, Callback onFinished = {});
    void HideAllGroups(Callback onFinished = {});

    // --- input switches ------------------------------------------------------------------
    void SetInteractable();
    void SetNoninteractable();
    void Disable();
    void Enable();

    // --- reports from the groups ------------------------------------------------------------
    void OnShowGroupFinished();
    void OnHideGroupFinished();

    // --- selection ---------------------------------------------------------------------------
    void SelectDefaultObject();
    void SelectSceneObject(Engine::SceneObject* selectedObject);
    void DeselectCurrentObject();
    Engine::SceneObject* GetFirstSelectedObject(UIGroup* group) const;
    void SetLastSelectedObject(Engine::SceneObject* lastSelectedObject);

    // --- input-mode changes ----------------------------------------------------------------------
    void OnInputModeSwitched(InputMode inputMode);
    /// The argument is a VRInputModule::MotionControllerHybrid value.
    void OnMotionControllerHybridInputModeSwitched(int inputMode);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Tick() override;
    void OnTeardown() override;

private:
    bool IsOnAdditiveList(const UIGroup* group) const;
    /// Index on the additive list, -1 when absent.
    int AdditiveIndexOf(const UIGroup* group) const;
    void ReleaseHands();
    void PointWithLastUsedHand(UIGroup& group);
    void ResetNavigation();
    /// Makes the additive group at that index active again (the shared step of the hides).
    void ReturnToAdditiveGroup(int index);
    /// A confirm press of one hand: moves the pointer to it and tests cancel-on-empty-press.
    void HandleConfirm(HandType hand);
    UIManagerInput* Input() const;
    /// The input module, looked for again while there is none; the first miss is reported.
    Engine::Component* Module() const;
    void HideMultiple(const std::vector<Engine::Ref<UIGroup>>& toHide, Callback onFinished);

    Engine::Ref<UIGroup> activeGroup;
    bool interactable = false;
    bool isTransitioning = false;
    std::vector<Engine::Ref<UIGroup>> additiveGroups;
    bool hideIsPendingShow = false;
    Callback onShowGroupFinished;
    Callback onHideGroupFinished;
    mutable Engine::Ref<Engine::Component> vrInputModule;
    mutable bool reportedMissingModule = false;
    int multipleGroupsToHide = 0;
    int multipleGroupHideCount = 0;
    bool hidingMultipleGroups = false;
    bool disabled = false;
};

} // namespace ZUNT::VR
