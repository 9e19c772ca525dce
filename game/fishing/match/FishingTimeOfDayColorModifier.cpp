/*
 * Tints the listed renderers for an afternoon stage by giving them recoloured copies of their
 * materials. A static pass hands the time of day to each modifier found in the world, and only
 * Afternoon changes anything. Nothing here puts the former materials back, so a later Morning call
 * leaves the tint on.
 */
#include "game/fishing/match/FishingTimeOfDayColorModifier.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

void FishingTimeOfDayColorModifier::UpdateTimeOfDay(LobbyMap::TimeZone timeZone) {
    if (timeZone == LobbyMap::TimeZone::Afternoon) SetColor(nightColor);
}

void FishingTimeOfDayColorModifier::SetColor(const Engine::Color& color) {
    for (const Engine::Ref<Engine::Renderer>& ref : renderers) {
        Engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        std::vector<std::shared_ptr<Engine::Material>> copies;
        for (const std::shared_ptr<Engine::Material>& material : renderer->SharedMaterials()) {
            // A slot without a material stays empty.
            std::shared_ptr<Engine::Material> copy = material ? Engine::Material::Copy(*material) : nullptr;
            if (copy) copy->SetMainColor(color);
            // Empty slots are pushed too, so that each copy keeps the slot index of its source.
            copies.push_back(std::move(copy));
        }
        renderer->SetSharedMaterials(std::move(copies));
    }
}

void FishingTimeOfDayColorModifier::UpdateTimeOfDayInLoadedScenes(Engine::World& world, LobbyMap::TimeZone timeZone) {
    for (FishingTimeOfDayColorModifier* modifier : world.FindObjectsOfType<FishingTimeOfDayColorModifier>())
        modifier->UpdateTimeOfDay(timeZone);
}

} // namespace ZUNT::VR::Morv
