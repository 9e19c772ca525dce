#pragma once

#include <functional>
#include <vector>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/RotationTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

class LobbyCounter;
class LobbyCounterMeter;

/// The lobby's turntable of counters (0 fishing, 1 shop, 2 aquarium, 3 own
/// room). Only the counter in front is active, and during a half turn the one
/// turning into view. Next and Prev turn it; while the touchpad is held the
/// table may follow the finger a little, and the laser and the windows are
/// switched off while it stands visibly out of true.
class LobbyRotaryCounter : public Engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float TURN_DEGREES = 180.0f;
    /// How much of the way to the finger's offset the table eases each frame.
    static constexpr float DRAG_EASE = 0.1f;
    /// Degrees of drag per unit of touchpad travel.
    static constexpr float DRAG_DEGREES_PER_TOUCH = 20.0f;

    // --- scene data -------------------------------------------------------------
    std::vector<Engine::Ref<LobbyCounter>> counters;
    Engine::Ref<Engine::Transform> rotationTransform;
    Engine::Ref<RotationTweener> rotationTweener;
    Engine::Ref<LobbyCounterMeter> counterMeter;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<LobbyCounter> aquariumCounter;
    Engine::Ref<LobbyCounter> myRoomCounter;
    /// Degrees of drag beyond which the laser and windows are locked.
    float inputLockRotaionBoundary = 2.0f;
    bool canSwipingCounter = false;

    // --- state ------------------------------------------------------------------
    int defaultIndex = 0;
    int currentIndex = 0;
    int nextIndex = 0;
    bool switching = false;
    bool controllable = false;
    float currentRotationY = 0.0f;
    float currentDeltaRotationY = 0.0f;
    float targetDeltaRotationY = 0.0f;
    Engine::Vector2 touchStartPosition{0.0f};
    Callback onFinished;

    bool Switching() const { return switching; }
    bool Controllable() const { return controllable; }
    void Controllable(bool value) { controllable = value; }
    LobbyCounter* CurrentCounter() const;
    LobbyCounter* AquariumCounter() const { return aquariumCounter.Get(); }
    LobbyCounter* MyRoomCounter() const { return myRoomCounter.Get(); }

    /// A half turn to the next counter (after the last, the first); onFinished when it stands.
    void Next(Callback onFinished);
    /// A half turn to the previous counter (before the first, the last).
    void Prev(Callback onFinished);

    /// Whether swipes are held back now: a turn runs, turning is off, or the
    /// pointer rests on a control while the table follows the finger.
    bool IgnoresSwipes() const;

protected:
    /// Puts the counter of the lobby's default menu in front and puts the others away.
    void OnCreate() override;
    void Tick() override;

private:
    void StartSwitch(float angle);
    void OnFinishTurn();
    void SetTableYaw(float yaw);
};

} // namespace ZUNT::VR::Morv
