/*
 * Keeps one active menu group and a list of additive groups that stay visible beneath it, and
 * moves between them. A request switches input off, marks a transition, stores the caller's
 * callback and calls Show or Hide on the groups. They report back through OnShowGroupFinished and
 * OnHideGroupFinished, which end the transition, restore input unless the manager is disabled, and
 * run the callback once. A report can arrive before Show or Hide returns, so state and callbacks
 * are set ahead of those calls. Tick handles cancel and confirm presses only if manager and group
 * are both interactable when it starts.
 */
#include "framework/interaction/ui/UIManager.h"

#include "framework/interaction/ui/UIManagerInput.h"
#include "platform/ui/EventSystem.h"

namespace ZUNT::VR {

namespace {
std::string ObjectName(const UIGroup* group) { return group ? group->Owner().Name() : std::string("null"); }

constexpr int HYBRID_NAVIGATION = 1;
} // namespace

UIManagerInput* UIManager::Input() const { return UIManagerInput::Of(GetWorld()); }

// Calls Instance() only when an instance is known or the current world holds a manager; otherwise
// the caller gets null and must cope with it.
UIManager* UIManager::Existing() {
    if (HasInstance()) return Instance();
    Engine::World* world = Engine::World::Current();
    return world && world->FindObjectOfType<UIManager>() ? Instance() : nullptr;
}

// --- properties ---------------------------------------------------------------------

Engine::SceneObject* UIManager::DefaultSelectedObject() const {
    UIGroup* group = activeGroup.Get();
    return group ? group->DefaultSelectedObject() : nullptr;
}

int UIManager::MotionControllerHybridMode() const { UIManagerInput* in = Input();
    return in ? in->HybridMode(Module()) : 0; }

bool UIManager::HasSelectedObject() const { return (Input() && Input()->HasSelectedObject(Module())); }

// --- list helpers ---------------------------------------------------------------------

int UIManager::AdditiveIndexOf(const UIGroup* group) const {
    for (size_t i = 0; i < additiveGroups.size(); ++i)
        if (additiveGroups[i].Get() == group) return static_cast<int>(i);
    return -1;
}

// The null check matters: a listed group that has died reads as null, so a null argument would
// match its entry.
bool UIManager::IsOnAdditiveList(const UIGroup* group) const { return group && AdditiveIndexOf(group) >= 0; }

void UIManager::ReleaseHands() {
    if (UIManagerInput* in = Input()) in->HidePointer(HandType::Left);
    if (UIManagerInput* in = Input()) in->HidePointer(HandType::Right);
    if (UIManagerInput* in = Input()) in->SetBasePose(HandType::Left, 0.0f);
    if (UIManagerInput* in = Input()) in->SetBasePose(HandType::Right, 0.0f);
}

void UIManager::PointWithLastUsedHand(UIGroup& group) {
    if (!group.HasPointableSelectable()) return;
    HandType hand = lastUsedHandType == HandType::Left ? HandType::Left : HandType::Right;
    if (UIManagerInput* in = Input()) in->ShowPointer(hand);
    if (UIManagerInput* in = Input()) in->SetBasePose(hand, 1.0f);
    // Both hands get the distance although one pointer shows, because HandleConfirm later swaps
    // hands without setting it again.
    float distance = group.MaxPointerDistance();
    if (UIManagerInput* in = Input()) in->SetPointerMaxDistance(HandType::Left, distance);
    if (UIManagerInput* in = Input()) in->SetPointerMaxDistance(HandType::Right, distance);
}

void UIManager::ResetNavigation() { if (UIManagerInput* in = Input()) in->ResetNavigationRepeat(Module()); }

void UIManager::ReturnToAdditiveGroup(int index) {
    // An index of -1 is the callers' way of saying that there is no group to return to.
    if (index < 0 || index >= static_cast<int>(additiveGroups.size())) return;
    // The Ref is copied out first, since the erase below destroys the list's own entry.
    Engine::Ref<UIGroup> returned = additiveGroups[static_cast<size_t>(index)];
    UIGroup* group = returned.Get();
    // The group may have died while it waited on the list; it is dropped then.
    additiveGroups.erase(additiveGroups.begin() + index);
    if (!group) return;
    group->SetInteractable();
    activeGroup = returned;
    // The returned group is not shown again, so no show report need follow. Clearing the flag lets
    // the report of the running hide end the transition and restore input.
    hideIsPendingShow = false;
    PointWithLastUsedHand(*group);
    DEBUG_LOG_INFO("Removing {0} from additive list; list count: {1}", ObjectName(group),
                   static_cast<int>(additiveGroups.size()));
}

// --- transitions ------------------------------------------------------------------------

void UIManager::ShowGroup(UIGroup* group, bool additive, Callback onFinished, Callback onHideCurrentGroupFinished) {
    ResetNavigation();
    if (!group) {
        DEBUG_LOG_ERROR("ShowGroup called without a group; call will be ignored");
        return;
    }
    // Showing the group that is already active changes nothing, and neither callback is run.
    if (group == activeGroup.Get()) return;
    // Asked before the hide below, which takes the group off the list when it returns to it.
    const bool wasOnAdditiveList = IsOnAdditiveList(group);

    if (UIGroup* current = activeGroup.Get()) {
        if (additive) {
            current->SetNoninteractable();
            // The active group can already be listed. With list [A] and B active, an additive show
            // of A gives [A, B] with A active; a further additive show of C must not enter A a
            // second time.
            if (!IsOnAdditiveList(current)) {
                additiveGroups.emplace_back(current);
                DEBUG_LOG_INFO("Adding {0} to additive list; list count: {1}", ObjectName(current),
                               static_cast<int>(additiveGroups.size()));
            }
        } else {
            // Set before HideGroup because the old group may report its end at once. That report
            // must not end the transition, which now belongs to the new group's show.
            hideIsPendingShow = true;
            HideGroup(current, std::move(onHideCurrentGroupFinished), false, wasOnAdditiveList ? group : nullptr);
        }
    }

    // Comes after the hide, since HideGroup clears the active group.
    activeGroup = group;
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(GetWorld()))
        events->SetFirstSelectedGameObject(GetFirstSelectedObject(group));

