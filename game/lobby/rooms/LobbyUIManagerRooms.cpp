// The lobby UI manager's room windows: the room detail, the room list and the room id pair.

#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomIdWindows.h"
#include "game/lobby/rooms/LobbyRoomSelect.h"

namespace ZUNT::VR::Morv {

// Everything the window needs is set before ShowWindow: the three callbacks, then the waiting
// state, then the region data. Without a window the call returns at once, so onShowRoomDetail is
// dropped and never runs; a caller must not wait on it alone.
void LobbyUIManager::ShowRoomDetail(Callback onLeaveRoom, Callback onSubmitStart, Callback onSubmitSwitchRandomMatch,
                                    const MasterRegion* masterRegion, Callback onShowRoomDetail) {
    LobbyRoomDetail* window = roomDetail.Get();
    if (!window) return;
    window->onLeaveRoom = std::move(onLeaveRoom);
    window->onSubmitStart = std::move(onSubmitStart);
    window->onSubmitSwitchRandomMatch = std::move(onSubmitSwitchRandomMatch);
    window->WaitConnect();
    window->Initialize(masterRegion);
    ShowWindow(window, false, std::move(onShowRoomDetail));
}

// The pointer goes on unchecked, so HideWindow has to accept null; the same holds for
// IsActiveWindow and the other hides below.
void LobbyUIManager::HideRoomDetail(Callback onFinished) { HideWindow(roomDetail.Get(), std::move(onFinished), false); }

bool LobbyUIManager::IsActiveRoomDetail() const { return IsActiveWindow(roomDetail.Get()); }

// Forwards one method call to the room detail window, or does nothing when there is none. The
// argument is pasted after the arrow, so the name is looked up on the window and its arguments are
// evaluated only if the window exists. The do/while makes each use a single statement that takes
// its own semicolon.
#define ROOM_DETAIL(call)                                                   \
    do {                                                                    \
        if (LobbyRoomDetail* window = roomDetail.Get()) window->call;       \
    } while (false)

void LobbyUIManager::ShowTimedRoomDetailUI(float maxWaitSeconds) { ROOM_DETAIL(ShowTimedMatchUI(maxWaitSeconds)); }
void LobbyUIManager::ShowMasterJudgementRoomDetailUI(bool isMaster, const std::string& roomId) {
    ROOM_DETAIL(ShowMasterJudgementMatchUI(isMaster, roomId));
}
void LobbyUIManager::SetStartEnableRoomDetail(bool enable) { ROOM_DETAIL(SetStartEnable(enable)); }
// The inner JoinRoom is the window's method, not this one, so nothing recurses.
void LobbyUIManager::JoinRoom() { ROOM_DETAIL(JoinRoom()); }
void LobbyUIManager::SetRoomPlayers(const std::vector<Platform::RoomMember>& players) { ROOM_DETAIL(SetPlayers(players)); }
void LobbyUIManager::CleanupRoomAvatars() { ROOM_DETAIL(CleanupAvatars()); }
void LobbyUIManager::SetRemainStartWaitSeconds(float seconds) { ROOM_DETAIL(SetRemainStartWaitSeconds(seconds)); }
void LobbyUIManager::SetRoomDetailWaitForStartMessage() { ROOM_DETAIL(SetToWaitForStart()); }
void LobbyUIManager::ShowRoomDetailRemainingTime() { ROOM_DETAIL(ShowRemainingTime()); }
void LobbyUIManager::HideRoomDetailRemainingTime() { ROOM_DETAIL(HideRemainingTime()); }
void LobbyUIManager::DecideRoom(const std::vector<Platform::RoomMember>& players, bool isShowFlag) {
    ROOM_DETAIL(DecideRoom(players, isShowFlag));
}
void LobbyUIManager::PlayRoomDetailCountSE() { ROOM_DETAIL(PlayCountSE()); }
void LobbyUIManager::StopRoomDetailCountSE() { ROOM_DETAIL(StopCountSE()); }

#undef ROOM_DETAIL

// Replaces all four callbacks on each showing, so an empty one clears its predecessor. The rooms
// themselves are not passed here but arrive through SetRooms.
void LobbyUIManager::ShowRoomSelect(Callback onCreateRoom, std::function<void(const Platform::RoomInfo&)> onSelectRoom,
                                    Callback onUpdateRoomList, Callback onCancel) {
    LobbyRoomSelect* window = roomSelect.Get();
    if (!window) return;
    window->onCreateRoom = std::move(onCreateRoom);
    window->onSelectRoom = std::move(onSelectRoom);
    window->onUpdateRoomList = std::move(onUpdateRoomList);
    window->onCancel = std::move(onCancel);
    ShowWindow(window, false);
}

void LobbyUIManager::HideRoomSelect() { HideWindow(roomSelect.Get(), {}, false); }

// The manager keeps no copy: rooms given while the window is missing are lost and must be sent
// again.
void LobbyUIManager::SetRooms(const std::vector<Platform::RoomInfo>& rooms) {
    if (LobbyRoomSelect* window = roomSelect.Get()) window->SetRooms(rooms);
}

// The id and its four callbacks go in together before the window is shown, so an earlier showing's
// id is not left standing beside new callbacks.
void LobbyUIManager::ShowConfirmRoomId(const std::string& id, Callback onSubmitReset, Callback onSubmitOk, Callback onSubmitEdit,
                                       Callback onCancel) {
    LobbyConfirmRoomId* window = confirmRoomId.Get();
    if (!window) return;
    window->SetData(id, std::move(onSubmitReset), std::move(onSubmitOk), std::move(onSubmitEdit), std::move(onCancel));
    ShowWindow(window, false);
}

void LobbyUIManager::HideConfirmRoomId(Callback onFinished) { HideWindow(confirmRoomId.Get(), std::move(onFinished), false); }

// Unlike the confirmation, OK here takes a string, which lets the editor hand back an id.
void LobbyUIManager::ShowEditId(const std::string& id, Callback onSubmitCancel, std::function<void(const std::string&)> onSubmitOk) {
    LobbyEditRoomId* window = editRoomId.Get();
    if (!window) return;
    window->SetData(id, std::move(onSubmitCancel), std::move(onSubmitOk));
    ShowWindow(window, false);
}

void LobbyUIManager::HideEditId() { HideWindow(editRoomId.Get(), {}, false); }

} // namespace ZUNT::VR::Morv
