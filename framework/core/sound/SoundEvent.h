#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/sound/HeadAudioEmitter.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

namespace ZUNT::VR {

/// One named sound on a scene object of its own, under a SoundEventContainer.
/// It posts each of its middleware events on each of its targets, optionally
/// after a random delay, and counts the posts still sounding (the play stack):
/// its object and its targets are active from PostEvent until the last end.
class SoundEvent : public Engine::Component {
public:
    /// The key under which the container finds it (scene data).
    std::string eventName = "ENTER_UNIQUE_EVENT_NAME";
    /// Where the sound is placed; after set-up also what it is attached to.
    Engine::Ref<Engine::Transform> playAtTransform;
    /// With no other place given, sound at the container's root object.
    bool playAtRootObject = true;
    bool playAtHeadAudioEmitter = false;
    HeadAudioEmitter::Direction headAudioEmitterDirection = HeadAudioEmitter::Direction::Left;
    HeadAudioEmitter::Position headAudioEmitterPosition = HeadAudioEmitter::Position::Absolute;
    /// The source that a Relative head position is seen from.
    Engine::Ref<Engine::Transform> headAudioEmitterRelativeToTransform;
    /// The one target when eventTargetObjects is empty; defaults to this object.
    Engine::Ref<Engine::SceneObject> eventTargetObject;
    /// The sound objects the events are posted on.
    std::vector<Engine::Ref<Engine::SceneObject>> eventTargetObjects;
    /// Wait a random time in [minDelaySecs, maxDelaySecs] of scaled time before posting.
    bool delay = false;
    float minDelaySecs = 0.0f;
    float maxDelaySecs = 0.0f;
    /// This object's registration with the middleware.
    Engine::Ref<Platform::SoundObject> soundObject;
    /// The middleware events on this object, in component order.
    std::vector<Engine::Ref<Platform::SoundEventComponent>> middlewareEvents;

    const std::string& EventName() const { return eventName; }
    bool IsPlaying() const { return playStack > 0; }
    /// Set-up found (or, before set-up, will find) a place of its own.
    bool SpecifiedPlayAtTransform() const;
    bool IsSetup() const { return setup; }
    int PlayStack() const { return playStack; }

    /// Plays: counts every (event, target) pair, activates, then posts now or after the delay.
    void PostEvent();
    /// Finds the middleware parts, the targets and the place; leaves the object inactive. Run once by the container.
    void Setup(Engine::SceneObject* rootObject);
    /// Attaches the object to that transform now, exactly on it, and remembers it as the place.
    void SetEventTransform(Engine::Transform& eventTransform);
    /// Remembers the place; attaches to it at once only after set-up (set-up attaches otherwise).
    void SetTransformFromEffect(Engine::Transform& transform);
    void SetEventPosition(const Engine::Vector3& eventPosition);
    /// Replaces the middleware event id of entry index; it lasts until the next change.
    void SetEventID(int index, uint32_t id);
    void SetEventID(uint32_t id) { SetEventID(0, id); }

    /// The steps of a play, in order.
    void PostSoundEvents();
    void PushPlayStack();
    void PopPlayStack();
    /// The middleware's end-of-event report for one posted pair.
    void Callback(Platform::SoundCookie cookie, Platform::SoundCallbackType type, const Platform::SoundEventInfo& info);

private:
    Engine::Routine DelayRoutine(float waitSecs);
    /// An ended pair: pops, and when nothing is left sounding deactivates this object and the targets.
    void EndPair(bool endOfEvent);
    /// The scene's head emitter, with a warning when the scene has none.
    HeadAudioEmitter* FindHeadAudioEmitter() const;
    void AttachTo(Engine::Transform& place);

    bool setup = false;
    bool specifiedPlayAtTransform = false;
    int playStack = 0;
};

} // namespace ZUNT::VR
