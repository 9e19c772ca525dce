#pragma once

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class UIGroup;

/// A behaviour on a state of a menu's animator that knows the group it
/// animates. The group registers itself each time its object becomes active.
template <class T>
class UIGroupStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    void Register(T* value) { group = value; }
    T* Group() const { return group.Get(); }

protected:
    Engine::Ref<T> group;
};

/// Sits on a group's show state: leaving it ends the show.
class UIGroupGenericShowBehaviour : public UIGroupStateMachineBehaviour<UIGroup> {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// Sits on a group's hide state: leaving it ends the hide.
class UIGroupGenericHideBehaviour : public UIGroupStateMachineBehaviour<UIGroup> {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR
