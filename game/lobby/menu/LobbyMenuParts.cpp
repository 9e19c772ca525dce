/*
 * Gives the menu pieces access to sounds, effects and input bindings, and reads the saved player's
 * level for unlock checks. The sound and effect calls do nothing when the container or the named
 * entry is absent, while the two binding lookups return null for the caller to test.
 */
#include "game/lobby/menu/LobbyMenuParts.h"

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/interaction/input/InputManager.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv::LobbyMenuParts {

void PostSound(const Engine::Ref<SoundEventContainer>& sounds, std::string_view eventName) {
    const SoundEventContainer* container = sounds.Get();
    if (!container || !container->hasEvent(eventName)) return;
    if (SoundEvent* event = (*container)[eventName]) event->PostEvent();
}

void PlayEffect(const Engine::Ref<EffectContainer>& effects, std::string_view name) {
    EffectComponent* effect = nullptr;
    // HasEffect fills effect as it answers, so effect is tested last, after the call.
    if (const EffectContainer* container = effects.Get(); container && container->HasEffect(name, effect) && effect)
        effect->PlayEffect();
}

void StopEffect(const Engine::Ref<EffectContainer>& effects, std::string_view name, bool immediately) {
    EffectComponent* effect = nullptr;
    if (const EffectContainer* container = effects.Get(); !container || !container->HasEffect(name, effect) || !effect) return;
    if (immediately)
        effect->StopEffectImmediately(true);
    else
        effect->StopEffect();
}

const TouchpadBinding* Touchpad() {
    if (!InputManager::HasInstance()) return nullptr;
    const InputManager* input = InputManager::Instance();
    // Null also while the hub exists but has no bindings.
    return input->inputBindings ? &input->inputBindings->touchpad : nullptr;
}

const ButtonBinding* CancelButton() {
    if (!InputManager::HasInstance()) return nullptr;
    const InputManager* input = InputManager::Instance();
    return input->inputBindings ? &input->inputBindings->cancelButton : nullptr;
}

PlayerData& Player() { return UserDataManager::Instance()->Player(); }

int PlayerLevel() { return Player().Level(); }

// The level itself counts: unlockLevel 10 is open at level 10 and closed at 9.
bool IsUnlocked(const MasterEvent& masterEvent) { return PlayerLevel() >= masterEvent.unlockLevel; }

} // namespace ZUNT::VR::Morv::LobbyMenuParts
