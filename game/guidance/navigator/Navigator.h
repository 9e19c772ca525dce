#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/visual/CharacterLookAtIK.h"
#include "game/guidance/navigator/RealtimeLipsync.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

/// The guide character: emotes, the voice with its lip-synced mouth, the rod
/// prop and the head's look-at.
class Navigator : public Engine::Component {
public:
    static constexpr std::string_view IDLE_MOTION_TRIGGER = "Navigator01IdleLoop";
    /// A voice whose end never comes is ended this long after its clip's length.
    static constexpr float VOICE_END_GRACE_SECS = 1.0f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> rod;
    Engine::Ref<RealtimeLipsync> lipsync;
    Engine::Ref<Engine::Animator> animator;
    /// Carries the voice clip for the lip sync; never heard.
    Engine::Ref<Platform::AudioSource> voice;

    const int HASH_IDLE_MOTION = Engine::Animator::StringToHash(IDLE_MOTION_TRIGGER);
    /// Found among the character's children by Initialize.
    Engine::Ref<CharacterLookAtIK> lookAtIk;
    /// While set, requests to stop looking are ignored.
    bool lookAtLocked = false;
    /// From a voice's start until the middleware reports its end.
    bool isSpeaking = false;

    /// Hides the rod and finds the look-at.
    void Initialize();
    /// Speaks a line: the clip drives the mouth, the event named postEventName is the voice heard.
    void Speak(std::shared_ptr<Platform::AudioClip> clip, const std::string& postEventName);
    /// The middleware's end-of-event report of the voice.
    void SoundFinishCallback(Platform::SoundCookie cookie, Platform::SoundCallbackType type,
                             const Platform::SoundEventInfo& info);
    /// Stops the voice; speaking ends with the stopped voice's end report.
    void Quiet();
    bool IsSpeaking() const { return isSpeaking; }

    void Emote(const std::string& emotionName);
    void EmoteIdle();
    void LookAtCamera();
    void LookAt(Engine::Transform* lookAtTarget);
    void StopLookAt();
    void LockLookAt(bool locked) { lookAtLocked = locked; }
    void ShowRod();
    void HideRod();
    /// Called by the character's animation events: "LookAtCamera" and "StopLookAt".
    void AnimationEvent(const std::string& eventName);

protected:
    void OnCreate() override;

private:
    /// Ends a voice whose end report has not come by its clip's length plus the grace.
    Engine::Routine VoiceWatch(uint64_t serial, float seconds, std::string eventName);

    /// Tells one voice from the next, so a late report of an old voice ends nothing.
    uint64_t voiceSerial = 0;
    Engine::RoutineHandle voiceWatch;
};

} // namespace ZUNT::VR::Morv
