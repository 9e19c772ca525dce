#pragma once

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class LobbyMap;

/// The sun or the moon beside the globe. Pressed while usable it sets
/// (turns down) and the other one rises, switching the globe's time of day;
/// while the player's level opens no afternoon it reports the lock instead.
/// Pointing at it holds the globe still.
class LobbyTimeZone : public ZUNT::VR::UI3DButton {
public:
    static constexpr float RISEN_YAW = 90.0f;
    static constexpr float SET_YAW = 0.0f;
    static constexpr float RISE_END_YAW = -270.0f;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<LobbyMap> lobbyMap;
    /// Turns the switch on its own (local) axis.
    Engine::Ref<RotationTweener> rotationTweener;
    Engine::Ref<SoundEventContainer> timeZoneSounds;
    LobbyMapTimeZone timeZone = LobbyMapTimeZone::Morning;

    // --- state ------------------------------------------------------------------
    bool canSwitch = false;

    using UI3DButton::OnSubmit;
    /// The switch was pressed.
    void OnSubmit();
    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

    void Activate(bool switchable) { canSwitch = switchable; }
    /// Turns down; at the end the globe raises the other switch.
    void AnimateSet();
    /// Turns up; at the end the globe's switch is over.
    void AnimateRise();
    /// Put back at rest: the morning switch up, the afternoon one down.
    void ResetRotation();

protected:
    void OnAwake() override;

private:
    void Turn(float fromYaw, float toYaw, bool rising);
};

/// The animator form of the end of a switch's setting turn.
class TimeZoneChangeSetStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<LobbyMap> lobbyMap;
    void Register(LobbyMap* map) { lobbyMap = map; }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// The animator form of the end of a switch's rising turn.
class TimeZoneChangeRiseStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<LobbyMap> lobbyMap;
    void Register(LobbyMap* map) { lobbyMap = map; }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR::Morv
