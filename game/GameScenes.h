#pragma once

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Registers every scene of the game under its name ("Boot", "Title",
/// "Loading", "Lobby", "Fishing", "Aquarium_river", "Aquarium_sea", "Error",
/// "Ending") and the templates the scene flow builds in code (the 2D loading
/// display, the controller tooltips with their sets).
void RegisterScenes(Engine::World& world);

} // namespace ZUNT::VR::Morv
