#include "game/Game.h"

#include "framework/core/camera/CameraTemplates.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarTemplates.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

void RegisterGameContent(Engine::World& world) {
    // The middleware is up before any scene loads its banks.
    Platform::SoundEngine::Of(world).Initialize();
    CameraTemplates::Register(world);
    // The input hub's templates, and the hooks by which the scene root and the camera rig reach it.
    InputManager::InstallHooks(world);
    // The avatar base and every avatar item model, with their shaders.
    AvatarTemplates::Register(world);
    // Until the game's own scenes exist a run opens an empty demo scene.
    world.RegisterScene("Demo", [](Engine::World& w) { w.CreateObject("Demo Root"); });
}

std::string_view FirstSceneName() { return "Demo"; }

} // namespace ZUNT::VR::Morv
