#pragma once

#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// How the menu tells the player something and waits for OK (a locked area,
/// "Coming Soon"). The lobby's message window answers it once it is placed
/// in the scene (its builder sets `show`); until then the text goes to the
/// log as a warning and OK follows at once, so the player stays where they were.
struct LobbyMenuMessage {
    using Callback = std::function<void()>;
    using Shower = std::function<void(const std::string& text, Callback onOk)>;

    Shower show;

    static LobbyMenuMessage& Of(Engine::World& world);
    /// Shows the text in the current world; onOk when the player confirms.
    static void Show(const std::string& text, Callback onOk);
    /// The menu's lock message: the level whose name opens the thing.
    static std::string LockText(int unlockLevel);
};

} // namespace ZUNT::VR::Morv
