#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR {

/// A side event of an effect, on the effect's root object or anywhere below it:
/// it runs when the effect plays (OnPlay) or when it is stopped (OnStop). The
/// effect finds its events when it is created, so they must exist by then.
class EffectEvent : public Engine::Component {
public:
    enum class Trigger { OnPlay = 0, OnStop = 1 };

    // --- scene data -----------------------------------------------------------
    Trigger eventTrigger = Trigger::OnPlay;
    /// A stop waits until every on-stop event is done before the effect's kind stops.
    bool requiresWaitOnStop = false;

    Trigger EventTrigger() const { return eventTrigger; }
    bool ReqiuresWaitOnStop() const { return requiresWaitOnStop; }

    /// The event's work has finished.
    virtual bool IsDone() const = 0;
    /// Runs the event.
    virtual void OnExecute() = 0;
    /// Returns to the state before a play.
    virtual void OnResetState() = 0;

    void Execute() { OnExecute(); }
    void ResetState() { OnResetState(); }
};

} // namespace ZUNT::VR
