#pragma once

#include <optional>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The menu a scene that returns to the lobby asks it to open on, handed
/// across the scene change (the aquarium returns to the aquarium counter).
/// World-scoped, it outlives every scene; the lobby takes it when it opens
/// and makes it its default menu.
struct LobbyEntryMenu {
    /// The lobby menus a returning scene asks for, valued as the lobby's own states.
    enum class Menu : int { AquariumSelect = 19 };

    std::optional<Menu> requested;

    static LobbyEntryMenu& Of(Engine::World& world);
    /// The request, cleared: each request opens the lobby once.
    std::optional<Menu> Take();
};

} // namespace ZUNT::VR::Morv
