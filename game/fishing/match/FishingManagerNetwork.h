#pragma once

#include <cstdint>
#include <string_view>

#include "game/foundation/room/NetworkedObject.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

/// The match's networked object, placed in the fishing scene so that it is one
/// view on every client. It carries the match-wide commands of the master
/// client as "RPC_FishingManagerEvent" [command, arguments...]; every client,
/// the sender included, hands each to FishingManager::OnEventReceived.
///
/// Every command here is the master client's: one from any other member is
/// dropped with a warning.
class FishingManagerNetwork : public NetworkedObject {
public:
    enum class Command : std::int32_t {
        FishingStartCountDown = 0,
        FishingEndCountDown = 1,
        ReadyOpeningCeremony = 2,
        ReadyAwardingCeremony = 3,
        /// [owner ids], [ranks], [scores], [score times], in rank order.
        UpdateRanking = 4,
        /// The master's elapsed seconds, truncated, with each timer cue.
        FishingSyncTimeHalf = 5,
        FishingSyncTime60 = 6,
        FishingSyncTime10 = 7,
        FishingSyncCountDown = 8,
    };

    static constexpr std::string_view RPC_NAME = "RPC_FishingManagerEvent";
    /// The view id the fishing scene places it under.
    static constexpr int SCENE_VIEW_ID = 41;

    /// Sends [command, arguments...] to all clients (nothing while the room service is disconnected).
    void SendEvent(Command command, Platform::RoomValue arguments = Platform::RoomValue::array());
    /// The receiver: checks the command and its sender, logs it and hands it to the match.
    void RPC_FishingManagerEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);

    static const char* ToString(Command command);

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
