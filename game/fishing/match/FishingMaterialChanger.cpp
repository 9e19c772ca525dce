/*
 * Gives one renderer the material set that belongs to its owner's seat, as soon as the object is
 * instantiated on a client.
 */
#include "game/fishing/match/FishingMaterialChanger.h"

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingManager.h"

namespace ZUNT::VR::Morv {

void FishingMaterialChanger::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    Engine::Renderer* renderer = targetRenderer.Get();
    if (!renderer) return;
    // The seat doubles as the index into materialContainers, so seat 2 takes the third set; the
    // range check also catches a negative seat.
    const int seat = FishingManager::Instance()->GetPlayerIndex(OwnerId());
    if (seat < 0 || seat >= static_cast<int>(materialContainers.size())) {
        // The template lacks the seat's set: the object keeps its authored look.
        DEBUG_LOG_WARNING("{0} has no materials for seat {1}", Owner().Name(), seat);
        return;
    }
    renderer->SetMaterials(materialContainers[static_cast<size_t>(seat)].materials);
}

} // namespace ZUNT::VR::Morv
