/*
 * Names a networked player's scene object by ownership, after the base class has handled the
 * network instantiation.
 */
#include "game/foundation/room/NetworkPlayer.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void NetworkPlayer::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    Owner().SetName(IsMine() ? "NetworkPlayer_Self" : "NetworkPlayer_Other");
}

} // namespace ZUNT::VR::Morv
