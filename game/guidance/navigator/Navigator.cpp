/*
 * Gives the guide character its voice, mouth, gestures, gaze and rod. Speak posts the voice event
 * and marks the character as speaking; the middleware's end report or the timed watch, whichever
 * comes first, clears that mark. Both compare their serial with voiceSerial, so only the latest
 * voice can end the speaking state. Initialize looks up the look-at component through which the
 * gaze calls work.
 */
#include "game/guidance/navigator/Navigator.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/sound/SoundIds.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void Navigator::OnCreate() {
    // The character answers its animations' events by name.
    HandleMessage("AnimationEvent", [this](const Engine::MessageArg& arg) { AnimationEvent(Engine::MessageText(arg)); });
}

void Navigator::Initialize() {
    HideRod();
    lookAtIk = Owner().GetComponentInChildren<CharacterLookAtIK>(true);
}

void Navigator::Speak(std::shared_ptr<Platform::AudioClip> clip, const std::string& postEventName) {
    if (Platform::AudioSource* source = voice.Get()) source->clip = clip;
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    // Returns before the serial is raised, so a voice still running can report its own end as
    // usual.
    if (postEventName.empty() || !sound.IsInitialized()) return;

    isSpeaking = true;
    // Travels as the callback's cookie: if voice 1 reports its end after voice 2 began, 1 no
    // longer equals voiceSerial and the report is ignored.
    const uint64_t serial = ++voiceSerial;
    sound.PostEvent(postEventName, &Owner(), Platform::SoundCallbackEndOfEvent,
                    [self = Engine::Ref<Navigator>(this)](Platform::SoundCookie cookie, Platform::SoundCallbackType type,
                                                          const Platform::SoundEventInfo& info) {
                        if (self) self->SoundFinishCallback(cookie, type, info);
                    },
                    serial);
    if (Platform::AudioSource* source = voice.Get()) {
        // The posted event is what the player hears; the source is muted and serves the mouth
        // movement.
        source->SetVolume(0.0f);
        if (RealtimeLipsync* mouth = lipsync.Get()) {
            mouth->audioSource = source;
            mouth->Play();
        }
    }
    // An event the middleware cannot play, or one that never ends, sends no end report;
    // the line must still end, or the speech would wait on it for ever.
    StopRoutine(voiceWatch);
    // Without a clip the length is unknown and the watch waits for the grace time alone.
    const float clipSecs = clip ? clip->Length() : 0.0f;
    voiceWatch = StartRoutine(VoiceWatch(serial, clipSecs + VOICE_END_GRACE_SECS, postEventName));
}

Engine::Routine Navigator::VoiceWatch(uint64_t serial, float seconds, std::string eventName) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    // A newer voice or an end already reported leaves nothing to do.
    if (serial != voiceSerial || !isSpeaking) co_return;
    DEBUG_LOG_WARNING("Voice {0} did not report its end; its line ends after {1} s", eventName, seconds);
    isSpeaking = false;
    if (RealtimeLipsync* mouth = lipsync.Get()) mouth->Stop();
}

void Navigator::SoundFinishCallback(Platform::SoundCookie cookie, Platform::SoundCallbackType,
                                    const Platform::SoundEventInfo&) {
    if (cookie != voiceSerial) return;
    isSpeaking = false;
    // Stopped here so that a voice that ended properly does not log the watch's warning.
    StopRoutine(voiceWatch);
    if (RealtimeLipsync* mouth = lipsync.Get()) mouth->Stop();
}

// Leaves isSpeaking alone; it is cleared by the end report or, failing that, by the watch.
void Navigator::Quiet() {
    if (RealtimeLipsync* mouth = lipsync.Get())
        if (Platform::AudioSource* source = mouth->audioSource.Get()) source->Stop();
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    if (sound.IsInitialized()) sound.PostEvent(SoundIds::EVENTS::STOP_VO, &Owner());
}

void Navigator::Emote(const std::string& emotionName) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(emotionName);
}

void Navigator::EmoteIdle() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(HASH_IDLE_MOTION);
}

void Navigator::LookAtCamera() {
    CameraManager* camera = CameraManager::Instance();
    if (!camera) return;
    // Before the rig has its camera the head stands at the rig's root.
    Engine::Transform* target = camera->cameraTransform ? camera->cameraTransform.Get() : &camera->GetTransform();
    LookAt(target);
}

void Navigator::LookAt(Engine::Transform* lookAtTarget) {
    CharacterLookAtIK* look = lookAtIk.Get();
    if (!look) return;
    look->SetLookAtTarget(lookAtTarget);
    look->StartLookAt();
}

void Navigator::StopLookAt() {
    // The lock holds off stopping only: LookAt can still change the target while it is set.
    if (lookAtLocked) return;
    if (CharacterLookAtIK* look = lookAtIk.Get()) look->StopLookAt();
}

void Navigator::ShowRod() {
    if (Engine::SceneObject* r = rod.Get()) r->SetActive(true);
}

void Navigator::HideRod() {
    if (Engine::SceneObject* r = rod.Get()) r->SetActive(false);
}

// Names other than these two are ignored, and a StopLookAt event obeys the lock too.
void Navigator::AnimationEvent(const std::string& eventName) {
    if (eventName == "LookAtCamera") LookAtCamera();
    else if (eventName == "StopLookAt") StopLookAt();
}

} // namespace ZUNT::VR::Morv
