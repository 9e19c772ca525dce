/*
 * Runs the registered callback on state entry and does nothing while none is stored.
 */
#include "game/guidance/windows/FishingMedalPresentBoxLoopStateMachineBehaviour.h"

namespace ZUNT::VR {

void FishingMedalPresentBoxLoopStateMachineBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (onEnter) onEnter();
}

} // namespace ZUNT::VR
