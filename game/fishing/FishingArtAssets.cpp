/*
 * Fills the world's resources with one template per model the fishing game asks for by path. Fish,
 * rods and baits come from their master lists; shadows, figures and the avatar come from the
 * resource loader's own tables and constants. Most paths are built by the loader's helpers, so
 * nothing here spells a path out by hand.
 */
#include "game/fishing/FishingArtAssets.h"

#include <string>

#include "game/fishing/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

/// A model: an object named after its asset, drawing the mesh of that name.
void RegisterModel(Engine::World& world, const std::string& path) {
    // Keeps what follows the last slash, so "A/B/Carp" gives "Carp". A path without a slash stays
    // whole, because npos + 1 wraps round to 0.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The name is captured by value, since the callback can run after this function's locals are
    // gone.
    world.resources.RegisterTemplate(path, [name](Engine::World& w) {
        Engine::SceneObject* model = w.CreateObject(name);
        model->AddComponent<Engine::MeshRenderer>()->meshName = name;
        return model;
    });
}

} // namespace

void FishingArtAssets::Register(Engine::World& world) {
    // A missing list or a null record is skipped, and the groups after it are still registered.
    if (auto fish = MasterFishCollection::GetAllList())
        for (const auto& record : *fish)
            if (record) RegisterModel(world, detail::FishTemplatePath(record->id));
    if (auto rods = MasterRodCollection::GetAllList())
        for (const auto& record : *rods)
            if (record) {
                RegisterModel(world, detail::RodTemplatePath(record->id));
                // Hooks have no list of their own here: each is keyed by the id of its rod.
                RegisterModel(world, FishingResourceLoader::HookTemplatePath(record->id));
            }
    if (auto baits = MasterBaitCollection::GetAllList())
        for (const auto& record : *baits)
            if (record) RegisterModel(world, detail::BaitTemplatePath(record->id));
    // The dictionary's key alone decides the path.
    for (const auto& [type, name] : FishingResourceLoader::FISH_SHADOW_PATH_DIC())
        RegisterModel(world, FishingResourceLoader::FishShadowTemplatePath(type));
    for (int n = 0; n < FishingResourceLoader::FIGURE_COUNT; ++n) RegisterModel(world, FishingResourceLoader::FigureTemplatePath(n));
    RegisterModel(world, FishingResourceLoader::AvatarTemplatePath());
}

} // namespace ZUNT::VR::Morv
