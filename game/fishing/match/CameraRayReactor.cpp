/*
 * Forwards gaze changes to the receiver as messages and, at creation, moves its object to the
 * layer the gaze ray tests.
 */
#include "game/fishing/match/CameraRayReactor.h"

#include "framework/core/Layers.h"

namespace ZUNT::VR::Morv {

void CameraRayReactor::OnCreate() { Owner().SetLayer(Layers::RayReactor); }

void CameraRayReactor::OnEnter() {
    if (Engine::SceneObject* target = receiver.Get()) target->SendMessage(ON_ENTER_MESSAGE);
}

void CameraRayReactor::OnExit() {
    if (Engine::SceneObject* target = receiver.Get()) target->SendMessage(ON_EXIT_MESSAGE);
}

} // namespace ZUNT::VR::Morv
