#pragma once

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace ZUNT::VR::Morv {

/// Opens the guide's mouth by the loudness of the voice clip at the playing
/// moment. The clip is only read, never played: the voice itself is heard
/// through the sound middleware, which starts at the same moment.
class RealtimeLipsync : public Engine::Component {
public:
    static constexpr int SAMPLING_COUNT = 64;
    /// Mean absolute sample times this is the mouth weight, up to MAX_WEIGHT.
    static constexpr float WEIGHT_PER_LOUDNESS = 300.0f;
    static constexpr float MAX_WEIGHT = 80.0f;

    // --- scene data -----------------------------------------------------------
    /// The mouth-open blend shape of the face mesh.
    int mouthBlendShape = 0;

    /// The source whose clip is analysed (set by the guide when it speaks).
    Engine::Ref<Platform::AudioSource> audioSource;
    /// The face mesh on the same object, found at creation.
    Engine::Ref<Engine::SkinnedMeshRenderer> blendMesh;

    std::array<float, SAMPLING_COUNT> _samples{};
    bool isPlaying = false;
    /// Seconds since Play.
    float elapsedTime = 0.0f;
    /// The last mouth weight, 0 to 80.
    float clampedLipsync = 0.0f;
    /// Where the last read would begin, in interleaved samples (before the window is kept inside the clip).
    int readPosition = 0;

    void Play();
    /// The mouth keeps its last weight.
    void Stop();
    /// One step: advance, read the window of samples at the playing moment, set the mouth.
    void DoLipsync();

protected:
    void OnCreate() override;
    void LateTick() override;
};

} // namespace ZUNT::VR::Morv
