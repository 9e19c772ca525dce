#pragma once

#include <functional>
#include <string>

namespace ZUNT::VR::Morv {

/// What the menu tells the player and waits for OK on (a locked area,
/// "Coming Soon"): the lobby's message window over the current one; OK closes
/// it, back to the window underneath, then runs onOk.
namespace LobbyMenuMessage {

void Show(const std::string& text, std::function<void()> onOk);
/// The menu's lock message: the name of the level that opens the thing.
std::string LockText(int unlockLevel);

} // namespace LobbyMenuMessage

} // namespace ZUNT::VR::Morv
