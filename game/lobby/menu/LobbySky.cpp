/*
 * Sets the playback speed of the sky's animator, 1 or 5, and does nothing without one.
 */
#include "game/lobby/menu/LobbySky.h"

namespace ZUNT::VR::Morv {

void LobbySky::AnimationNormalSpeed() {
    if (Engine::Animator* sky = skyAnimation.Get()) sky->speed = NORMAL_SPEED;
}

void LobbySky::AnimationHighSpeed() {
    if (Engine::Animator* sky = skyAnimation.Get()) sky->speed = HIGH_SPEED;
}

} // namespace ZUNT::VR::Morv
