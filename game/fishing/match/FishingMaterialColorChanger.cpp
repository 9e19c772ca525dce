/*
 * Colours a list of renderers by seat, writing to the material each one hands out.
 */
#include "game/fishing/match/FishingMaterialColorChanger.h"

#include "game/foundation/MorvConstants.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

// Empty references and renderers without a material are passed over.
void FishingMaterialColorChanger::SetPlayerIndex(int seatIndex) {
    const Engine::Color color = MorvConstants::PlayerColor(seatIndex);
    for (const Engine::Ref<Engine::Renderer>& ref : targetRenderers)
        if (Engine::Renderer* renderer = ref.Get())
            if (std::shared_ptr<Engine::Material> own = renderer->GetMaterial()) own->SetColor("_Color", color);
}

} // namespace ZUNT::VR::Morv
