#pragma once

#include <string_view>

#include "game/foundation/scene/MorvScene.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// A game scene that shows what its scene holds and, 20 seconds of game time
/// after its first frame, leaves for the lobby by its own transition row.
class ErrorScene : public MorvScene<ErrorScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Error";
    static constexpr float MOVE_LOBBY_SECS = 20.0f;

    /// The scene "Error" with its row to "Lobby".
    static void RegisterScene(Engine::World& world);

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine MoveLobbyRoutine();
};

} // namespace ZUNT::VR::Morv
