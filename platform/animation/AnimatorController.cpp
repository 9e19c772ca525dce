/*
 * Builds the description of an animation graph through chained calls; it stores data and evaluates
 * nothing. Calls that set a value or append to an object return that same object, while those that
 * add a state, transition or layer return the new element, so the chain goes on with it.
 * Destinations and parameter names are stored as given without being looked up, so a transition
 * may name a state that is added later.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/StateMachineBehaviour.h"

namespace Engine {

AnimationClip& AnimationClip::AddEvent(float eventTime, std::string functionName, MessageArg argument) {
    // Events keep the order of the calls; they are not sorted by time here.
    events.push_back({eventTime, std::move(functionName), std::move(argument)});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter, float threshold) {
    // Conditions add up rather than replace each other: When(Greater, "speed", 1).When(Less,
    // "speed", 5) describes a speed between 1 and 5.
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // The flag has to be set as well, because exitTime already holds 1 on a transition that has no
    // exit time.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::NoSelfTransition() {
    canTransitionToSelf = false;
    return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string destinationState) {
    AnimatorTransition& t = transitions.emplace_back();
    t.destination = std::move(destinationState);
    return t;
}

AnimatorState& AnimatorState::AddBehaviour(BehaviourFactory factory) {
    behaviours.push_back(std::move(factory));
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddBehaviour(BehaviourFactory factory) {
    behaviours.push_back(std::move(factory));
    return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, AnimationClip clip, std::string machinePath) {
    AnimatorState& s = states.emplace_back();
    // The name is copied into the clip before the next line moves stateName away; in the other
    // order the clip would take a moved-from string. A state "Run" added without a clip thus gets
    // a one-second clip named "Run".
    if (clip.name.empty()) clip.name = stateName;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.machine = std::move(machinePath);
    return s;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string destination) {
    AnimatorTransition& t = anyStateTransitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

AnimatorStateMachine& AnimatorLayer::StateMachine(const std::string& machinePath) {
    // Asking again for a known path returns the same entry, so behaviours added in separate calls
    // gather on one machine.
    for (auto& m : machines)
        if (m.path == machinePath) return m;
    AnimatorStateMachine& m = machines.emplace_back();
    m.path = machinePath;
    return m;
}

AnimatorController& AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorParameterType::Float;
    // Only the default that belongs to the type is set; the other two keep their zero values.
    p.defaultFloat = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameterName, int defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameterName) {
    // A trigger takes no default and starts with defaultBool false.
    AnimatorParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorParameterType::Trigger;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName) {
    AnimatorLayer& l = layers.emplace_back();
    l.name = std::move(layerName);
    return l;
}

} // namespace Engine
