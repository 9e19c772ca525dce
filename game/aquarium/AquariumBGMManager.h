#pragma once

#include <string_view>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The aquarium's music: two named sound events of its container, which each
/// aquarium sets to its own water's music.
class AquariumBGMManager : public SingletonComponent<AquariumBGMManager> {
public:
    static constexpr std::string_view PLAY_BGM = "PlayBgm";
    static constexpr std::string_view STOP_BGM = "StopBgm";

    // --- scene data -------------------------------------------------------------
    /// Found on the manager's object or below it at creation when not set.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    void PlayBGM() { Post(PLAY_BGM); }
    void StopBGM() { Post(STOP_BGM); }

protected:
    void OnCreate() override;

private:
    void Post(std::string_view eventName);
};

} // namespace ZUNT::VR::Morv
