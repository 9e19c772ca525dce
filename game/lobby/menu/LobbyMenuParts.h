#pragma once

#include <string_view>

#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {
class TouchpadBinding;
class ButtonBinding;
class EffectContainer;
} // namespace ZUNT::VR

namespace ZUNT::VR::Morv {

class PlayerData;
struct MasterEvent;

/// Small lookups the lobby's menu pieces share.
namespace LobbyMenuParts {

/// Posts the named event of the container; a missing container or event stays silent.
void PostSound(const Engine::Ref<SoundEventContainer>& sounds, std::string_view eventName);
/// Plays the container's effect of that name when it has one.
void PlayEffect(const Engine::Ref<EffectContainer>& effects, std::string_view name);
/// Stops it when present; at once (without its fade) when asked to.
void StopEffect(const Engine::Ref<EffectContainer>& effects, std::string_view name, bool immediately = false);
/// The right controller's touchpad as the input hub binds it; null before the hub exists.
const TouchpadBinding* Touchpad();
/// The cancel button as the input hub binds it; null before the hub exists.
const ButtonBinding* CancelButton();
/// The saved player.
PlayerData& Player();
/// The saved player's level.
int PlayerLevel();
/// Whether the saved player's level opens the event.
bool IsUnlocked(const MasterEvent& masterEvent);

} // namespace LobbyMenuParts

} // namespace ZUNT::VR::Morv
