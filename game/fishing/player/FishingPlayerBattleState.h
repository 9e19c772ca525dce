#pragma once

#include <string>

#include "game/fishing/fish/FishingBattleProcessor.h"
#include "game/fishing/player/FishingPlayerState.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingFish;

/// The player's side of the reeling fight, from the hook to the landing or the
/// loss. Every copy sets up the fight's looks; the owner's copy alone reads the
/// presses and gestures, runs the battle processor and ends the fight for all
/// with BattleSuccess or BattleFailed.
class FishingPlayerBattleState : public FishingPlayerState {
public:
    /// The speech of a lost fish.
    static constexpr int LOST_FISH_SPEECH_ID = 10078;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerBattleState"; }

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) override;

    virtual void SuccessBattle();
    virtual void FailedBattle();
    virtual void ChangeHookedFishState();
    virtual void ChangeIdleState();
    virtual void UpdateInput();
    virtual void UpdateRod();
    /// False when the fight ended this frame.
    virtual bool UpdateBattleCircle();
    virtual void UpdateCircleScale();
    virtual void UpdateHpGauge();
    virtual void Attack();
    /// The rod's lift gesture.
    virtual void Hooking();
    /// The rod's interrupt gesture.
    virtual void OnInterruptDetected();

    FishingBattleProcessor& BattleProcessor() { return battleProcessor; }
    const FishingBattleProcessor& BattleProcessor() const { return battleProcessor; }

    /// What the fighting player sees of the fish against the ring drawn on the water: the innermost ring
    /// its shadow is in ("perfect", "great", "good"), "outside" beyond them, or "tired" while the worn-out
    /// fish splashes, waiting to be lifted.
    std::string FishRing() const;
    /// Which side of the ring's centre the shadow swims on as the player faces the water: "left",
    /// "right", "far" or "near", whichever it is farther towards; empty on the centre.
    std::string FishSide() const;
    bool IsPlayingPullEffect() const { return playingPullEffect; }

    /// The circle's colours for a scale: primary (r, 0.5, 1 − r, 0), secondary (r, 0, 1 − r, 0), r = max(s / 1.5 − 0.8, 0).
    static Engine::Color PrimaryCircleColor(float scale);
    static Engine::Color SecondaryCircleColor(float scale);
    /// The fish's inner battle radius: the species' less the rod's control, never below 0.1.
    static float InnerBattleRadius(float speciesInnerRadius, float rodControl);

protected:
    bool playingPullEffect = false;
    Engine::Ref<FishingFish> targetFish;
    FishingBattleProcessor battleProcessor;

private:
    void StartInterruptDetection();
    void StartHookDetection();
};

} // namespace ZUNT::VR::Morv
