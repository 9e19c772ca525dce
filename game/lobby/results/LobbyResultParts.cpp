/*
 * Gives the result screens access to the confirm button, sounds and effects, testing each lookup
 * step before its result is used.
 */
#include "game/lobby/results/LobbyResultParts.h"

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/interaction/input/InputManager.h"

namespace ZUNT::VR::Morv::LobbyResultParts {

bool ConfirmPressedThisFrame() {
    // Asked first, so that Instance() is not called before the manager exists.
    if (!InputManager::HasInstance()) return false;
    const InputManager* input = InputManager::Instance();
    return input && input->inputBindings && input->inputBindings->confirmButton.Pressed();
}

void Post(SoundEventContainer* sounds, std::string_view eventName) {
    if (!sounds || !sounds->hasEvent(eventName)) return;
    if (SoundEvent* event = (*sounds)[eventName]) event->PostEvent();
}

void PlayEffect(EffectContainer* effects, std::string_view name) {
    EffectComponent* effect = nullptr;
    // HasEffect hands the component back through its second argument; the extra null test covers a
    // name that is found without a component.
    if (effects && effects->HasEffect(name, effect) && effect) effect->PlayEffect();
}

void StopEffect(EffectContainer* effects, std::string_view name, bool immediately) {
    EffectComponent* effect = nullptr;
    if (!effects || !effects->HasEffect(name, effect) || !effect) return;
    if (immediately)
        effect->StopEffectImmediately(false);
    else
        effect->StopEffect();
}

} // namespace ZUNT::VR::Morv::LobbyResultParts
