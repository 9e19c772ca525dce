/*
 * Posts the stage's sound events when the component activates and stops those same instances when
 * it deactivates; the ids kept in playing link the two.
 */
#include "game/fishing/match/FishingStageSound.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

int FishingStageSound::PlayingCount() const {
    const Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    int count = 0;
    for (Platform::PlayingId id : playing)
        if (sound.IsPlaying(id)) ++count;
    return count;
}

void FishingStageSound::OnActivated() {
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    // The middleware reports an event that no loaded bank holds.
    for (const std::string& event : events)
        if (Platform::PlayingId id = sound.PostEvent(event, &Owner())) playing.push_back(id);
}

void FishingStageSound::OnDeactivated() {
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    for (Platform::PlayingId id : playing) sound.StopPlayingId(id);
    // Without this, the next activation would append to old ids and stop them a second time later.
    playing.clear();
}

} // namespace ZUNT::VR::Morv
