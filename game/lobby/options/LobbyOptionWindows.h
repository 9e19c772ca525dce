#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the options window and the language window over it under the
/// lobby UI manager's root and hands them to it.
namespace LobbyOptionWindows {

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbyOptionWindows

} // namespace ZUNT::VR::Morv
