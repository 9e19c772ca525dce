/*
 * Turns play and stop requests into sound events looked up by name: OnCreate settles on a
 * container unless one was assigned, and Post asks it for the event, so a missing container costs
 * only a warning.
 */
#include "game/aquarium/AquariumBGMManager.h"

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundEvent.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void AquariumBGMManager::OnCreate() {
    if (!soundEventContainer) soundEventContainer = Owner().GetComponentInChildren<SoundEventContainer>(true);
}

void AquariumBGMManager::Post(std::string_view eventName) {
    SoundEventContainer* container = soundEventContainer.Get();
    if (!container) {
        DEBUG_LOG_WARNING("No sound event container: {0} is not played", eventName);
        return;
    }
    // The container reports an event it does not hold.
    if (SoundEvent* event = (*container)[eventName]) event->PostEvent();
}

} // namespace ZUNT::VR::Morv
