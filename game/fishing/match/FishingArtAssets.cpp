/*
 * Gives the world's resources one builder function per asset path, so that loading a path can make
 * a model from code. Register walks the master lists of fish, rods and baits, then the shadow
 * table, the figures and the avatar, and passes each path to the helper that suits its kind. The
 * helpers share one pattern: they cut the asset name from the path, capture it in a lambda and
 * register that lambda, which creates the object, its components and its named anchor children.
 * Other code finds the anchors by these exact names, so a renamed child breaks the lookup.
 */
#include "game/fishing/match/FishingArtAssets.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

/// A model: an object named after its asset, drawing the mesh of that name.
void RegisterModel(Engine::World& world, const std::string& path) {
    // Keeps what follows the last slash: "a/b/c" gives "c". A path without a slash stays whole,
    // because npos + 1 wraps to 0.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The name is captured by value because the builder can run long after the path reference is
    // gone.
    world.resources.RegisterTemplate(path, [name](Engine::World& w) {
        Engine::SceneObject* model = w.CreateObject(name);
        model->AddComponent<Engine::MeshRenderer>()->meshName = name;
        return model;
    });
}

/// A model with named anchor children at local positions.
void RegisterModelWithAnchors(Engine::World& world, const std::string& path,
                              std::vector<std::pair<std::string, Engine::Vector3>> anchors, bool bendable = false) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The anchors move into the closure, which only reads them, so one registration can build the
    // same model repeatedly.
    world.resources.RegisterTemplate(path, [name, anchors = std::move(anchors), bendable](Engine::World& w) {
        Engine::SceneObject* model = w.CreateObject(name);
        model->AddComponent<Engine::MeshRenderer>()->meshName = name;
        for (const auto& [anchor, position] : anchors) w.CreateObject(anchor, model)->GetTransform().SetLocalPosition(position);
        // The controller is made inside the builder, so each bendable model gets one of its own,
        // unlike the fish and shadows below, which share one per path.
        if (bendable) {
            // The rod's bend components drive these four one-sided parameters.
            auto controller = std::make_shared<Engine::AnimatorController>();
            for (const char* p : {"up", "down", "left", "right"}) controller->AddFloat(p);
            controller->AddLayer("Base Layer").AddState("Bend");
            model->AddComponent<Engine::Animator>(controller);
        }
        return model;
    });
}

/// A fish model: the mesh, the hook's anchor at its mouth and an animator that flaps it once
/// landed, or idles it while it swims in the aquarium.
void RegisterFishModel(Engine::World& world, const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Made once per path and captured as a shared pointer: the models built from this path get the
    // same controller, and the builder keeps it alive.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddBool("pichipichi").AddBool("Idle");
    controller->AddLayer("Base").AddState("Idle");
    world.resources.RegisterTemplate(path, [name, controller](Engine::World& w) {
        Engine::SceneObject* model = w.CreateObject(name);
        model->AddComponent<Engine::MeshRenderer>()->meshName = name;
        model->AddComponent<Engine::Animator>(controller);
        // A quarter unit along local z, the model's forward. The offset is the same for each fish,
        // whatever its mesh.
        w.CreateObject("AnchorHook", model)->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.25f));
        // How the lobby's result screens and encyclopedia hold the model up to the player: side on.
        Engine::SceneObject* display = w.CreateObject("DictionaryAnchor", model);
        // A quarter turn about the vertical axis, set on the child alone, so the model itself
        // keeps facing forward.
        display->GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
        return model;
    });
}

/// Hand to tip of a rod model, along its forward.
constexpr float ROD_LENGTH = 1.5f;

/// A fish shadow: the silhouette "Mesh", its mouth at the front and the swimming animator.
void RegisterShadowModel(Engine::World& world, const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddBool("BoolSwim").AddTrigger("TriggerTurnLeft").AddTrigger("TriggerTurnRight").AddTrigger("TriggerScape");
    controller->AddLayer("Base").AddState("Swim");
    world.resources.RegisterTemplate(path, [name, controller](Engine::World& w) {
        Engine::SceneObject* shadow = w.CreateObject(name);
        // The animator sits on the root while the renderer sits on the child "Mesh", so the mouth
        // anchor is a sibling of the silhouette and not part of it.
        shadow->AddComponent<Engine::Animator>(controller);
        w.CreateObject("Mesh", shadow)->AddComponent<Engine::MeshRenderer>()->meshName = name;
        w.CreateObject("AnchorFishShadowMouth", shadow)->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.25f));
        return shadow;
    });
}

} // namespace

// Needs the master data in place first: a null list is skipped silently and leaves its whole kind
// unregistered. Null records inside a list are passed over too.
void FishingArtAssets::Register(Engine::World& world) {
    if (auto fish = MasterFishCollection::GetAllList())
        for (const auto& record : *fish)
            if (record) RegisterFishModel(world, detail::FishTemplatePath(record->id));
    if (auto rods = MasterRodCollection::GetAllList())
        for (const auto& record : *rods)
            if (record) {
                // The tip anchor lies ROD_LENGTH in front of the hand, at (0, 0, 1.5), and this is
                // the one call that asks for a bendable model.
                RegisterModelWithAnchors(world, detail::RodTemplatePath(record->id),
                                         {{"AnchorRodTop", Engine::Vector3(0.0f, 0.0f, ROD_LENGTH)}}, true);
                // Hooks have no master list here; each rod id also names a hook. The two anchors
                // lie 0.015 above and below the origin, 0.03 apart.
                RegisterModelWithAnchors(world, FishingResourceLoader::HookTemplatePath(record->id),
                                         {{"AnchorHookTop", Engine::Vector3(0.0f, 0.015f, 0.0f)},
                                          {"AnchorHookDown", Engine::Vector3(0.0f, -0.015f, 0.0f)}});
            }
    if (auto baits = MasterBaitCollection::GetAllList())
        for (const auto& record : *baits)
            if (record)
                RegisterModelWithAnchors(world, detail::BaitTemplatePath(record->id),
                                         {{"AnchorBaitSeaTop", Engine::Vector3(0.0f, 0.02f, 0.0f)},
                                          {"AnchorBaitSeaDown", Engine::Vector3(0.0f, -0.02f, 0.0f)}});
    // The template path is made from the type, the table's key.
    for (const auto& [type, name] : FishingResourceLoader::FISH_SHADOW_PATH_DIC())
        RegisterShadowModel(world, FishingResourceLoader::FishShadowTemplatePath(type));
    // Figures are numbered from 0, so the last one is FIGURE_COUNT - 1.
    for (int n = 0; n < FishingResourceLoader::FIGURE_COUNT; ++n) RegisterModel(world, FishingResourceLoader::FigureTemplatePath(n));
    RegisterModel(world, FishingResourceLoader::AvatarTemplatePath());
}

} // namespace ZUNT::VR::Morv
