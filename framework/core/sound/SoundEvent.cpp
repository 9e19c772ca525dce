/*
 * Plays one named sound by posting its middleware events on its target objects, and keeps those
 * objects active while posts are outstanding. Setup comes first: it gathers the events, the
 * targets and the place, and leaves the object inactive. PostEvent raises playStack by the number
 * of pairs, activates the objects and reaches PostSoundEvents directly or through DelayRoutine. A
 * pair ends in EndPair, called from the middleware's callback or at once when nothing was posted,
 * and the end that brings the count to zero deactivates the objects.
 */
#include "framework/core/sound/SoundEvent.h"

#include <cstddef>

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

// After set-up the stored flag has to answer, because AttachTo writes playAtTransform for the
// root-object default too; a live reference then no longer shows that a place was asked for.
bool SoundEvent::SpecifiedPlayAtTransform() const {
    if (setup) return specifiedPlayAtTransform;
    return playAtTransform.IsAlive() || playAtHeadAudioEmitter;
}

HeadAudioEmitter* SoundEvent::FindHeadAudioEmitter() const {
    SoundBankManager* manager = SoundBankManager::Instance();
    HeadAudioEmitter* emitter = manager ? manager->headAudioEmitter.Get() : nullptr;
    if (!emitter)
        DEBUG_LOG_WARNING("SoundEvent {0} is to sound at the head, but the SoundBankManager has no HeadAudioEmitter",
                          eventName);
    return emitter;
}

void SoundEvent::AttachTo(Engine::Transform& place) {
    // Exactly on the place: no offset, rotation or scale of its own.
    Utils::AttachChild(GetTransform(), place, false);
    playAtTransform = &place;
}

// --- set-up ----------------------------------------------------------------------------

void SoundEvent::Setup(Engine::SceneObject* rootObject) {
    if (!soundObject) soundObject = GetComponent<Platform::SoundObject>();
    middlewareEvents.clear();
    for (Platform::SoundEventComponent* event : Owner().GetComponents<Platform::SoundEventComponent>())
        middlewareEvents.emplace_back(event);

    // A list from the scene data wins, and eventTargetObject is then not used. With both unset the
    // list becomes this object alone, so two middleware events make 2 x 1 = 2 pairs.
    if (eventTargetObjects.empty()) {
        if (!eventTargetObject) eventTargetObject = GetSceneObject();
        eventTargetObjects = {eventTargetObject};
    }

    // The order of precedence is a given transform, then the head emitter, then the root object.
    // If the head is chosen but no emitter is found, place stays null: the root object is not
    // tried, and the sound stays where it is.
    Engine::Transform* place = nullptr;
    if (Engine::Transform* given = playAtTransform.Get()) {
        place = given;
        specifiedPlayAtTransform = true;
    } else if (playAtHeadAudioEmitter) {
        specifiedPlayAtTransform = true;
        if (HeadAudioEmitter* emitter = FindHeadAudioEmitter()) {
            switch (headAudioEmitterPosition) {
            case HeadAudioEmitter::Position::Absolute:
                place = emitter->GetAbsoluteEmissionPoint(headAudioEmitterDirection);
                break;
            case HeadAudioEmitter::Position::Relative:
                place = emitter->GetRelativeEmissionPoint(headAudioEmitterDirection,
                                                          headAudioEmitterRelativeToTransform.Get());
                break;
            }
        }
    } else if (playAtRootObject && rootObject) {
        place = &rootObject->GetTransform();
    }
    if (place) AttachTo(*place);

    setup = true;
    Owner().SetActive(false);
}

void SoundEvent::SetEventTransform(Engine::Transform& eventTransform) {
    AttachTo(eventTransform);
}

void SoundEvent::SetTransformFromEffect(Engine::Transform& transform) {
    if (setup)
        AttachTo(transform);
    else
        playAtTransform = &transform;
}

// Moves the object without changing what it is attached to. For a Relative head sound the position
// is lost at the next play, when PostSoundEvents attaches the object exactly onto the newly chosen
// point.
void SoundEvent::SetEventPosition(const Engine::Vector3& eventPosition) {
    GetTransform().SetPosition(eventPosition);
}

void SoundEvent::SetEventID(int index, uint32_t id) {
    // The id is logged in both readings because animation events carry it as a signed integer:
    // 4294967295 appears as -1 (4294967295U).
    DEBUG_LOG_INFO("Setting Event ID for {0}: {1} ({2}U)", eventName, static_cast<int32_t>(id), id);
    // With two middleware events, indices 0 and 1 pass while -1 and 2 are refused, as is an entry
    // whose component is gone.
    if (index < 0 || static_cast<size_t>(index) >= middlewareEvents.size() || !middlewareEvents[index]) {
        DEBUG_LOG_WARNING("SoundEvent {0} has no middleware event {1}; its id is left alone", eventName, index);
        return;
    }
    middlewareEvents[index]->eventId = id;
}

// --- playing ---------------------------------------------------------------------------

