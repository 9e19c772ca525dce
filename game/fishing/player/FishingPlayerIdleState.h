#pragma once

#include "game/fishing/player/FishingPlayerTeleportBaseState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// Where a player stands between catches: the rod held ready, the lure at the
/// rod tip. On the owner's copy the rod watches for the cast gesture and the
/// buttons open the menu (cancel released), the leave dialog (cancel held
/// outside competitions) or the teleport arc (confirm held); a detected swing
/// becomes the Cast command for every copy, and the owner's hook rig reports
/// whether it landed on water, which CastSuccess or CastFailed carries on.
class FishingPlayerIdleState : public FishingPlayerTeleportBaseState {
public:
    /// Below this squared force the cast sounds short, below the next one middle, else long.
    static constexpr float CAST_SHORT_SQR_FORCE = 200000.0f;
    static constexpr float CAST_MIDDLE_SQR_FORCE = 300000.0f;
    static constexpr int SPEECH_CAST_SUCCESS = 10074;
    static constexpr int SPEECH_CAST_FAILED = 10077;

    FishingPlayerIdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTeleportBaseState(machine, player) {}
    std::string_view Name() const override { return "FishingPlayerIdleState"; }

    /// The leave dialog was opened once because the cooler box was full; never cleared in a match.
    bool shownCoolerBoxFullWindow = false;
    /// A Cast command was handled since the state was entered.
    bool casted = false;
    /// Buttons are ignored until the cancel button has been seen fully up.
    bool disableInput = false;

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) override;

    virtual void ChangeSwitchDefaultBaitState();
    virtual void ChangeIdleState();
    virtual void ChangeWaitHitState();
    virtual void ChangeGlobalMenuState();
    virtual void ChangeLeaveState();
    virtual void ChangeEasyTeleportState();
    /// The rod's cast gesture (owner's copy).
    virtual void OnCastDetected(Engine::Vector3 force);
    /// The Cast command, on every copy.
    virtual void Cast(Engine::Vector3 force);
    /// The owner's hook rig reports where the throw came down.
    virtual void OnCastFinished(bool success);
    virtual void CastSuccess();
    virtual void CastFailed();
};

} // namespace ZUNT::VR::Morv
