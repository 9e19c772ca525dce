#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR {
class EffectContainer;
}

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the lobby's result screens and the level list under the lobby UI
/// manager's root and hands them to it: the cooler-box tally with its box,
/// the new-fish and grade lists, the level table of the level-up, its
/// certificate, the unlock list, and the own room's level list.
namespace LobbyResultScreens {

inline constexpr std::string_view EFFECT_PATH_FORMAT = "Effects/Lobby/{0}";
/// Seconds the cooler box takes to open.
inline constexpr float COOLER_BOX_OPEN_SECS = 1.0f;
/// Spacing of the lists' rows along their paths, and where the first row starts.
inline constexpr float FISH_ROW_INTERVAL = 0.5f;
inline constexpr float FISH_ROW_START = 0.25f;
inline constexpr float LEVEL_ROW_INTERVAL = 0.25f;
inline constexpr float UNLOCK_ROW_INTERVAL = 0.25f;
/// Reward icons a level row can show.
inline constexpr int LEVEL_ROW_ICON_COUNT = 4;

/// Every effect the result screens and the encyclopedia play by name.
std::vector<std::string> EffectNames();
/// A container of those effects under parent, played at root (the parent when none).
EffectContainer* Effects(Engine::World& world, Engine::SceneObject& parent, const std::vector<std::string>& names,
                         Engine::SceneObject* root = nullptr);
/// The templates of those effects; once per world.
void RegisterTemplates(Engine::World& world);
void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbyResultScreens

} // namespace ZUNT::VR::Morv
