#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the lobby's room windows under the lobby UI manager's root and
/// hands them to it: the room detail with its river and sea grounds, six
/// stands each and six avatar slots; the room list; the room id confirmation
/// and its keypad editor.
namespace LobbyRoomWindows {

/// Stands (and avatar slots) of a ground.
inline constexpr int STAND_COUNT = 6;
/// The characters of the room id keypad, one key each.
inline constexpr const char* KEYPAD_CHARACTERS = "0123456789";
/// Entries of the room list.
inline constexpr int ROOM_LIST_ENTRIES = 6;

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbyRoomWindows

} // namespace ZUNT::VR::Morv
