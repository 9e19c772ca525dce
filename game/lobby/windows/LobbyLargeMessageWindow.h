#pragma once

#include "game/lobby/windows/LobbyMessageWindow.h"

namespace ZUNT::VR::Morv {

/// The message window in its large size, for texts of several lines; it
/// answers as the small one does.
class LobbyLargeMessageWindow : public LobbyMessageWindow {};

} // namespace ZUNT::VR::Morv
