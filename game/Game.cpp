#include "game/Game.h"

#include "framework/core/camera/CameraTemplates.h"
#include "framework/interaction/input/InputManager.h"
#include "game/GameScenes.h"
#include "game/avatar/AvatarTemplates.h"
#include "game/foundation/scene/ObbDownLoadScene.h"
#include "game/guidance/navigator/NavigatorTemplates.h"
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
    // The guide character and its speech balloon.
    NavigatorTemplates::Register(world);
    RegisterScenes(world);
}

// A run opens in the boot scene, which makes sure the expansion file is there before the title.
std::string_view FirstSceneName() { return ObbDownLoadScene::SCENE_NAME; }

} // namespace ZUNT::VR::Morv