    onShowGroupFinished = std::move(onFinished);
    interactable = false;
    isTransitioning = true;
    DEBUG_LOG("{0}", ObjectName(group));

    if (!wasOnAdditiveList) {
        group->Show();
    } else {
        // Already visible underneath: it only takes input again (an additive show leaves it listed).
        group->SetInteractable();
        OnShowGroupFinished();
    }
}

void UIManager::HideGroup(UIGroup* group, Callback onFinished, bool returnToPreviousAdditiveGroup,
                          UIGroup* additiveGroupToShow) {
    ResetNavigation();
    interactable = false;
    isTransitioning = true;
    activeGroup.Reset();
    // Without this reset, a hide begun during a multiple hide would be counted as part of it, and
    // OnHideGroupFinished could return early.
    hidingMultipleGroups = false;
    multipleGroupsToHide = 0;
    multipleGroupHideCount = 0;
    if (!group) {
        DEBUG_LOG_ERROR("HideGroup called without a group; call will be ignored");
        return;
    }

    // The group leaves the list before a successor is picked, so it cannot be returned to while it
    // hides.
    int listed = AdditiveIndexOf(group);
    if (listed >= 0) {
        additiveGroups.erase(additiveGroups.begin() + listed);
        DEBUG_LOG_INFO("Removing {0} from additive list; list count: {1}", ObjectName(group),
                       static_cast<int>(additiveGroups.size()));
    }

    ReleaseHands();

    int candidate = -1;
    // The newest listed group is the one to return to. With C active over [A, B], hiding C picks
    // index 1, so B takes input again and [A] remains. ShowGroup passes false and names its listed
    // target instead.
    if (returnToPreviousAdditiveGroup)
        candidate = static_cast<int>(additiveGroups.size()) - 1;
    else if (additiveGroupToShow)
        candidate = AdditiveIndexOf(additiveGroupToShow);
    ReturnToAdditiveGroup(candidate);

    // Only clears the selection; a returned group gets its own when the hide reports its end.
    SelectSceneObject(nullptr);
    onHideGroupFinished = std::move(onFinished);
    group->Hide();
}

