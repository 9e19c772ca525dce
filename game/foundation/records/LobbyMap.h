#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// The lobby's globe. Its time zones are shared with the fishing stage and the
/// avatars, which put on their night shade in the afternoon.
class LobbyMap : public Engine::Component {
public:
    enum class TimeZone : int { Morning = 0, Afternoon = 1 };
};

} // namespace ZUNT::VR::Morv
