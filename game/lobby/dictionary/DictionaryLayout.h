#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the fish encyclopedia under the lobby UI manager's root: the book
/// with its animator, two list pages of nine cells, the two detail pages,
/// the model stand, the arrows and the statistics.
namespace DictionaryLayout {

/// List pages in one spread.
inline constexpr int LIST_PAGES = 2;
/// Seconds of the book's animations.
inline constexpr float OPEN_SECS = 0.6f;
inline constexpr float TURN_SECS = 0.5f;

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace DictionaryLayout

} // namespace ZUNT::VR::Morv
