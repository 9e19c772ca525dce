#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Message.h"

namespace Engine {

class StateMachineBehaviour;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// How a condition reads its parameter: If / IfNot for bools and triggers,
/// Greater / Less for floats and ints, Equals / NotEqual for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A named call made on the animated object when the clip passes `time` (seconds).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    MessageArg argument;
};

/// Clips are data: a name, a length in seconds, whether they loop, and events.
/// In a looping clip an event at the clip's end is the same moment as one at 0.
struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength = 1.0f, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;

    AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// Makes one behaviour instance; every animator that uses the controller gets its own.
using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

/// An edge of the state graph. It fires when every condition holds and, with
/// an exit time, once the source state's normalised time has reached it (in a
/// looping state an exit time below 1 is met once per loop, as the loop passes it).
/// A transition with a duration blends for that many seconds: the source stays
/// the current state until the blend ends.
struct AnimatorTransition {
    std::string destination;  ///< a state of the same layer: short name, "Machine.State" or the full path
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;             ///< seconds
    float offset = 0.0f;               ///< normalised time the destination starts at
    bool canTransitionToSelf = true;   ///< any-state transitions only

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
    AnimatorTransition& ExitTime(float normalizedTime = 1.0f);
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& NoSelfTransition();
};

struct AnimatorState {
    std::string name;
    /// Dotted path of the sub-state machine holding the state, empty for the layer's own machine.
    std::string machine;
    AnimationClip clip;
    float speed = 1.0f;
    /// A float parameter multiplying the speed; empty for none.
    std::string speedParameter;
    std::deque<AnimatorTransition> transitions;
    std::vector<BehaviourFactory> behaviours;

    AnimatorTransition& AddTransition(std::string destination);
    AnimatorState& AddBehaviour(BehaviourFactory factory);
    template <class T, class... Args>
    AnimatorState& AddBehaviour(Args... args) {
        return AddBehaviour(BehaviourFactory([args...]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(args...); }));
    }
};

/// A (sub-)state machine of a layer that carries behaviours. Its behaviours hear
/// the enter, update and exit of every state inside it, and its own enter and exit.
struct AnimatorStateMachine {
    std::string path;  ///< empty for the layer's own machine
    std::vector<BehaviourFactory> behaviours;

    AnimatorStateMachine& AddBehaviour(BehaviourFactory factory);
    template <class T, class... Args>
    AnimatorStateMachine& AddBehaviour(Args... args) {
        return AddBehaviour(BehaviourFactory([args...]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(args...); }));
    }
};

struct AnimatorLayer {
    std::string name;
    /// Entry state; the first state added when empty.
    std::string defaultState;
    float defaultWeight = 1.0f;
    /// Components of the animated object hear OnIKPass for this layer only when set.
    bool ikPass = false;
    // Deques: references handed out by the Add functions stay valid as more are added.
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> anyStateTransitions;
    std::deque<AnimatorStateMachine> machines;

    /// A clip without a name takes the state's name.
    AnimatorState& AddState(std::string stateName, AnimationClip clip = {}, std::string machinePath = {});
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    /// The machine of that path, added when missing.
    AnimatorStateMachine& StateMachine(const std::string& machinePath = {});
};

/// The description an animator runs, built in code like templates. Shared
/// read-only between animators; each animator keeps its own parameters,
/// states and behaviour instances.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;

    AnimatorController& AddFloat(std::string parameterName, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string parameterName, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameterName, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameterName);
    AnimatorLayer& AddLayer(std::string layerName);
};

} // namespace Engine
