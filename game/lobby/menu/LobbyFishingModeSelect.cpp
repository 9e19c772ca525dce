/*
 * Fills the mode window from a pair of event ids and reports which mode the player picks. SetData
 * stores the ids, hides the button of an event whose id is 0 and has UpdateStarCount add up the
 * stars from the master tables and the player's catches. The Select methods later pass the stored
 * ids to the callbacks, so SetData has to run before a press can report a real event.
 */
#include "game/lobby/menu/LobbyFishingModeSelect.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "framework/core/Debug.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/foundation/userdata/PlayerData.h"

namespace ZUNT::VR::Morv {

namespace {

void ShowIf(const Engine::Ref<ZUNT::VR::UI3DButton>& button, bool shown) {
    if (ZUNT::VR::UI3DButton* b = button.Get()) b->Owner().SetActive(shown);
}

} // namespace

void LobbyFishingModeSelect::SetData(int single, int multi, const std::string& roomId) {
    singleEventId = single;
    multiEventId = multi;
    ShowIf(singleButton, single != 0);
    ShowIf(multiButton, multi != 0);
    UpdateStarCount(single, singleParameterObject.Get(), currentSingleStarCountText.Get(), totalSingleStarCountText.Get());
    UpdateStarCount(multi, multiParameterObject.Get(), currentMultiStarCountText.Get(), totalMultiStarCountText.Get());
    // One of the two texts is enabled at a time: the id itself, or the placeholder when the id is
    // empty.
    if (Engine::UI::Text* id = roomIdText.Get()) {
        id->text = roomId;
        id->SetEnabled(!roomId.empty());
    }
    if (Engine::UI::Text* empty = emptyRoomIdText.Get()) empty->SetEnabled(roomId.empty());
}

void LobbyFishingModeSelect::UpdateStarCount(int eventId, Engine::SceneObject* parameterObject, Engine::UI::Text* currentText,
                                             Engine::UI::Text* totalText) {
    // With no event the object is hidden and the texts keep their former values.
    if (eventId == 0) {
        if (parameterObject) parameterObject->SetActive(false);
        return;
    }
    if (parameterObject) parameterObject->SetActive(true);
    int earned = 0;
    int possible = 0;
    const auto masterEvent = MasterEventCollection::Get(eventId);
    const auto eventAreas = MasterEventAreaCollection::Instance();
    const auto fishAreas = MasterFishAreaCollection::Instance();
    const auto* areas = masterEvent && eventAreas ? eventAreas->GetAreaByGroupId(masterEvent->eventAreaGroupId) : nullptr;
    // The object stays visible in this case and the texts read 0 and 0.
    if (!areas) {
        DEBUG_LOG_ERROR("Event {0} has no fishing areas; its stars read 0", eventId);
    } else {
        // Each species counts once, however many of the event's areas hold it.
        std::vector<int> groups;
        // Areas can share a fish group; collecting the distinct ids first avoids walking the same
        // list twice.
        for (const auto& area : *areas)
            if (area && std::find(groups.begin(), groups.end(), area->fishAreaGroupId) == groups.end())
                groups.push_back(area->fishAreaGroupId);
        std::unordered_set<int> counted;
        const PlayerData& player = LobbyMenuParts::Player();
        for (int group : groups) {
            const auto* entries = fishAreas ? fishAreas->GetFishAreaByGroupId(group) : nullptr;
            if (!entries) continue;
            for (const auto& entry : *entries) {
                // insert reports false for a fish already met in another group, so a fish in two
                // groups adds 4 to the total, not 8.
                if (!entry || !counted.insert(entry->fishId).second) continue;
                // An uncaught species adds nothing here but still raises the total: with two
                // species and one caught at 3 points, the texts read 3 and 8.
                if (const FishData* caught = player.GetFishData(entry->fishId)) earned += FishUtils::GetFishGradePoint(*caught);
                possible += STARS_PER_SPECIES;
            }
        }
    }
    if (currentText) currentText->text = std::to_string(earned);
    if (totalText) totalText->text = std::to_string(possible);
}

void LobbyFishingModeSelect::SelectSingle() {
    if (onSelectSingle) onSelectSingle(singleEventId);
}

void LobbyFishingModeSelect::SelectMulti() {
    if (onSelectMulti) onSelectMulti(multiEventId);
}

void LobbyFishingModeSelect::OnSubmitRoomId() {
    if (onSubmitRoomId) onSubmitRoomId();
}

void LobbyFishingModeSelect::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