void UIManager::HideGroupsUntil(UIGroup* hideUntil, bool inclusive, bool setNextGroupToActive, Callback onFinished) {
    UIGroup* current = activeGroup.Get();
    if (current && current == hideUntil && !inclusive) {
        DEBUG_LOG_ERROR(
            "Attempting to HideGroupUntil current active group {0} with inclusive being false; call will be ignored. "
            "PLEASE FIX!",
            ObjectName(hideUntil));
        return;
    }

    ResetNavigation();
    interactable = false;
    isTransitioning = true;
    ReleaseHands();

    std::vector<Engine::Ref<UIGroup>> toHide;
    bool activeWasHideUntil = false;
    if (current) {
        activeWasHideUntil = current == hideUntil;
        toHide.emplace_back(current);
    }
    activeGroup.Reset();

    // Index of the listed group that may become active next, or -1 for none.
    int stopAt = -1;
    // When the active group is itself the limit, it alone is hidden and the newest listed group
    // comes next.
    if (activeWasHideUntil) {
        stopAt = static_cast<int>(additiveGroups.size()) - 1;
    } else {
        // Runs from newest to oldest, so erasing an entry leaves the indices still to be visited
        // unchanged. With D active over [A, B, C] and B as an exclusive limit, D and C are hidden
        // and the walk stops at index 1, by then the last entry.
        for (int i = static_cast<int>(additiveGroups.size()) - 1; i >= 0; --i) {
            UIGroup* entry = additiveGroups[static_cast<size_t>(i)].Get();
            if (entry == hideUntil && !inclusive) {
                stopAt = i;
                break;
            }
            // Groups that have died leave the list but are not collected, because they would never
            // report and the count would not be reached.
            if (entry) toHide.emplace_back(entry);
            additiveGroups.erase(additiveGroups.begin() + i);
            DEBUG_LOG_INFO("Removing {0} from additive list; list count: {1}", ObjectName(entry),
                           static_cast<int>(additiveGroups.size()));
        }
    }
    // Done before the hides start, so that the last report finds an active group and gives it
    // selection and input.
    if (setNextGroupToActive) ReturnToAdditiveGroup(stopAt);
    SelectSceneObject(nullptr);
    HideMultiple(toHide, std::move(onFinished));
}

void UIManager::HideAllGroups(Callback onFinished) {
    DEBUG_LOG_INFO("Hiding all active and additive groups");
    ResetNavigation();
    interactable = false;
    isTransitioning = true;
    ReleaseHands();

    std::vector<Engine::Ref<UIGroup>> toHide;
    if (UIGroup* current = activeGroup.Get()) toHide.emplace_back(current);
    activeGroup.Reset();
    std::vector<Engine::Ref<UIGroup>> listed;
    // The swap empties the member list before any hide starts, so code run by a hide sees no
    // listed groups while the loop works on the local copy.
    listed.swap(additiveGroups);
    for (size_t i = 0; i < listed.size(); ++i) {
        if (listed[i]) toHide.push_back(listed[i]);
        DEBUG_LOG_INFO("Removing {0} from additive list; list count: {1}", ObjectName(listed[i].Get()),
                       static_cast<int>(listed.size() - i - 1));
    }
    SelectSceneObject(nullptr);
    HideMultiple(toHide, std::move(onFinished));
}

void UIManager::HideMultiple(const std::vector<Engine::Ref<UIGroup>>& toHide, Callback onFinished) {
    // Counted and the callback stored before any hide begins, so that a hide
    // ending at once cannot end the whole multiple hide early.
    onHideGroupFinished = std::move(onFinished);
    hidingMultipleGroups = true;
    multipleGroupsToHide = static_cast<int>(toHide.size());
    multipleGroupHideCount = 0;
    // With nothing to hide no group will report, so the end is reported here. The count goes to 1,
    // which is not below 0, and the transition ends normally.
    if (toHide.empty()) {
        OnHideGroupFinished();
        return;
    }
    for (const auto& ref : toHide)
        if (UIGroup* g = ref.Get()) g->Hide();
}

// --- input switches ---------------------------------------------------------------------

void UIManager::SetInteractable() {
    // The warning does not stop the call; the switch still takes effect during a transition.
    if (isTransitioning)
        DEBUG_LOG_WARNING("Attempting to manually SetInteractable while UI is transitioning! Make sure this is intended behavior!");
    if (disabled) {
        DEBUG_LOG_INFO("UI is currently disabled; ignoring SetInteractable call");
        interactable = false;
    } else {
        interactable = true;
    }
}

void UIManager::SetNoninteractable() {
    if (isTransitioning)
        DEBUG_LOG_WARNING(
            "Attempting to manually SetNoninteractable while UI is transitioning! Make sure this is intended behavior!");
    interactable = false;
    DeselectCurrentObject();
}

