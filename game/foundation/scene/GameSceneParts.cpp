/*
 * Creates the objects and transition rows that scene builders share. A builder makes its rows
 * first, since AddFaderAndTransitioner takes the finished table; TransitionToLobby extends the
 * plain row from TransitionTo.
 */
#include "game/foundation/scene/GameSceneParts.h"

#include "framework/core/scene/ScreenFader.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv::GameSceneParts {

SceneTransitioner* AddFaderAndTransitioner(Engine::World& world,
                                           std::vector<SceneTransitioner::SceneTransitionEvent> rows) {
    world.CreateObject("ScreenFader")->AddComponent<ScreenFader>();
    auto* transitioner = world.CreateObject("SceneTransitioner")->AddComponent<SceneTransitioner>();
    // The table is filled after AddComponent, so it is not yet there while the component is being
    // added.
    transitioner->sceneTransitionEvents = std::move(rows);
    return transitioner;
}

SceneTransitioner::SceneTransitionEvent TransitionTo(std::string sceneName, bool throughLoadingScene) {
    SceneTransitioner::SceneTransitionEvent row;
    row.sceneName = std::move(sceneName);
    row.goToLoadingScene = throughLoadingScene;
    row.fadeSecs = 1.0f;
    row.fadeColor = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return row;
}

SceneTransitioner::SceneTransitionEvent TransitionToLobby(Engine::World& world, bool throughLoadingScene) {
    SceneTransitioner::SceneTransitionEvent row = TransitionTo("Lobby", throughLoadingScene);
    // Testing first keeps the row usable when the lobby has not registered its template: it then
    // simply carries no preload request.
    if (world.resources.HasTemplate(LOBBY_PRELOAD_REQUEST_TEMPLATE_PATH))
        row.preloadRequestTemplate = world.resources.Load<Engine::TemplateAsset>(LOBBY_PRELOAD_REQUEST_TEMPLATE_PATH);
    return row;
}

Engine::Transform* AddCameraAnchor(Engine::World& world, const Engine::Vector3& position, float yawDegrees) {
    Engine::SceneObject* anchor = world.CreateObject("CameraAnchor");
    // Only the heading can be set, with pitch and roll fixed at 0; a yaw of 0 leaves the anchor
    // unrotated.
    anchor->GetTransform().SetPositionAndRotation(position, Engine::Math::Euler(0.0f, yawDegrees, 0.0f));
    return &anchor->GetTransform();
}

} // namespace ZUNT::VR::Morv::GameSceneParts
