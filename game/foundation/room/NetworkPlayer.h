#pragma once

#include "game/foundation/room/NetworkedObject.h"

namespace ZUNT::VR::Morv {

/// A networked player object: named "NetworkPlayer_Self" on its owner's client
/// and "NetworkPlayer_Other" on every other. The base of the lobby's player.
class NetworkPlayer : public NetworkedObject {
public:
    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;
};

} // namespace ZUNT::VR::Morv
