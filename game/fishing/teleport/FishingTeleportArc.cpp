/*
 * Sets the texture's x scale after the base class's LateTick and keeps y: with a base of 0.5, a
 * curve of length 6 gets 3.
 */
#include "game/fishing/teleport/FishingTeleportArc.h"

#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

void FishingTeleportArc::LateTick() {
    MobileTeleportArc::LateTick();
    Engine::Material* material = Mat();
    if (!material) return;
    Engine::Vector2 scale = material->MainTextureScale();
    scale.x = textureScaleBase * Bezier().CurveLength();
    material->SetTextureScale("_MainTex", scale);
}

} // namespace ZUNT::VR::Morv