// The flag outlasts transitions: shows and hides still run and end while it is set, but their
// reports leave input off.
void UIManager::Disable() {
    disabled = true;
    SetNoninteractable();
}

// Only lifts the block. Input stays off until SetInteractable is called or a later transition ends
// with an active group.
void UIManager::Enable() { disabled = false; }

// --- reports from the groups ----------------------------------------------------------------

void UIManager::OnShowGroupFinished() {
    if (UIGroup* group = activeGroup.Get()) PointWithLastUsedHand(*group);
    if (!disabled) {
        SelectDefaultObject();
        interactable = true;
    }
    // Cleared before the callback runs, because the callback may start a new transition whose flag
    // must stay set.
    isTransitioning = false;
    if (onShowGroupFinished) {
        // Moved out and cleared first: the callback may call ShowGroup, which stores a new
        // callback in the same member, and clearing it afterwards would lose that one.
        Callback callback = std::move(onShowGroupFinished);
        onShowGroupFinished = nullptr;
        callback();
    }
}

void UIManager::OnHideGroupFinished() {
    // Only the last report of a multiple hide goes on. With three groups, the reports that bring
    // the count to 1 and 2 return here, and the third ends the hide.
    if (hidingMultipleGroups) {
        ++multipleGroupHideCount;
        if (multipleGroupHideCount < multipleGroupsToHide) return;
        hidingMultipleGroups = false;
        multipleGroupsToHide = 0;
        multipleGroupHideCount = 0;
    }
    // When one group replaces another, the old group's report leaves input and the transition flag
    // alone; the new group's show report settles both.
    if (!hideIsPendingShow) {
        if (!activeGroup) {
            interactable = false;
        } else if (!disabled) {
            SelectDefaultObject();
            interactable = true;
        }
        isTransitioning = false;
    }
    // The flag covers a single hide report, so the next hide ends its transition itself.
    hideIsPendingShow = false;
    if (onHideGroupFinished) {
        Callback callback = std::move(onHideGroupFinished);
        onHideGroupFinished = nullptr;
        callback();
    }
}

// --- selection ---------------------------------------------------------------------------------

void UIManager::SelectDefaultObject() {
    Engine::Component* module = Module();
    UIManagerInput* in = Input();
    if (!in) return;
    // Only gamepad and hybrid navigation move a selection from control to control; in other modes
    // nothing is selected here.
    bool needsSelection = in->CurrentInputMode() == InputMode::Gamepad ||
                          (in->AllowsHybridInput(module) && in->HybridMode(module) == HYBRID_NAVIGATION);
    if (!needsSelection) return;
    if (UIGroup* group = activeGroup.Get()) SelectSceneObject(GetFirstSelectedObject(group));
}

void UIManager::SelectSceneObject(Engine::SceneObject* selectedObject) {
    if (UIManagerInput* in = Input()) in->SetSelectedSceneObject(Module(), selectedObject);
}

void UIManager::DeselectCurrentObject() { if (UIManagerInput* in = Input()) in->DeselectCurrentObject(Module()); }

Engine::SceneObject* UIManager::GetFirstSelectedObject(UIGroup* group) const {
    if (!group) return nullptr;
    if (group->RememberLastSelectedObject()) {
        Engine::SceneObject* last = group->LastSelectedObject();
        UIManagerInput* in = Input();
        // The remembered object counts only while it still takes input. A button that was disabled
        // since then gives way to the group's default.
        if (last && in && in->TakesInput(*last)) return last;
    }
    return group->DefaultSelectedObject();
}

void UIManager::SetLastSelectedObject(Engine::SceneObject* lastSelectedObject) {
    if (UIGroup* group = activeGroup.Get()) group->SetLastSelectedObject(lastSelectedObject);
}

// --- input-mode changes ----------------------------------------------------------------------------

void UIManager::OnInputModeSwitched(InputMode inputMode) {
    UIGroup* group = activeGroup.Get();
    if (!group) return;
    // Leaving gamepad mode drops the selection. Entering it selects only while manager and group
    // both take input; during a transition the selection is left to SelectDefaultObject at its
    // end.
    if (inputMode != InputMode::Gamepad)
        SelectSceneObject(nullptr);
    else if (interactable && group->Interactable())
        SelectSceneObject(GetFirstSelectedObject(group));
    ResetNavigation();
    // The selection above may have run game code; the group is asked again.
    group = activeGroup.Get();
    if (group && interactable && group->Interactable()) group->OnInputModeSwitched(inputMode);
}

