#include "game/guidance/navigator/RealtimeLipsync.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void RealtimeLipsync::OnCreate() { blendMesh = GetComponent<Engine::SkinnedMeshRenderer>(); }

void RealtimeLipsync::Play() {
    elapsedTime = 0.0f;
    isPlaying = true;
}

void RealtimeLipsync::Stop() { isPlaying = false; }

void RealtimeLipsync::LateTick() {
    if (audioSource && isPlaying) DoLipsync();
}

void RealtimeLipsync::DoLipsync() {
    const Platform::AudioSource* source = audioSource.Get();
    if (!source) return;
    elapsedTime += GetWorld().time.deltaTime;

    const Platform::AudioClip* clip = source->clip.get();
    const int total = clip ? clip->Samples() * clip->Channels() : 0;
    float loudness = 0.0f;
    if (clip && total > 0) {
        const double perSecond = static_cast<double>(clip->Frequency()) * clip->Channels();
        // The clip's length times its rate is its sample count; counted exactly, not through the rounded length.
        const double last = static_cast<double>(total) - 1.0;
        readPosition = static_cast<int>(std::min(static_cast<double>(elapsedTime) * perSecond, last));
        // The window stays inside the clip: a read past the end would wrap round to its start.
        // A clip shorter than the window has nothing to read, so it reads as silence.
        if (total >= SAMPLING_COUNT) {
            const int start = std::clamp(readPosition, 0, total - SAMPLING_COUNT);
            clip->GetData(std::span<float>(_samples), start);
            float sum = 0.0f;
            for (float v : _samples) sum += std::fabs(v);
            loudness = sum / static_cast<float>(SAMPLING_COUNT);
        } else {
            _samples.fill(0.0f);
        }
    }
    clampedLipsync = std::clamp(loudness * WEIGHT_PER_LOUDNESS, 0.0f, MAX_WEIGHT);
    if (Engine::SkinnedMeshRenderer* mesh = blendMesh.Get()) mesh->SetBlendShapeWeight(mouthBlendShape, clampedLipsync);
}

} // namespace ZUNT::VR::Morv
