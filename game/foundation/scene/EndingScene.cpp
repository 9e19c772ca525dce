/*
 * Registers a builder that creates one object with the scene component and adds no fader,
 * transitioner or camera anchor.
 */
#include "game/foundation/scene/EndingScene.h"

#include <string>

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void EndingScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME),
                        [](Engine::World& w) { w.CreateObject("EndingScene")->AddComponent<EndingScene>(); });
}

} // namespace ZUNT::VR::Morv
