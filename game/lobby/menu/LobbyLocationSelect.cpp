/*
 * Carries the globe between the counter and the player and passes what is pressed on it to the
 * lobby's callbacks. Show parents the globe to the front place, prepares it with Activate and
 * starts the lift; OnCancelPressed starts the way down, and OnFinishDropOffMap completes it.
 * Selections and the finished cancel go through OnChangeUserData first, so an unlock noted by the
 * globe is reported before the window's result.
 */
#include "game/lobby/menu/LobbyLocationSelect.h"

#include <utility>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyTimeZone.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void LobbyLocationSelect::OnAwake() {
    UI3DGroup::OnAwake();
    const LobbyMap* globe = map.Get();
    if (!globe) return;
    // The globe's controls join this group's list, so they are handled with the window's own;
    // empty references are skipped.
    for (const auto& region : globe->regionList)
        if (LobbyLocationSelectRegionButton* marker = region ? region->regionButton.Get() : nullptr) selectables.emplace_back(marker);
    for (const auto& zone : globe->timeZoneList)
        if (zone) selectables.emplace_back(zone.Get());
    if (Engine::SceneObject* entry = globe->competitionObject.Get())
        if (UI3DSelectable* button = entry->GetComponent<UI3DSelectable>()) selectables.emplace_back(button);
}

void LobbyLocationSelect::Show() {
    UI3DGroup::Show();
    LobbyMap* globe = map.Get();
    Engine::Transform* front = mapSelectMapTransform.Get();
    if (!globe || !front) return;
    Engine::Transform& globeTransform = globe->GetTransform();
    // Read before the reparenting, so the lift starts from where the globe stood.
    const Engine::Vector3 from = globeTransform.Position();
    globeTransform.SetParent(front, true);
    if (isBack) {
        // The type comes first because UnlockControl does nothing unless it is Controller.
        globe->mapType = LobbyMapType::Controller;
        globe->UnlockControl();
        return;
    }
    const Engine::Ref<LobbyLocationSelect> self(this);
    // Activate has to precede PickUpMap, which reads the target region and the unlock state worked
    // out there.
    globe->Activate([self](std::shared_ptr<const MasterEvent> firstAfternoon) {
        if (LobbyLocationSelect* window = self.Get()) window->OnSubmitLockTimeZone(std::move(firstAfternoon));
    });
    // A settling motion left from the last put-down would pull against the lift.
    if (PositionTweener* settle = counterMapPositionTweener.Get()) settle->Stop(false);
    if (RotationTweener* settle = counterMapRotationTweener.Get()) settle->Stop(false);
    globeTransform.SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    globe->PickUpMap(from, front->Position());
}

void LobbyLocationSelect::Hide() {
    UI3DGroup::Hide();
    if (LobbyMap* globe = map.Get(); globe && counterMapPositionObject)
        globe->GetTransform().SetParent(counterMapPositionObject.Get(), true);
}

void LobbyLocationSelect::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    LobbyMap* globe = map.Get();
    // A cancel during a lift, a drop or a time change is ignored; while the globe moves,
    // DropOffMap would refuse it and discard the callback.
    if (!globe || globe->IsControlStateChangeAnimate() || globe->IsTimeZoneSwithing()) return;
    const Engine::Transform* front = mapSelectMapTransform.Get();
    const Engine::Transform* counter = counterMapPositionObject.Get();
    if (!front || !counter) return;
    globe->DropOffMap(front->Position(), counter->Position(), [self = Engine::Ref<LobbyLocationSelect>(this)] {
        if (LobbyLocationSelect* window = self.Get()) window->OnFinishDropOffMap();
    });
}

void LobbyLocationSelect::OnFinishDropOffMap() {
    if (LobbyMap* globe = map.Get(); globe && counterMapPositionObject)
        globe->GetTransform().SetParent(counterMapPositionObject.Get(), true);
    if (PositionTweener* settle = counterMapPositionTweener.Get()) settle->PlayForward();
    if (RotationTweener* settle = counterMapRotationTweener.Get()) settle->PlayForward();
    // Without a cancel callback a noted unlock stays pending, since OnChangeUserData is not
    // reached.
    if (!onCancel) return;
    OnChangeUserData();
    onCancel();
}

void LobbyLocationSelect::SelectEvent(int singleEventId, int multiEventId) {
    LobbyMap* globe = map.Get();
    // As Decoration the globe no longer follows the touchpad once a choice is made.
    if (globe) globe->mapType = LobbyMapType::Decoration;
    OnChangeUserData();
    if (onSelectEvent) onSelectEvent(singleEventId, multiEventId, globe ? globe->CurrentTimeZone() : LobbyMapTimeZone::Morning);
}

void LobbyLocationSelect::OnChangeUserData() {
    LobbyMap* globe = map.Get();
    // The mark is cleared after the report; with no callback it remains set for a later call.
    if (!globe || !globe->HasUpdateUserData() || !onChangeUserData) return;
    onChangeUserData();
    globe->ResetHasUpdateUserData();
}

void LobbyLocationSelect::OnSubmitCompetition() {
    if (LobbyMap* globe = map.Get()) globe->mapType = LobbyMapType::Decoration;
    if (!onSubmitCompetition) return;
    OnChangeUserData();
    onSubmitCompetition();
}

void LobbyLocationSelect::OnSubmitLockTimeZone(std::shared_ptr<const MasterEvent> firstAfternoonMasterEvent) {
    if (onSubmitLockTimeZone) onSubmitLockTimeZone(std::move(firstAfternoonMasterEvent));
}

void LobbyLocationSelect::ChangeMapTypeController() {
    if (LobbyMap* globe = map.Get()) globe->mapType = LobbyMapType::Controller;
}

void LobbyLocationSelect::ChangeMapTypeDecoration() {
    if (LobbyMap* globe = map.Get()) globe->mapType = LobbyMapType::Decoration;
}

} // namespace ZUNT::VR::Morv
