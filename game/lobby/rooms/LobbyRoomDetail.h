#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomTypes.h"

namespace Engine {
class SceneObject;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyRoomDetailAvatar;
class LobbyRoomDetailGround;
struct MasterRegion;

/// The window of an online room: the members stand as avatars on a river or
/// sea ground with their level names; a timed room shows its watch, an id
/// room its id and, to its master, the start and switch buttons.
class LobbyRoomDetail : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data ----------------------------------------------------------------------
    std::vector<Engine::Ref<LobbyRoomDetailAvatar>> playerAvatarList;
    /// 0 the default ground, 1 the sea.
    std::vector<Engine::Ref<LobbyRoomDetailGround>> groundList;
    Engine::Ref<Engine::SceneObject> leaveButton;
    Engine::Ref<Engine::SceneObject> masterLeaveButton;
    Engine::Ref<Engine::SceneObject> startButton;
    Engine::Ref<Engine::SceneObject> enableStartButtonObject;
    Engine::Ref<Engine::SceneObject> disableStartButtonObject;
    Engine::Ref<Engine::SceneObject> switchRandomMatchButton;
    Engine::Ref<Engine::SceneObject> roomIdObject;
    Engine::Ref<Engine::UI::Text> roomIdText;
    Engine::Ref<Engine::SceneObject> remainingTimeObject;
    Engine::Ref<Engine::UI::Text> counterText;
    Engine::Ref<Engine::UI::Image> timeCountImage;
    /// The watch; shown and hidden with the remaining time.
    Engine::Ref<Engine::SceneObject> watchObject;
    Engine::Ref<Engine::SceneObject> playerWaitText;
    Engine::Ref<Engine::SceneObject> gameStartWaitText;

    Callback onLeaveRoom;
    Callback onSubmitStart;
    Callback onSubmitSwitchRandomMatch;

    // --- set-up and the room --------------------------------------------------------------
    void Initialize(const MasterRegion* masterRegion);
    void WaitConnect();
    void JoinRoom() { waitConnect = false; }
    /// The members by ascending actor id: those shown keep their slots, new ones take the lowest free slot.
    void SetPlayers(const std::vector<Platform::RoomMember>& members);
    void CleanupAvatars();
    void DecideRoom(const std::vector<Platform::RoomMember>& members, bool isShowFlag);
    void AvatarsGoFish();

    // --- layouts ----------------------------------------------------------------------------
    void ShowTimedMatchUI(float maxWaitSeconds);
    void ShowMasterJudgementMatchUI(bool isMaster, const std::string& roomId);
    void SetStartEnable(bool canStart);
    void SetRemainStartWaitSeconds(float seconds);
    void SetToWaitForStart();
    void ShowRemainingTime();
    void HideRemainingTime();
    void PlayCountSE();
    void StopCountSE();

    // --- buttons ------------------------------------------------------------------------------
    void LeaveRoom();
    void OnSubmitStart();
    void OnSubmitSwitchRandomMatch();
    void OnCancelPressed() override;
    bool CanCancel() const { return isShownSelfAvatar; }

    // --- what the player sees ---------------------------------------------------------------
    int UseGroundIndex() const { return useGroundIndex; }
    bool IsMatchingDone() const { return isMatchingDone; }
    bool IsWaitForStart() const { return isWaitForStart; }
    bool IsShownSelfAvatar() const { return isShownSelfAvatar; }
    bool CanStart() const { return canStart; }
    /// The gauge's target, 0 to 1.
    float GaugeTarget() const { return currentSecondsGuageValue; }
    /// The slot holding that member, or null.
    LobbyRoomDetailAvatar* SlotOf(int actorId) const;
    LobbyRoomDetailGround* UsedGround() const;

protected:
    void Tick() override;

private:
    /// Leaving, starting and switching are allowed.
    bool AcceptsButtons() const;
    void OnAvatarGenerated(LobbyRoomDetailAvatar& slot);
    void OnAvatarAppearFinished(LobbyRoomDetailAvatar& slot);
    /// Destroys the slot's avatar (the leave sound when it held a member) and empties it.
    void EmptySlot(LobbyRoomDetailAvatar& slot);
    void PostSound(std::string_view eventName) const;

    int useGroundIndex = 0;
    bool waitConnect = false;
    bool isMatchingDone = false;
    bool isWaitForStart = false;
    bool isShownSelfAvatar = false;
    bool canStart = false;
    float maxWaitSeconds = 30.0f;
    float currentSecondsGuageValue = 0.0f;
};

} // namespace ZUNT::VR::Morv
