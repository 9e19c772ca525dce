#pragma once

#include <memory>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/records/FishingCompetitionData.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/RoomCommand.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class LobbyCounterMeter;
class LobbyRotaryCounter;

/// The lobby's manager: owns and ticks the lobby state machine, keeps the
/// room's start countdown and sends and receives the room event
/// "RPC_RoomEvent" through the scene view of its object. What other scenes hand the lobby lives in Statics,
/// which outlive every scene: the lobby reads them after the fishing scene is
/// gone, so each value is shared with (not borrowed from) the match that wrote it.
class LobbyManager : public SingletonComponent<LobbyManager> {
public:
    static constexpr float DEFAULT_START_WAIT_SECONDS = 30.0f;
    static constexpr std::string_view RPC_ROOM_EVENT = "RPC_RoomEvent";
    /// The view id the lobby scene places the manager's view under, the same on every client.
    static constexpr int SCENE_VIEW_ID = 42;

    struct Statics {
        /// The caught fish of the last match; none until a match hands them over.
        std::shared_ptr<std::vector<FishInfo>> fishingResultData;
        /// The local player's result of the last competition; none outside competitions.
        std::shared_ptr<FishingCompetitionData> competitionResultData;
        /// The menu the lobby opens on when it has no result to show.
        LobbyStateMachine::LobbyState DefaultMenuState = LobbyStateMachine::LobbyState::FishingMapSelect;

        static Statics& Of(Engine::World& world);
    };

    LobbyManager();
    ~LobbyManager() override;

    /// A new machine, entered in Initial (which opens the first screen); from now on ticked every frame.
    void Initialize();

    /// None until Initialize.
    LobbyStateMachine* StateMachine() const { return stateMachine.get(); }

    // --- the room's start wait ---------------------------------------------------------
    float defaultStartWaitSeconds() const { return DEFAULT_START_WAIT_SECONDS; }
    /// Seconds left of the start wait, never below 0.
    float RemainStartWaitSeconds() const;
    bool CanStartFishing() const { return elapsedStartWaitSeconds >= DEFAULT_START_WAIT_SECONDS; }

    /// The level to look a table up by: a damaged save's level of 0 or below reads as level 1.
    static int LevelForLookup(int level) { return level < 1 ? 1 : level; }
    /// The turntable's counter of a menu state: own room 3, shop 1, aquarium 2, anything else 0.
    static int MenuStateToIndex(LobbyStateMachine::LobbyState state);

    // --- the room event ------------------------------------------------------------------
    /// Sends [command, owner actor id, elapsedStartWaitSeconds] to every member, this client included.
    void SendRoomEvent(RoomCommand command);
    /// The receiver: a command of the room's master client becomes a matching event
    /// (and a start-wait sync sets the count on the other members).
    void RPC_RoomEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);
    /// Sends a remote call through networkView; nothing is sent while the room service is not connected.
    virtual void RPC(std::string_view methodName, Platform::RpcRecipients target, Platform::RoomValue parameters);

    // --- scene data ---------------------------------------------------------------------
    Engine::Ref<Platform::NetworkObjectView> networkView;
    /// The turntable of the menu's counters and its meter.
    Engine::Ref<LobbyRotaryCounter> rotaryCounter;
    Engine::Ref<LobbyCounterMeter> counterMeter;

    LobbyRotaryCounter* RotaryCounter() const { return rotaryCounter.Get(); }
    LobbyCounterMeter* CounterMeter() const { return counterMeter.Get(); }

    std::unique_ptr<LobbyStateMachine> stateMachine;
    /// Seconds of the room's start wait counted so far.
    float elapsedStartWaitSeconds = 0.0f;

protected:
    /// Receives the room event on the scene view.
    void OnCreate() override;
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
