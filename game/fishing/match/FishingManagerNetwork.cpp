/*
 * Carries the match commands between the clients of a room as one RPC whose first parameter is the
 * command number. SendEvent packs a command with its arguments and addresses it to all; on arrival
 * the handler checks that the sender is the room's master client and passes the command to the
 * scene's FishingManager. The sending side makes no such check, so a command sent by another
 * member is dropped where it is received.
 */
#include "game/fishing/match/FishingManagerNetwork.h"

#include <string>

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingManager.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace {
using Kind = Platform::RoomValueType;
using Cmd = FishingManagerNetwork::Command;

int Value(Cmd c) { return static_cast<int>(c); }
} // namespace

// A number outside the enum falls through to "Unknown", so the handler can log a command before
// knowing who sent it.
const char* FishingManagerNetwork::ToString(Command command) {
    switch (command) {
    case Cmd::FishingStartCountDown: return "FishingStartCountDown";
    case Cmd::FishingEndCountDown: return "FishingEndCountDown";
    case Cmd::ReadyOpeningCeremony: return "ReadyOpeningCeremony";
    case Cmd::ReadyAwardingCeremony: return "ReadyAwardingCeremony";
    case Cmd::UpdateRanking: return "UpdateRanking";
    case Cmd::FishingSyncTimeHalf: return "FishingSyncTimeHalf";
    case Cmd::FishingSyncTime60: return "FishingSyncTime60";
    case Cmd::FishingSyncTime10: return "FishingSyncTime10";
    case Cmd::FishingSyncCountDown: return "FishingSyncCountDown";
    }
    return "Unknown";
}

void FishingManagerNetwork::OnCreate() {
    NetworkedObject::OnCreate();
    // Each entry lists only the types that follow the command number, in sending order.
    // UpdateRanking takes owner ids, ranks and scores as ints, then score times as floats. A new
    // command needs its entry here.
    RegisterRpc(std::string(RPC_NAME),
                Platform::RpcSignature::Commands({
                    {Value(Cmd::FishingStartCountDown), {}},
                    {Value(Cmd::FishingEndCountDown), {}},
                    {Value(Cmd::ReadyOpeningCeremony), {}},
                    {Value(Cmd::ReadyAwardingCeremony), {}},
                    {Value(Cmd::UpdateRanking), {Kind::IntArray, Kind::IntArray, Kind::IntArray, Kind::FloatArray}},
                    {Value(Cmd::FishingSyncTimeHalf), {Kind::Int}},
                    {Value(Cmd::FishingSyncTime60), {Kind::Int}},
                    {Value(Cmd::FishingSyncTime10), {Kind::Int}},
                    {Value(Cmd::FishingSyncCountDown), {Kind::Int}},
                }),
                [this](const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
                    RPC_FishingManagerEvent(parameters, info);
                });
}

void FishingManagerNetwork::SendEvent(Command command, Platform::RoomValue arguments) {
    Platform::RoomValue parameters = Platform::RoomValue::array({static_cast<int>(command)});
    // Arguments are appended one by one, not nested: four ranking arrays give five parameters,
    // with the command at 0. Anything but an array, such as null, sends the command alone.
    if (arguments.is_array())
        for (Platform::RoomValue& argument : arguments) parameters.push_back(std::move(argument));
    RPC(RPC_NAME, Platform::RpcRecipients::All, std::move(parameters));
}

void FishingManagerNetwork::RPC_FishingManagerEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    const auto command = static_cast<Command>(parameters[0].get<int>());
    // The clock, the ranking and the ceremony's go belong to the master client alone.
    const Platform::Room* room = Platform::RoomService::Of(GetWorld()).CurrentRoom();
    // Without a current room there is no master to compare with, so the command is dropped too.
    if (!room || info.sender.actorId != room->masterClientId) {
        DEBUG_LOG_WARNING("Dropped {0} from member {1}: only the master client sends match commands", ToString(command),
                          info.sender.actorId);
        return;
    }
    DEBUG_LOG_INFO("[FishingEvent] Receive cmd:{0} playerId:{1}", ToString(command), OwnerId());
    // Outside the fishing scene there is no manager and the command is ignored.
    if (FishingManager* manager = FishingManager::Find()) manager->OnEventReceived(command, parameters);
}

} // namespace ZUNT::VR::Morv
