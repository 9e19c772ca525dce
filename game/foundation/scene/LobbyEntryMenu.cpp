/*
 * Keeps one menu request per world; Take empties it while reading, so a second Take returns
 * nothing.
 */
#include "game/foundation/scene/LobbyEntryMenu.h"

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

LobbyEntryMenu& LobbyEntryMenu::Of(Engine::World& world) {
    return world.Value<LobbyEntryMenu>();
}

std::optional<LobbyEntryMenu::Menu> LobbyEntryMenu::Take() {
    std::optional<Menu> taken = requested;
    requested.reset();
    return taken;
}

} // namespace ZUNT::VR::Morv
