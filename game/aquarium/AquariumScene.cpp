/*
 * Runs an aquarium scene from its opening to its teardown, and supplies the names and the
 * transition row by which other scenes reach it. RegisterScene gives the world one builder for
 * each water, and that water travels through the builder to the scene root. RunPreFadeInProcess
 * works strictly in sequence, so the fish resources are there before the manager fills the tank.
 * OnTeardown drops the resource loader, which also covers one that a preload carried in.
 */
#include "game/aquarium/AquariumScene.h"

#include <string>

#include "framework/core/sound/SoundBankManager.h"
#include "game/aquarium/AquariumBGMManager.h"
#include "game/aquarium/AquariumLayout.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/AquariumPreloadRequest.h"
#include "game/aquarium/AquariumResourceLoader.h"
#include "game/aquarium/AquariumSceneBuilder.h"
#include "game/aquarium/AquariumUIManager.h"
#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
/// The tooltip set while the fish swim.
constexpr std::string_view TOOLTIP_NAME = "Default";
} // namespace

std::string_view AquariumScene::SceneNameOf(FishServiceType serviceType) {
    switch (serviceType) {
    case FishServiceType::River:
        return RIVER_SCENE_NAME;
    case FishServiceType::Sea:
        return SEA_SCENE_NAME;
    case FishServiceType::None:
        break;
    }
    return {};
}

SceneTransitioner::SceneTransitionEvent AquariumScene::TransitionRowTo(Engine::World& world,
                                                                       FishServiceType serviceType) {
    SceneTransitioner::SceneTransitionEvent row =
        GameSceneParts::TransitionTo(std::string(SceneNameOf(serviceType)), true);
    // The template is found by its path, so RegisterTemplate must have run before a row is made;
    // RegisterScene sees to that.
    row.preloadRequestTemplate =
        world.resources.Load<Engine::TemplateAsset>(AquariumPreloadRequest::TEMPLATE_PATH);
    return row;
}

void AquariumScene::GoToLobbyScene() {
    // The state is kept with the world and not in this scene, so it outlasts the change; it has to
    // be set before the transition starts.
    LobbyManager::Statics::Of(GetWorld()).DefaultMenuState = LobbyStateMachine::LobbyState::AquariumSelect;
    PlaySceneTransition(LOBBY_SCENE_NAME);
}

Engine::Routine AquariumScene::RunPreFadeInProcess() {
    // 1. The visit.
    AnalyticsBridge::SendAquariumSelect(serviceType);
    // 2. The sound banks.
    Engine::Routine banks = SoundBankManager::Instance()->LoadBanksAsync(true);
    co_await banks;
    // 3. The fish, unless a preload brought them.
    const Engine::Ref<AquariumResourceLoader> loader(AquariumResourceLoader::Instance());
    // A finished preload skips this block, one still under way is only waited for, and without one
    // the load starts here. The wait also ends if the loader is destroyed.
    if (!loader->LoadsFinished()) {
        if (!loader->LoadStarted()) loader->Load(true, AquariumResourceLoader::ResourceLoadType::Temporary);
        while (loader && !loader->LoadsFinished())
            co_await Engine::NextFrame();
    }
    // 4. The fish in the tank.
    AquariumManager::Instance()->Initialize();
    // 5. The window in the player's language.
    Engine::Routine windows = LocalizationUI::ReplaceRoutine(&AquariumUIManager::Instance()->Owner(), false);
    co_await windows;
    // 6. Tooltips and music.
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP_NAME);
    AquariumBGMManager::Instance()->PlayBGM();
    // 7. The base.
    Engine::Routine base = MorvScene::RunPreFadeInProcess();
    co_await base;
}

void AquariumScene::OnTeardown() {
    MorvScene::OnTeardown();
    // A preload kept the loader across the change into this scene; it ends with the aquarium.
    AquariumResourceLoader::DestroyIfInstanceExists();
}

void AquariumScene::RegisterScene(Engine::World& world) {
    AquariumPreloadRequest::RegisterTemplate(world);
    const struct {
        std::string_view scene;
        std::string_view layout;
        FishServiceType serviceType;
    } aquariums[] = {
        {RIVER_SCENE_NAME, RIVER_LAYOUT_NAME, FishServiceType::River},
        {SEA_SCENE_NAME, SEA_LAYOUT_NAME, FishServiceType::Sea},
    };
    for (const auto& aquarium : aquariums) {
        // The builder runs long after this function has returned, so it captures its own copy of
        // the layout name and the water.
        world.RegisterScene(std::string(aquarium.scene),
                            [layoutName = std::string(aquarium.layout),
                             serviceType = aquarium.serviceType](Engine::World& w) {
                                const std::optional<AquariumLayout> layout = AquariumLayout::Load(layoutName);
                                // A layout that could not be loaded arrives as null, and Build
                                // then makes an aquarium without tank or fish.
                                AquariumSceneBuilder::Build(w, layout ? &*layout : nullptr, serviceType);
                            });
    }
}

} // namespace ZUNT::VR::Morv
