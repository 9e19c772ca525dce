#include "game/Game.h"

#include "framework/core/CameraTemplates.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

void RegisterGameContent(Engine::World& world) {
    // The middleware is up before any scene loads its banks.
    Platform::SoundEngine::Of(world).Initialize();
    CameraTemplates::Register(world);
}

} // namespace ZUNT::VR::Morv
