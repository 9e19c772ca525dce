#pragma once

#include <string_view>

#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The preload of every scene change into the lobby: while the screen is
/// dark it settles the last match's result (the accounting, saved and
/// pushed), then fills the lobby's resource loader, and is ready once every
/// load has finished. The result manager and the loader survive the change;
/// the lobby ends them.
class LobbyPreloadRequest : public SceneTransitionPreloadRequest {
public:
    /// The template a transition row into the lobby carries.
    static constexpr std::string_view TEMPLATE_PATH = GameSceneParts::LOBBY_PRELOAD_REQUEST_TEMPLATE_PATH;

    bool lobbyResourcesLoaded = false;

    bool IsReady() const override { return lobbyResourcesLoaded; }
    /// The accounting first, so that the loader sees the catch and the updated collection.
    void Load() override;

    static void RegisterTemplate(Engine::World& world);

private:
    Engine::Routine LoadResourcesRoutine();
};

} // namespace ZUNT::VR::Morv
