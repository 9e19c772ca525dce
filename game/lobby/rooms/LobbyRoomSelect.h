#pragma once

#include <functional>
#include <vector>

#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomTypes.h"

namespace Engine::UI {
class Text;
}

namespace ZUNT::VR::Morv {

class LobbyRoomSelect;

/// One listed room: the name of its event's region.
class LobbyRoomSelectListItem : public ZUNT::VR::UI3DButton {
public:
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<LobbyRoomSelect> list;

    void SetRoomInfo(const Platform::RoomInfo& room);
    const Platform::RoomInfo& Room() const { return room; }
    /// The button's own handling, then the list's onSelectRoom.
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;

private:
    Platform::RoomInfo room;
};

/// The list of rooms the lobby lists, with update, create and cancel.
class LobbyRoomSelect : public ZUNT::VR::UI3DGroup {
public:
    std::vector<Engine::Ref<LobbyRoomSelectListItem>> items;

    std::function<void(const Platform::RoomInfo&)> onSelectRoom;
    std::function<void()> onUpdateRoomList;
    std::function<void()> onCreateRoom;
    std::function<void()> onCancel;

    /// Every entry hidden, then one shown per room while entries last.
    void SetRooms(const std::vector<Platform::RoomInfo>& rooms);
    void UpdateRoomList();
    void CreateRoom();
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
