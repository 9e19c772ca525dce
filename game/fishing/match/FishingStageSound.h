#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

/// The stage's own sound (its ambience and music): plays while its object is
/// active. The stage's environment activates it on its first frame.
class FishingStageSound : public Engine::Component {
public:
    /// Middleware events posted on this object while it is active (scene data).
    std::vector<std::string> events;

    /// The instances started by the last activation that still play.
    int PlayingCount() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::vector<Platform::PlayingId> playing;
};

} // namespace ZUNT::VR::Morv
