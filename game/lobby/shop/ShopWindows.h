#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the shops' windows under the lobby UI manager's root and hands them
/// to it: the shop counter, the rod, bait and avatar shops with their
/// confirmations, and the purchase windows.
namespace ShopWindows {

/// Interface strings of the shops' buttons and labels.
inline constexpr int BUY_TEXT_ID = 105000;
inline constexpr int CANCEL_TEXT_ID = 105008;
inline constexpr int BACK_TEXT_ID = 105001;
inline constexpr int EQUIP_TEXT_ID = 105009;
inline constexpr int OK_TEXT_ID = 105000;
/// The cells' sold-out mark.
inline constexpr const char* SOLD_OUT_TEXT = "SOLD OUT";

/// Cells per page of every shop's list.
inline constexpr int CELLS_PER_PAGE = 5;

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace ShopWindows

} // namespace ZUNT::VR::Morv
