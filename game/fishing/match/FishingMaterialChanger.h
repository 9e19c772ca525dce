#pragma once

#include <memory>
#include <vector>

#include "game/foundation/room/NetworkedObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

/// Dresses a networked object in its owner's seat materials on every client,
/// so each player's things (boat, drone) wear the player's colours.
class FishingMaterialChanger : public NetworkedObject {
public:
    /// The materials of one seat.
    struct MaterialContainer {
        std::vector<std::shared_ptr<Engine::Material>> materials;
    };

    // --- template data --------------------------------------------------------
    /// One per seat index 0 to 5.
    std::vector<MaterialContainer> materialContainers;
    Engine::Ref<Engine::Renderer> targetRenderer;

    /// The target renderer takes the materials of its owner's seat.
    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;
};

} // namespace ZUNT::VR::Morv
