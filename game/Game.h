#pragma once

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Registers into a new world everything the game builds in code (templates,
/// scenes) and starts the platform services the game expects running.
void RegisterGameContent(Engine::World& world);

} // namespace ZUNT::VR::Morv
