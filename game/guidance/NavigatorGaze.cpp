/*
 * Makes the navigator face the camera while the gaze rests here, unless it is speaking.
 */
#include "game/guidance/NavigatorGaze.h"

#include "game/guidance/Navigator.h"

namespace ZUNT::VR::Morv {

void NavigatorGaze::OnGazeEnter() {
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->LookAtCamera();
}

void NavigatorGaze::OnGazeStay() {
    // Asked again on each stay call, so a navigator that stops speaking during the gaze still
    // turns.
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->LookAtCamera();
}

void NavigatorGaze::OnGazeExit() {
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->StopLookAt();
}

} // namespace ZUNT::VR::Morv