void SoundEvent::PushPlayStack() {
    ++playStack;
    DEBUG_LOG_INFO("Pushed PlayStack {0}: {1}", eventName, playStack);
}

void SoundEvent::PopPlayStack() {
    --playStack;
    DEBUG_LOG_INFO("Popped PlayStack {0}: {1}", eventName, playStack);
}

// Overlapping plays add up: two events on three targets count 6, and a second play before any has
// ended makes 12, so the objects stay active until both plays are over.
void SoundEvent::PostEvent() {
    // Every pair is counted before anything is posted, so an end reported
    // early can never bring the count to zero while pairs are still to come.
    const size_t pairs = middlewareEvents.size() * eventTargetObjects.size();
    for (size_t i = 0; i < pairs; ++i)
        PushPlayStack();

    Owner().SetActive(true);
    for (const Engine::Ref<Engine::SceneObject>& target : eventTargetObjects)
        if (Engine::SceneObject* object = target.Get()) object->SetActive(true);

    // The maximum decides whether there is a wait at all: a minimum of 2 with a maximum of 0 posts
    // at once.
    if (delay && !Engine::Math::Approximately(maxDelaySecs, 0.0f)) {
        // Reversed limits are not swapped; a minimum of 3 and a maximum of 1 wait exactly 3
        // seconds.
        const bool fixed = Engine::Math::Approximately(minDelaySecs, maxDelaySecs) || minDelaySecs > maxDelaySecs;
        const float wait = fixed ? minDelaySecs : GetWorld().random.Range(minDelaySecs, maxDelaySecs);
        StartRoutine(DelayRoutine(wait));
    } else {
        PostSoundEvents();
    }
}

Engine::Routine SoundEvent::DelayRoutine(float waitSecs) {
    // Counted frame by frame on scaled time, so a paused game holds the sound back.
    float elapsed = 0.0f;
    // With a wait of 0.05 and frames of 0.02 seconds, elapsed runs 0.02, 0.04, 0.06, so the post
    // comes after three frames. A wait of zero or less posts without suspending.
    while (elapsed < waitSecs) {
        elapsed += GetWorld().time.deltaTime;
        co_await Engine::NextFrame();
    }
    PostSoundEvents();
}

void SoundEvent::PostSoundEvents() {
    if (playAtHeadAudioEmitter && headAudioEmitterPosition == HeadAudioEmitter::Position::Relative) {
        // The point follows the head's current pose, so it is chosen again for every play.
        if (HeadAudioEmitter* emitter = FindHeadAudioEmitter())
            if (Engine::Transform* point =
                    emitter->GetRelativeEmissionPoint(headAudioEmitterDirection, headAudioEmitterRelativeToTransform.Get()))
                AttachTo(*point);
    }

    Platform::SoundEngine& sound = Platform::SoundEngine::Of(GetWorld());
    // The callbacks can outlive this object, so they capture a Ref. The loop below tests the same
    // Ref before it calls EndPair.
    const Engine::Ref<SoundEvent> self(this);
    // Copies: an end reported inside a post could change the lists.
    const std::vector<Engine::Ref<Platform::SoundEventComponent>> events = middlewareEvents;
    const std::vector<Engine::Ref<Engine::SceneObject>> targets = eventTargetObjects;
    for (const Engine::Ref<Platform::SoundEventComponent>& event : events) {
        for (const Engine::Ref<Engine::SceneObject>& target : targets) {
            // Stays 0 when the event component is gone, so that pair is ended below just like a
            // refused post and the count still comes out even.
            Platform::PlayingId playing = 0;
            if (Platform::SoundEventComponent* e = event.Get()) {
                playing = sound.PostEvent(
                    e->eventId, target.Get(), Platform::SoundCallbackEndOfEvent,
                    [self](Platform::SoundCookie cookie, Platform::SoundCallbackType type,
                           const Platform::SoundEventInfo& info) {
                        if (SoundEvent* live = self.Get()) live->Callback(cookie, type, info);
                    },
                    0);
            }
            // A post the middleware refused is never reported as ended; ending
            // it here keeps the sound event from staying "playing" for good.
            if (playing == 0 && self) EndPair(true);
        }
    }
}

void SoundEvent::Callback(Platform::SoundCookie /*cookie*/, Platform::SoundCallbackType type,
                          const Platform::SoundEventInfo& /*info*/) {
    if (!GetSceneObject()) return;
    EndPair(type == Platform::SoundCallbackType::EndOfEvent);
}

void SoundEvent::EndPair(bool endOfEvent) {
    PopPlayStack();
    // With 6 pairs counted, the first five ends leave 5 down to 1 and return here; the sixth
    // reaches 0 and goes on to deactivate.
    if (!endOfEvent || playStack > 0) return;
    Owner().SetActive(false);
    for (const Engine::Ref<Engine::SceneObject>& target : eventTargetObjects)
        if (Engine::SceneObject* object = target.Get()) object->SetActive(false);
}

} // namespace ZUNT::VR
