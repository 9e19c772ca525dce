#include "game/lobby/LobbyManager.h"

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

LobbyManager::Statics& LobbyManager::Statics::Of(Engine::World& world) { return world.Value<Statics>(); }

} // namespace ZUNT::VR::Morv