void UIManager::OnMotionControllerHybridInputModeSwitched(int inputMode) {
    if (!activeGroup) return;
    ResetNavigation();
    UIGroup* group = activeGroup.Get();
    // A switch made while input is off is not passed on to the group, nor repeated to it later.
    if (group && interactable && group->Interactable()) group->OnMotionControllerHybridInputModeSwitched(inputMode);
}

// --- hooks ---------------------------------------------------------------------------------------------

void UIManager::OnCreate() {
    additiveGroups.clear();
    // A module built after the manager (later in the scene's builder) is found when first needed.
    if (UIManagerInput* in = Input()) vrInputModule = in->FindInputModule(Owner());
}

Engine::Component* UIManager::Module() const {
    // The module is kept once found and looked for again if it has died, so callers should ask
    // here instead of reading the member.
    if (Engine::Component* module = vrInputModule.Get()) return module;
    if (UIManagerInput* in = Input()) vrInputModule = in->FindInputModule(Owner());
    // Reported once, because this lookup is repeated with every selection and navigation call.
    if (!vrInputModule && !reportedMissingModule) {
        reportedMissingModule = true;
        DEBUG_LOG_ERROR("UIManager {0} finds no VRInputModule on its object or below it; its menus take no controller input",
                        Owner().Name());
    }
    return vrInputModule.Get();
}

void UIManager::OnFirstFrame() {
    // The handler holds a Ref, so a mode change that comes after the manager is gone does nothing.
    Engine::Ref<UIManager> self(this);
    if (UIManagerInput* in = Input())
        in->RegisterInputModeHandler(*this, [self](InputMode mode) {
            if (UIManager* manager = self.Get()) manager->OnInputModeSwitched(mode);
        });
}

void UIManager::HandleConfirm(HandType hand) {
    UIGroup* group = activeGroup.Get();
    if (!group) return;
    // The first press of the other hand moves the pointer over to it and still counts as a confirm
    // below.
    if (lastUsedHandType != hand) {
        lastUsedHandType = hand;
        if (group->HasPointableSelectable()) {
            HandType other = hand == HandType::Left ? HandType::Right : HandType::Left;
            if (UIManagerInput* in = Input()) in->ShowPointer(hand);
            if (UIManagerInput* in = Input()) in->SetBasePose(hand, 1.0f);
            if (UIManagerInput* in = Input()) in->HidePointer(other);
            if (UIManagerInput* in = Input()) in->SetBasePose(other, 0.0f);
        }
    }
    // For groups that ask for it, a confirm that points at nothing acts as a cancel. A missing
    // input object counts as no hit.
    if (group->CancelOnSubmitWithoutSelection() && !(Input() && Input()->RaycastHitAnything(Module()))) {
        ResetNavigation();
        group->OnCancelPressed();
    }
}

void UIManager::Tick() {
    UIGroup* group = activeGroup.Get();
    if (!interactable || !group || !group->Interactable()) return;

    UIManagerInput* in = Input();
    if (!in) return;
    if (in->CancelPressed()) {
        ResetNavigation();
        group->OnCancelPressed();
        // The cancel may have closed the menu, and a confirm in the same tick then has no group to
        // go to.
        if (!activeGroup) return;
    }
    if (in->CurrentInputMode() != InputMode::MotionController) return;

    // Left is handled before right, so if both confirm in one tick the right hand ends up as the
    // last used. HandleConfirm asks for the active group afresh, as the left press may have
    // changed it.
    if (in->ConfirmPressed(HandType::Left)) HandleConfirm(HandType::Left);
    if (in->ConfirmPressed(HandType::Right)) HandleConfirm(HandType::Right);
}

void UIManager::OnTeardown() {
    // References are let go from newest to oldest without hiding the groups, so no callbacks are
    // started during teardown. The base class comes last.
    for (auto it = additiveGroups.rbegin(); it != additiveGroups.rend(); ++it) it->Reset();
    additiveGroups.clear();
    activeGroup.Reset();
    SingletonComponent<UIManager>::OnTeardown();
}

} // namespace ZUNT::VR
