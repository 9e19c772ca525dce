#pragma once

namespace ZUNT::VR::Morv {

/// The time of day of a fishing area; the afternoon brings night colours,
/// night music and the avatar's night shade.
enum class LobbyMapTimeZone { Morning = 0, Afternoon = 1 };
/// The globe at rest in its counter (touch ignored), or held up and turned by touch.
enum class LobbyMapType { Decoration = 0, Controller = 1 };
/// The player turns the globe, or it eases to a set rotation.
enum class LobbyMapControlState { Freedom = 0, Force = 1 };

} // namespace ZUNT::VR::Morv
