#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/ui/SequentialRandomInt.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
}

namespace ZUNT::VR::Morv {

/// Drives the animators of the cover and the two hands together: idle gestures
/// at random intervals, and the "go fishing" cheer.
class AvatarCommonAnimation : public Engine::Component {
public:
    static constexpr std::string_view TRIGGER_GESTURE = "TriggerGesture";
    static constexpr std::string_view FLOAT_GESTURE_TYPE = "FloatGestureType";
    static constexpr std::string_view TRIGGER_GO_FISH = "TriggerGoFish";
    static constexpr int GESTURE_TYPE_MIN = 0;
    static constexpr int GESTURE_TYPE_MAX = 3;

    // Scene data.
    Engine::Ref<Engine::Animator> coverAnimator;  ///< else the animator on this object
    float minGestureIntervalSecs = 4.0f;
    float maxGestureIntervalSecs = 8.0f;

    /// Plays a gesture on all three animators.
    void AnimGesture(int gestureType);
    /// The next gesture of the shuffled bag, and a new random interval.
    void NextGesture();
    void EnableGestures();
    void DisableGestures() { gesturesEnabled = false; }
    void ResetGestureSecs();
    void AnimGoFish();
    void SetHandAnimators(Engine::Animator* left, Engine::Animator* right);
    /// Despite its name, switches this component and the three animators off; scene data relies on that.
    void Enable();

    bool GesturesEnabled() const { return gesturesEnabled; }
    float GestureIntervalSecs() const { return gestureIntervalSecs; }
    Engine::Animator* CoverAnimator() const { return coverAnimator.Get(); }
    Engine::Animator* LeftHandAnimator() const { return leftHandAnimator.Get(); }
    Engine::Animator* RightHandAnimator() const { return rightHandAnimator.Get(); }

protected:
    void OnCreate() override;
    void Tick() override;

private:
    std::vector<Engine::Animator*> Animators() const;

    Engine::Ref<Engine::Animator> leftHandAnimator;
    Engine::Ref<Engine::Animator> rightHandAnimator;
    bool gesturesEnabled = false;
    /// The gesture types 0 to 3 in a shuffled bag: each once before any repeats.
    SequentialRandomInt gestureTypeRand;
    float gestureIntervalSecs = 0.0f;
    float secs = 0.0f;
};

} // namespace ZUNT::VR::Morv
