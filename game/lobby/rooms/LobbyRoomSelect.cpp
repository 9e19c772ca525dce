/*
 * Fills a fixed set of list buttons with the rooms it is given and reports the player's choice.
 * SetRooms hands each shown entry its room; a press on the entry passes that stored room to the
 * list's onSelectRoom. Update, create and cancel are passed on in the same way, and a callback
 * that is not set is skipped.
 */
#include "game/lobby/rooms/LobbyRoomSelect.h"

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

void LobbyRoomSelectListItem::SetRoomInfo(const Platform::RoomInfo& info) {
    room = info;
    std::string name;
    // Properties that are not an object give end(), and the lookup is then skipped. The name also
    // stays empty if the event or its region is unknown, which clears what a reused entry showed
    // before.
    auto it = room.customProperties.is_object() ? room.customProperties.find("eventId") : room.customProperties.end();
    if (room.customProperties.is_object() && it != room.customProperties.end() && it->is_number_integer())
        if (const auto event = MasterEventCollection::Get(it->get<int>()))
            if (const auto region = MasterRegionCollection::Get(event->regionId)) name = region->name.ToString();
    if (Engine::UI::Text* label = text.Get()) label->text = name;
}

void LobbyRoomSelectListItem::OnSubmit(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSubmit(eventData);
    if (LobbyRoomSelect* owner = list.Get(); owner && owner->onSelectRoom) owner->onSelectRoom(room);
}

void LobbyRoomSelect::SetRooms(const std::vector<Platform::RoomInfo>& rooms) {
    // Hiding all entries first removes leftovers of a longer list. With 8 entries, 3 rooms leave 5
    // hidden; of 10 rooms the last 2 are not listed.
    for (const auto& item : items)
        if (LobbyRoomSelectListItem* i = item.Get()) i->Owner().SetActive(false);
    for (std::size_t n = 0; n < items.size() && n < rooms.size(); ++n)
        if (LobbyRoomSelectListItem* i = items[n].Get()) {
            i->SetRoomInfo(rooms[n]);
            i->Owner().SetActive(true);
        }
}

void LobbyRoomSelect::UpdateRoomList() {
    if (onUpdateRoomList) onUpdateRoomList();
}

void LobbyRoomSelect::CreateRoom() {
    if (onCreateRoom) onCreateRoom();
}

void LobbyRoomSelect::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
