/*
 * Fills the competition cards and passes their presses, the room id press and cancel on to the
 * callbacks given in SetData. SetData only stores the events, and Show fills the cards from them,
 * so SetData has to come first. A press goes from the card, with its event's id, to the list,
 * which reports changed player data before it calls its own callback. hasUpdateUserData links the
 * two halves: UpdateList raises it on recording a newly opened competition, and OnChangeUserData
 * clears it after the report.
 */
#include "game/lobby/menu/LobbyCompetitionSelect.h"

#include <utility>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/menu/LobbyLock.h"
#include "game/lobby/menu/LobbyMenuParts.h"

namespace ZUNT::VR::Morv {

void LobbyCompetitionListItem::SetData(EventCallback submit, EventCallback submitInformation,
                                       std::shared_ptr<const MasterEvent> event) {
    onSubmit = std::move(submit);
    onSubmitInformation = std::move(submitInformation);
    masterEvent = std::move(event);
    // Without an event the texts and picture are left alone, and both submit handlers do nothing
    // because they check masterEvent.
    if (!masterEvent) return;
    if (Engine::UI::Image* picture = backgroundImage.Get(); picture && LobbyResourceLoader::HasInstance())
        picture->sprite = LobbyResourceLoader::Instance()->GetCompetitionListItemBackground(masterEvent->id);
    if (Engine::UI::Text* name = eventNameText.Get()) name->text = masterEvent->name.ToString();
    if (Engine::UI::Text* medals = medalNumberText.Get()) {
        const CompetitionData* record = LobbyMenuParts::Player().GetCompetitionData(masterEvent->id);
        medals->text = std::to_string(record ? record->MedalCount() : 0);
    }
}

void LobbyCompetitionListItem::OnSubmit() {
    if (onSubmit && masterEvent) onSubmit(masterEvent->id);
}

void LobbyCompetitionListItem::OnSubmitInformation() {
    if (onSubmitInformation && masterEvent) onSubmitInformation(masterEvent->id);
}

void LobbyCompetitionSelect::SetData(EventCallback submit, EventCallback submitInformation, Callback cancel,
                                     Callback submitRoomId, Callback changeUserData,
                                     std::vector<std::shared_ptr<const MasterEvent>> events, const std::string& roomId) {
    onSubmit = std::move(submit);
    onSubmitInformation = std::move(submitInformation);
    onCancel = std::move(cancel);
    onSubmitRoomId = std::move(submitRoomId);
    onChangeUserData = std::move(changeUserData);
    masterEventList = std::move(events);
    // The two labels take turns: a room id shows roomIdText, an empty string shows
    // emptyRoomIdText.
    if (Engine::UI::Text* id = roomIdText.Get()) {
        id->text = roomId;
        id->SetEnabled(!roomId.empty());
    }
    if (Engine::UI::Text* empty = emptyRoomIdText.Get()) empty->SetEnabled(roomId.empty());
}

void LobbyCompetitionSelect::Show() {
    UI3DGroup::Show();
    UpdateList();
}

void LobbyCompetitionSelect::UpdateList() {
    if (masterEventList.empty()) return;
    PlayerData& player = LobbyMenuParts::Player();
    // The cards keep these callbacks, so they capture a Ref that is checked at each press rather
    // than a bare pointer to the list.
    const Engine::Ref<LobbyCompetitionSelect> self(this);
    for (size_t i = 0; i < competitionListItemList.size(); ++i) {
        LobbyCompetitionListItem* card = competitionListItemList[i].Get();
        if (!card) continue;
        // A null event switches off its own card without moving later ones up: an event, a null
        // and another event fill slots 0 and 2.
        if (i >= masterEventList.size() || !masterEventList[i]) {
            card->Owner().SetActive(false);
            continue;
        }
        const MasterEvent& event = *masterEventList[i];
        card->Owner().SetActive(true);
        card->SetData(
            [self](int id) {
                if (LobbyCompetitionSelect* list = self.Get()) list->OnSubmit(id);
            },
            [self](int id) {
                if (LobbyCompetitionSelect* list = self.Get()) list->OnSubmitInformation(id);
            },
            masterEventList[i]);
        LobbyLock* lock = card->Lock();
        // The unlock level itself is enough: with unlockLevel 10, level 9 shows the padlock and
        // level 10 does not. An open competition whose unlock was already seen just hides it.
        if (player.Level() < event.unlockLevel) {
            if (lock) lock->Show();
        } else if (player.HasSeenEventUnlock(event.id)) {
            if (lock) lock->Hide();
        } else {
            if (lock) lock->AnimateUnlock();
            // Recorded even if the card has no lock, so the next UpdateList takes the seen branch
            // and the animation does not repeat. Only the flag is raised here, so several unlocks
            // in one pass lead to a single report.
            player.AddEventUnlockSeen(event.id);
            hasUpdateUserData = true;
        }
    }
}

void LobbyCompetitionSelect::OnChangeUserData() {
    // With no callback set the flag stays up, and the change is reported by a later press once
    // there is one.
    if (!hasUpdateUserData || !onChangeUserData) return;
    onChangeUserData();
    hasUpdateUserData = false;
}

void LobbyCompetitionSelect::OnSubmit(int eventId) {
    if (!onSubmit) return;
    // The report comes first, so the changed data is handed over before the submit callback can
    // lead away from the list. The other presses keep the same order.
    OnChangeUserData();
    onSubmit(eventId);
}

void LobbyCompetitionSelect::OnSubmitInformation(int eventId) {
    if (!onSubmitInformation) return;
    OnChangeUserData();
    onSubmitInformation(eventId);
}

void LobbyCompetitionSelect::OnSubmitRoomId() {
    if (!onSubmitRoomId) return;
    OnChangeUserData();
    onSubmitRoomId();
}

void LobbyCompetitionSelect::OnCancelPressed() {
    // The group handles the cancel even when the list has no callback for it.
    UI3DGroup::OnCancelPressed();
    if (!onCancel) return;
    OnChangeUserData();
    onCancel();
}

} // namespace ZUNT::VR::Morv
