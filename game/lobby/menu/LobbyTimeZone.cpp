/*
 * Turns one switch of the globe between its set and risen poses and tells the map when each turn
 * ends. A usable press goes to the map's SwitchTimeZone, and AnimateSet and AnimateRise share
 * Turn, which differs only in its angles and in the map call made at the end. The two state
 * machine behaviours report the same two endings from animator states instead of the tween.
 */
#include "game/lobby/menu/LobbyTimeZone.h"

#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void LobbyTimeZone::OnAwake() {
    UI3DButton::OnAwake();
    OnClick.AddListener([this] { OnSubmit(); });
}

void LobbyTimeZone::OnSubmit() {
    // A press during a turn is dropped, so a second switch cannot start halfway through the first.
    if (const RotationTweener* turn = rotationTweener.Get(); turn && turn->IsPlaying()) return;
    LobbyMap* map = lobbyMap.Get();
    if (!map) return;
    if (canSwitch) {
        LobbyMenuParts::PostSound(timeZoneSounds, "PlaySelectShort");
        map->SwitchTimeZone(timeZone);
    } else {
        map->UnlockControl();
        map->OnSubmitLockTimeZone();
    }
}

void LobbyTimeZone::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    if (LobbyMap* map = lobbyMap.Get()) map->LockControl();
}

void LobbyTimeZone::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    if (LobbyMap* map = lobbyMap.Get()) map->UnlockControl();
}

void LobbyTimeZone::Turn(float fromYaw, float toYaw, bool rising) {
    RotationTweener* turn = rotationTweener.Get();
    const Engine::Ref<LobbyMap> map = lobbyMap;
    // Holds the map's reference rather than this switch, and looks it up only when the turn ends.
    auto end = [map, rising] {
        if (LobbyMap* globe = map.Get()) rising ? globe->OnRiseTimeZone() : globe->OnSetTimeZone();
    };
    // Without a tweener the switch jumps to its final yaw, and the map hears of the end before
    // Turn returns.
    if (!turn) {
        GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, toYaw, 0.0f));
        end();
        return;
    }
    turn->SetFromToValues(Engine::Vector3(0.0f, fromYaw, 0.0f), Engine::Vector3(0.0f, toYaw, 0.0f));
    turn->PlayForward(end);
}

void LobbyTimeZone::AnimateSet() { Turn(RISEN_YAW, SET_YAW, false); }

// Goes from 0 down to -270, three quarters of a turn; as -270 + 360 = 90, it rests in the
// RISEN_YAW pose.
void LobbyTimeZone::AnimateRise() { Turn(SET_YAW, RISE_END_YAW, true); }

void LobbyTimeZone::ResetRotation() {
    // Stopped first, so that a running turn does not write over the rest pose.
    if (RotationTweener* turn = rotationTweener.Get()) turn->Stop(false);
    const float yaw = timeZone == LobbyMapTimeZone::Morning ? RISEN_YAW : SET_YAW;
    GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
}

void TimeZoneChangeSetStateMachineBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.SetBool("isSet", false);
    if (LobbyMap* map = lobbyMap.Get()) map->OnSetTimeZone();
}

void TimeZoneChangeRiseStateMachineBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.SetBool("isRise", false);
    if (LobbyMap* map = lobbyMap.Get()) map->OnRiseTimeZone();
}

} // namespace ZUNT::VR::Morv
