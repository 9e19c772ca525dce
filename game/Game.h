#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Registers into a new world everything the game builds in code (templates,
/// scenes) and starts the platform services the game expects running.
void RegisterGameContent(Engine::World& world);

/// The scene a new run starts in.
std::string_view FirstSceneName();

} // namespace ZUNT::VR::Morv
