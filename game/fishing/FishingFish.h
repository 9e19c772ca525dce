#pragma once

#include <optional>

#include "game/fishing/FishInfo.h"
#include "game/foundation/room/NetworkedObject.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// One fish of a match: a room object the master client creates with the
/// fish's record as creation data. Every client builds its copy from that
/// record and lists it with the match; its teardown takes it off the list.
class FishingFish : public NetworkedObject {
public:
    /// The record as it crosses the network: [fishId, areaId, lengthScale, weightScale, areaName].
    static Platform::RoomValue CreationData(const FishInfo& info);
    /// The record from its network form; none (reported) for anything else.
    static std::optional<FishInfo> ReadCreationData(const Platform::RoomValue& data);

    /// The fish's record; none when its creation data was not a fish.
    const std::optional<FishInfo>& Info() const { return fishInfo; }

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    /// The fish's template, "Prefabs/Fish/Fish".
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnTeardown() override;

private:
    std::optional<FishInfo> fishInfo;
};

} // namespace ZUNT::VR::Morv
