#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingFish;
class FishingHookRig;
class FishingLine;
class FishingRod;

/// Waiting for a bite, between a cast that landed on the water and the hook.
/// Every copy of the player runs it: the owner's copy reads the confirm button
/// (reeling the lure back) and the strike gesture and sends the commands, and
/// every copy applies them to its own rod, rig, line and fish. A fish decides
/// when it bites; a strike while one bites asks to hook it, a strike without
/// one reels the lure straight back.
class FishingPlayerWaitHitState : public FishingPlayerState {
public:
    /// Metres per second of reeling.
    static constexpr float REELING_SPEED = 1.0f;
    /// Squared horizontal distance to the head at which the lure is back.
    static constexpr float REELING_CANCEL_SQR_DISTANCE = 1.0f;
    /// Seconds between the guide's waiting hints.
    static constexpr float NAVIGATE_TIME_SPAN = 30.0f;
    /// Horizontal distance within which a fish that takes the bait shows its notice mark.
    static constexpr float FISH_NOTICE_DISTANCE = 2.5f;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerWaitHitState"; }

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) override;

    virtual void UpdateFishTargetableNotice();
    virtual void UpdateReeling();
    virtual void UpdateNavigator();
    /// Owner: one frame of reeling the lure towards the rod tip.
    virtual void ReelLine();
    virtual void UpdateHookRigPosition(const Engine::Vector3& position);
    /// A fish bites (every copy).
    virtual void Hit(int fishId);
    /// The bite ends (every copy).
    virtual void HitCancel();
    virtual void HookSuccess(int fishId);
    virtual void HookFailed(int fishId);
    virtual void CastCancel();
    /// The rod's strike gesture (owner).
    virtual void OnHookDetected();
    virtual void ChangeBattleState();
    virtual void ChangeIdleState();
    /// Owner: the strike answers for the fish: success while it is there and fights no one.
    void HookRequest(int fishId);

    /// The fish that is biting; null when none.
    FishingFish* TargetFish() const { return targetFish.Get(); }
    bool IsPlayingReelEffect() const { return playingReelEffect; }
    float WaitNavigateTime() const { return waitNavigateTime; }

protected:
    FishingRod* Rod() const;
    FishingHookRig* Rig() const;
    FishingLine* Line() const;
    /// The machine still has this state current (a command inside a step may have left it).
    bool IsCurrent() const;

    Engine::Ref<FishingFish> targetFish;
    bool playingReelEffect = false;
    float waitNavigateTime = 0.0f;
};

} // namespace ZUNT::VR::Morv
