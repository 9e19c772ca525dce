#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/statemachine/StateMachine.h"
#include "game/foundation/room/MatchingEvent.h"
#include "game/lobby/RoomCommand.h"
#include "game/lobby/matching/LobbyMatchingState.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class LobbyManager;
class LobbyUIManager;
class MatchingManager;
class PlayerData;
struct MasterEvent;
class LobbyMatchingIdleState;
class LobbyMatchingConnectState;
class LobbyMatchingSearchRandomRoomState;
class LobbyMatchingSearchIdSpecifiedRoomState;
class LobbyMatchingTimedMatchState;
class LobbyMatchingMasterJudgementMatchState;
class LobbyMatchingDecideState;

/// Brings up to six players into one room for the chosen event and starts
/// them together: connect, find a room at random or by the player's room id,
/// wait for players (a shared count or the master's judgement), give every
/// member a distinct seat and start. Owned by the area selection, which feeds
/// it frames and matching events and hears its three outcomes.
class LobbyMatchingStateMachine : public ZUNT::VR::StateMachine<LobbyMatchingState, LobbyMatchingStateMachine> {
    using Base = ZUNT::VR::StateMachine<LobbyMatchingState, LobbyMatchingStateMachine>;

public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(int errorMessageId)>;

    enum class MatchingState {
        Idle = 0,
        Connect = 1,
        SearchRandomRoom = 2,
        SearchIdSpecifiedRoom = 3,
        TimedMatching = 4,
        MasterJudgementMatching = 5,
        Deciding = 6,
    };
    /// The room property "Type".
    enum class MatchingType { TimedMatching = 0, MasterJudgementMatching = 1 };

    static constexpr int PLAYER_MAX = 6;
    static constexpr int MIN_PARTICIPANTS_IN_MULTI = 2;
    static constexpr int MIN_PARTICIPANTS_IN_COMPETITOIN = 2;
    static constexpr int MatchingPlayerMax() { return PLAYER_MAX; }
    static constexpr int MinParticipantsInMulti() { return MIN_PARTICIPANTS_IN_MULTI; }
    static constexpr int MinParticipantsInCompetition() { return MIN_PARTICIPANTS_IN_COMPETITOIN; }

    // Room errors, as system string ids.
    static constexpr int LOBBY_MAP_ERROR_ROOM_JOIN = 204000;
    static constexpr int LOBBY_MAP_ERROR_MULTI_PLAY_CONNECTION = 204001;
    static constexpr int LOBBY_MAP_ID_SPECIFIED_MATCHING_FAILD_MESSAGE = 205003;

    static constexpr std::string_view ROOM_PROPERTY_EVENT_ID = "eventId";
    static constexpr std::string_view ROOM_PROPERTY_TYPE = "Type";

    LobbyMatchingStateMachine(Callback onFinishMatching, Callback onEndServiceEvent, ErrorCallback onErrorPrepareRoom);
    ~LobbyMatchingStateMachine() override;
    LobbyMatchingStateMachine(const LobbyMatchingStateMachine&) = delete;
    LobbyMatchingStateMachine& operator=(const LobbyMatchingStateMachine&) = delete;

    /// Exit, then Enter (also for the current state); a value outside the enumeration is ignored.
    void ChangeState(MatchingState state);
    using Base::ChangeState;
    /// The current state's value; none before the first change.
    std::optional<MatchingState> CurrentStateValue() const;
    /// Waiting for players in a room: timed or master's judgement.
    bool IsMatchingState() const;

    void Tick();
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters);

    // --- outcomes -----------------------------------------------------------------------
    void OnFinishMatching();
    void OnEndServiceEvent();
    void OnErrorPrepareRoom(int errorMessageId);

    // --- what the states use -------------------------------------------------------------
    MatchingManager& Matching() const;
    /// The lobby's manager of the current world.
    LobbyManager* Lobby() const;
    /// The lobby's window door of the current world; a window it lacks is simply not shown.
    LobbyUIManager* UI() const;
    PlayerData& Player() const;
    /// The event chosen for the match, and its record (null when the table has none).
    int EventId() const;
    const MasterEvent* CurrentEvent() const;
    /// A Multi or Competition event with more than one member in the room.
    bool IsCompleteNeedMember() const;
    bool IsFullMember() const;
    /// The room detail is the window in front (the master counts aloud only then).
    virtual bool IsRoomDetailActive() const;
    /// The members sorted by actor id, shown in the room detail.
    void ShowRoomMembers() const;
    void SetPlayerProperty(std::string_view key, Platform::RoomValue value) const;
    /// Elapsed seconds of the room's start wait (kept by the lobby manager).
    float& ElapsedStartWaitSeconds() const;
    virtual void SendRoomEvent(RoomCommand command) const;
    /// The guide's line while waiting in a room.
    void PlayWaitingNavigate() const;
    /// "Stage{0}Id{1}".
    static std::string GenerateRoomName(int eventId, std::string_view roomId);

private:
    LobbyMatchingState* StateObject(MatchingState state) const;

    Callback onFinishMatching;
    Callback onEndServiceEvent;
    ErrorCallback onErrorPrepareRoom;

    std::unique_ptr<LobbyMatchingIdleState> idleState;
    std::unique_ptr<LobbyMatchingConnectState> connectState;
    std::unique_ptr<LobbyMatchingSearchRandomRoomState> randomRoomSearchState;
    std::unique_ptr<LobbyMatchingSearchIdSpecifiedRoomState> idSpecifiedRoomSearchState;
    std::unique_ptr<LobbyMatchingTimedMatchState> timedMatchState;
    std::unique_ptr<LobbyMatchingMasterJudgementMatchState> masterJudgementMatchState;
    std::unique_ptr<LobbyMatchingDecideState> decideState;
};

} // namespace ZUNT::VR::Morv
