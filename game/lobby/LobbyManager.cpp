/*
 * Runs the lobby's state machine and keeps the members of a room in step through one remote call.
 * SendRoomEvent packs the command and the current count into an array, RPC sends it, and
 * RPC_RoomEvent checks the sender on arrival and turns the command into a matching event. OnCreate
 * has to find a network view for either direction to work, and Tick does nothing until Initialize
 * has built the machine.
 */
#include "game/lobby/LobbyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Debug.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace {
using Kind = Platform::RoomValueType;

int Value(RoomCommand command) { return static_cast<int>(command); }
} // namespace

// The values are reached through the world and need no manager, so another scene can write them
// while no lobby exists.
LobbyManager::Statics& LobbyManager::Statics::Of(Engine::World& world) { return world.Value<Statics>(); }

LobbyManager::LobbyManager() = default;
LobbyManager::~LobbyManager() = default;

void LobbyManager::OnCreate() {
    // A view assigned beforehand is kept; otherwise it is looked up on the manager's own object.
    // With neither, no receiver is registered.
    if (!networkView) networkView = Owner().GetComponent<Platform::NetworkObjectView>();
    Platform::NetworkObjectView* view = networkView.Get();
    if (!view) return;
    view->RegisterRpc(std::string(RPC_ROOM_EVENT), RoomEventSignature({Kind::Int, Kind::Float}),
                      [this](const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
                          RPC_RoomEvent(parameters, info);
                      },
                      this);
}

void LobbyManager::Initialize() {
    // The machine is stored before its first state is entered, so code running during that change
    // already finds it through StateMachine().
    stateMachine = std::make_unique<LobbyStateMachine>();
    stateMachine->ChangeState(LobbyStateMachine::LobbyState::Initial);
}

float LobbyManager::RemainStartWaitSeconds() const {
    // With 12 seconds counted, 30 - 12 leaves 18; a count of 31 gives 0 instead of -1.
    return std::max(DEFAULT_START_WAIT_SECONDS - elapsedStartWaitSeconds, 0.0f);
}

int LobbyManager::MenuStateToIndex(LobbyStateMachine::LobbyState state) {
    using S = LobbyStateMachine::LobbyState;
    switch (state) {
        case S::MyRoomSelect: return 3;
        case S::Shop: return 1;
        case S::AquariumSelect: return 2;
        default: return 0;
    }
}

void LobbyManager::SendRoomEvent(RoomCommand command) {
    const Platform::NetworkObjectView* view = networkView.Get();
    // The count travels with every command, although the receiver reads it for the sync command
    // alone. The receiver goes by position, so the order here must match the indexes in
    // RPC_RoomEvent.
    RPC(RPC_ROOM_EVENT, Platform::RpcRecipients::All,
        Platform::RoomValue::array({Value(command), view ? view->OwnerId() : -1, elapsedStartWaitSeconds}));
}

void LobbyManager::RPC_RoomEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    const auto command = static_cast<RoomCommand>(parameters[0].get<int>());
    // Starting, deciding, switching and the start wait's count are the master client's alone.
    if (!IsFromRoomMaster(GetWorld(), command, info)) return;
    DEBUG_LOG_INFO("[RoomEvent] Receive cmd:{0}", ToString(command));
    MatchingManager* matching = MatchingManager::Instance();
    // There is no default case, so a number that matches no command raises no event.
    switch (command) {
        case RoomCommand::CMD_START: matching->NotifyMatchingRoomEvent(MatchingEvent::START_ROOM); break;
        case RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS:
            // The master receives its own message too; taking the value would set its count back
            // to what it was at sending.
            if (!matching->IsMaster()) {
                // The count decides when everyone leaves: a value outside the wait is not taken.
                const float elapsed = parameters[2].get<float>();
                // NaN compares false against both bounds, so it needs the separate finite check.
                // Both ends are accepted: 0 is a fresh wait, and 30 is the value at which
                // CanStartFishing becomes true.
                if (!std::isfinite(elapsed) || elapsed < 0.0f || elapsed > DEFAULT_START_WAIT_SECONDS) {
                    DEBUG_LOG_WARNING("Dropped room event {0}: {1} seconds is outside the start wait", ToString(command), elapsed);
                    // Returning here also skips the matching event, so listeners are not told of a
                    // count that was not taken.
                    return;
                }
                elapsedStartWaitSeconds = elapsed;
            }
            matching->NotifyMatchingRoomEvent(MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS);
            break;
        case RoomCommand::CMD_DECIDE: matching->NotifyMatchingRoomEvent(MatchingEvent::DECIDE_ROOM); break;
        case RoomCommand::CMD_SWITCH_MATCHING_TIMED:
            matching->NotifyMatchingRoomEvent(MatchingEvent::CHANGE_MATCHING_TIMED);
            break;
    }
}

void LobbyManager::RPC(std::string_view methodName, Platform::RpcRecipients target, Platform::RoomValue parameters) {
    if (!MatchingManager::Instance()->IsConnected()) return;
    Platform::NetworkObjectView* view = networkView.Get();
    // The line is below the logger's level; the array is only turned into text when it would be written.
    if constexpr (Debug::LogLevel::Info >= Debug::logLevel) {
        DEBUG_LOG_INFO("[RPC] methodName:{0}, playerId:{1} command:{2}, parameter length:{3}", methodName,
                       view ? view->OwnerId() : -1, parameters.dump(), parameters.is_array() ? parameters.size() : 0);
    }
    if (!view) {
        DEBUG_LOG_ERROR("The lobby manager has no network view; {0} not sent", methodName);
        return;
    }
    // The array is moved away here, so this must stay after the log line that reads it.
    view->RPC(methodName, target, std::move(parameters));
}

void LobbyManager::Tick() {
    if (stateMachine) stateMachine->Tick();
}

} // namespace ZUNT::VR::Morv
