/*
 * Turns gaze events into look-at calls on the guide, dropping those that arrive during speech;
 * OnGazeStay repeats the request, so a gaze begun mid-speech can still be answered.
 */
#include "game/guidance/navigator/NavigatorGaze.h"

#include "game/guidance/navigator/Navigator.h"

namespace ZUNT::VR::Morv {

void NavigatorGaze::OnGazeEnter() {
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->LookAtCamera();
}

void NavigatorGaze::OnGazeStay() {
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->LookAtCamera();
}

void NavigatorGaze::OnGazeExit() {
    if (Navigator* n = navigator.Get(); n && !n->IsSpeaking()) n->StopLookAt();
}

} // namespace ZUNT::VR::Morv
