#pragma once

#include <string_view>

namespace ZUNT::VR {
class EffectContainer;
class SoundEventContainer;
} // namespace ZUNT::VR

namespace ZUNT::VR::Morv {

/// What the result screens share: the confirm press, the hold that ends a
/// screen, and sounds and effects by name (silent when the container or the
/// name is missing, since the screens are scene data).
namespace LobbyResultParts {

/// The confirm button went down this frame (false while the input hub is not set up).
bool ConfirmPressedThisFrame();

void Post(SoundEventContainer* sounds, std::string_view eventName);
void PlayEffect(EffectContainer* effects, std::string_view name);
/// Stops the effect, letting it end, or at once.
void StopEffect(EffectContainer* effects, std::string_view name, bool immediately);

} // namespace LobbyResultParts

/// The hold that ends each result screen (and each fish of the tally): it
/// lasts its seconds, or until the next confirm press.
struct LobbyResultHold {
    bool isWaitFnishShow = false;
    float currentWaitFinishSeconds = 0.0f;

    void Start() {
        currentWaitFinishSeconds = 0.0f;
        isWaitFnishShow = true;
    }
    /// One frame of the hold; the screen's routine waits while isWaitFnishShow.
    void Tick(float deltaTime, bool confirmPressed, float holdSeconds) {
        if (!isWaitFnishShow) return;
        currentWaitFinishSeconds += deltaTime;
        if (confirmPressed) currentWaitFinishSeconds = holdSeconds;
        if (currentWaitFinishSeconds >= holdSeconds) isWaitFnishShow = false;
    }
};

} // namespace ZUNT::VR::Morv
