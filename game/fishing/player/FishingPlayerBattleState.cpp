/*
 * Carries one reeling fight from the bite to its end. Enter ties rig, line, rod and hand to the
 * fish and fills the battle processor, then Tick feeds that processor the fish's position, draws
 * its circle and gauge, and turns presses into attacks. The rod's gestures arrive through
 * callbacks instead of Tick. An ending is sent as an event first, and the state changes when
 * OnFishEventReceived handles it. Code past an ending must therefore expect that another state is
 * already current.
 */
#include "game/fishing/player/FishingPlayerBattleState.h"

#include <algorithm>
#include <cmath>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

using Cmd = FishingPlayer::Command;

// Gives null when there is no input manager or its bindings are not set, which Pressed reads as
// not pressed. The pointer aims into the manager's own bindings, so use it at once and don't keep
// it.
const ButtonBinding* Binding(ButtonBinding InputBindings::*button) {
    if (!InputManager::HasInstance()) return nullptr;
    const InputManager* input = InputManager::Instance();
    return input->inputBindings ? &((*input->inputBindings).*button) : nullptr;
}

bool Pressed(ButtonBinding InputBindings::*button) {
    const ButtonBinding* binding = Binding(button);
    return binding && binding->Pressed();
}

// Both casts give null for a missing part and for one of another type, so callers check the result
// before use.
FishingRod* RodOf(const FishingPlayer& player) { return dynamic_cast<FishingRod*>(player.Rod()); }
FishingHookRig* RigOf(const FishingPlayer& player) { return dynamic_cast<FishingHookRig*>(player.HookRig()); }

} // namespace

Engine::Color FishingPlayerBattleState::PrimaryCircleColor(float scale) {
    // Red stays 0 up to a scale of 1.2 and then rises as blue falls: a scale of 1.5 gives r = 1.0
    // - 0.8 = 0.2, so the colour is (0.2, 0.5, 0.8, 0).
    const float r = std::max(scale / 1.5f - 0.8f, 0.0f);
    return Engine::Color(r, 0.5f, 1.0f - r, 0.0f);
}

Engine::Color FishingPlayerBattleState::SecondaryCircleColor(float scale) {
    const float r = std::max(scale / 1.5f - 0.8f, 0.0f);
    return Engine::Color(r, 0.0f, 1.0f - r, 0.0f);
}

std::string FishingPlayerBattleState::FishRing() const {
    // The lift wait is asked first, since a worn-out fish is reported as tired whichever ring its
    // shadow is in.
    if (battleProcessor.IsLiftWaiting()) return "tired";
    switch (battleProcessor.CheckAttackResult()) {
    case FishingBattleProcessor::ATTACK_RESULT::Perfect: return "perfect";
    case FishingBattleProcessor::ATTACK_RESULT::Great: return "great";
    case FishingBattleProcessor::ATTACK_RESULT::Good: return "good";
    default: return "outside";
    }
}

std::string FishingPlayerBattleState::FishSide() const {
    Engine::Vector3 offset = battleProcessor.FishPosition() - battleProcessor.HookPosition();
    // Height is dropped so that only the position on the water's plane counts.
    offset.y = 0.0f;
    // Seen from where the player stands: the tracking space the controller moves in.
    MotionControllerContainer* controllers = InputManager::HasInstance() ? InputManager::Instance()->MotionControl() : nullptr;
    const MotionController* hand = InputDevices::Right(controllers);
    const Engine::Transform* frame = hand ? hand->GetTransform().Parent() : nullptr;
    // The inverse rotation turns the world offset into the axes of the controller's parent, so
    // that right and far follow the player's facing. With no controller or parent the world axes
    // are used.
    if (frame) offset = Engine::Math::Inverse(frame->Rotation()) * offset;
    if (std::fabs(offset.x) < 1e-4f && std::fabs(offset.z) < 1e-4f) return "";
    // The longer axis names the side, and a tie goes to left or right. An offset of x 0.3 and z
    // -0.5 gives near, as 0.5 is the larger size and z is negative.
    if (std::fabs(offset.x) >= std::fabs(offset.z)) return offset.x > 0.0f ? "right" : "left";
    return offset.z > 0.0f ? "far" : "near";
}

float FishingPlayerBattleState::InnerBattleRadius(float speciesInnerRadius, float rodControl) {
    // A radius of 1.5 with control 50 gives 1.5 - 0.5 = 1.0, while control 200 would give -0.5 and
    // is raised to 0.1.
    return std::max(speciesInnerRadius - rodControl / 100.0f, 0.1f);
}

void FishingPlayerBattleState::Enter() {
    FishingPlayerState::Enter();
    FishingRod* rod = RodOf(player);
    FishingHookRig* rig = RigOf(player);
    if (player.IsMine()) {
        // The ids held by the player stand in when the rod or the bait has no master data at hand.
        AnalyticsBridge::SendRodUse(rod && rod->MasterData() ? rod->MasterData()->id : player.ActiveRodId());
        auto bait = rig ? rig->BaitMasterData() : nullptr;
        AnalyticsBridge::SendBaitUse(bait ? bait->id : player.ActiveBaitId());
    }
    playingPullEffect = false;
    targetFish = player.TargetFish();
    FishingFish* fish = targetFish.Get();
    // Without a fish or its info there is nothing to aim at, so the rig, line, rod and processor
    // are left as they were.
    if (!fish || !fish->Info()) {
        DEBUG_LOG_ERROR("Player {0} entered the fight without a fish", player.Id());
        return;
    }
    fish->ChangeBattleState(player.Id());

    // The rig and the line share this one transform, so both follow the mouth of the fish's shadow
    // as it swims.
    Engine::Transform* mouth = fish->ShadowMouthTransform();
    if (rig) {
        rig->HideLure();
        rig->SetTargetTransform(mouth);
        rig->PlayBattleTargetEffect();
    }
    if (FishingLine* line = player.RequireLine("the line running to the fish")) {
        line->SetTargetTransform(mouth);
        line->ChangeState(FishingLine::State::Direct);
    }
    if (rod) {
        rod->ChangeState(FishingRod::State::Battle);
        rod->ResetRodBend();
    }
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) hand->HoldReel();
    if (rig) rig->PlayBattleSplashEffect();

    // Must run before SwitchBattleMode below, which takes its inner radius from the processor's
    // RodControl. The rod's data may be null here.
    battleProcessor.Initialize(*fish->Info(), rod ? rod->MasterData() : nullptr);
    // The rig marks the centre of the fight, for the circle and gauge as well as the processor.
    // Without a rig the fish's position at this moment is used.
    const Engine::Vector3 rigPosition = rig ? rig->GetTransform().Position() : fish->GetTransform().Position();
    battleProcessor.SetHookPosition(rigPosition);

    const auto& master = fish->Info()->masterData;
    FishingNavigatorManager::Instance()->FishHit(FishingNavigatorPlayer{player.Index(), player.GetEventName(), player.HeadTransform()},
                                                 *fish->Info(), player.IsUnknownFish(fish->Info()->fishId));

    // Gestures, music, windows and the bait count belong to the fighting player alone, so other
    // copies skip this block.
    if (player.IsMine()) {
        StartHookDetection();
        if (rig) {
            rig->PlaySplashSound();
            if (master && master->rarity >= 3)
                rig->PlayFishBigHitEffect();
            else
                rig->PlayFishHitEffect();
        }
        StartInterruptDetection();
        FishingBGMManager::Instance()->ChangeBattle(master ? master->rarity : 0);
        FishingUIManager* ui = FishingUIManager::Instance();
        ui->ShowBattleCircle(rigPosition);
        if (master) ui->ShowFishLifeGauge(rigPosition, *master, player.IsUnknownFish(fish->Info()->fishId));
        // The bait is spent as the fight starts, so a lost fish costs one as well.
        UserDataManager::Instance()->Player().DecrementActiveBaitCount();
    }
    // This asks who owns the fish, not the player, because the battle movement is switched on
    // where the fish is owned. The centre takes x and z from the rig but keeps the fish's own
    // height: a rig at (2, 1, 5) and a fish at height -0.3 give (2, -0.3, 5).
    if (fish->IsMine() && master) {
        const Engine::Vector3 fishPosition = fish->GetTransform().Position();
        fish->SwitchBattleMode(Engine::Vector3(rigPosition.x, fishPosition.y, rigPosition.z), master->battleOuterRadius,
                               InnerBattleRadius(master->battleInnerRadius, battleProcessor.RodControl()));
    }
}

// Arms the lift gesture. It is called on entry, again when a lift wait begins, and after each lift
// that came too early.
void FishingPlayerBattleState::StartHookDetection() {
    FishingRod* rod = RodOf(player);
    if (!rod) return;
    const Engine::Ref<FishingPlayer> owner(&player);
    rod->StartHookDetection([owner, this] {
        // The gesture can come after the player is gone or the fight is over. The player is tested
        // first because the state machine is reached through it.
        if (owner && owner->StateMachine().CurrentState() == this) Hooking();
    });
}

void FishingPlayerBattleState::StartInterruptDetection() {
    FishingRod* rod = RodOf(player);
    FishingHookRig* rig = RigOf(player);
    FishingFish* fish = targetFish.Get();
    if (!rod || !fish) return;
    const Engine::Ref<FishingPlayer> owner(&player);
    // The rod gets the fish's transform and, when there is one, the rig's. The callback has the
    // same guard as the lift gesture's.
    rod->StartInterruptDetection(&fish->GetTransform(), rig ? &rig->GetTransform() : nullptr, [owner, this] {
        if (owner && owner->StateMachine().CurrentState() == this) OnInterruptDetected();
    });
}

void FishingPlayerBattleState::Tick() {
    if (!player.IsMine()) return;
    FishingFish* fish = targetFish.Get();
    // The position goes in before the processor's tick, so this frame is judged by where the
    // shadow is now. If the mouth is missing, the last position stays.
    if (fish)
        if (Engine::Transform* mouth = fish->ShadowMouthTransform()) battleProcessor.SetFishPosition(mouth->Position());
    battleProcessor.Tick(player.GetWorld().time.deltaTime);
    UpdateRod();
    // Once the escape has been sent the fight is over, and reading input after it could send a
    // second ending in the same frame.
    if (!UpdateBattleCircle()) return;
    UpdateInput();
}

void FishingPlayerBattleState::UpdateRod() {
    FishingRod* rod = RodOf(player);
    FishingFish* fish = targetFish.Get();
    if (rod && fish)
        if (Engine::Transform* mouth = fish->ShadowMouthTransform()) rod->UpdateRodBendBattle(mouth->Position());
}

bool FishingPlayerBattleState::UpdateBattleCircle() {
    if (battleProcessor.IsLost()) {
        // This copy leaves to Idle inside the send, so the escape is reported once.
        player.SendFishingEvent(Cmd::BattleFailed);
        return false;
    }
    FishingHookRig* rig = RigOf(player);
    FishingFish* fish = targetFish.Get();
    // playingPullEffect remembers the last frame's answer, so the effects and the gesture switch
    // only when the lift wait begins or ends. Without it they would restart on every frame of the
    // wait.
    if (battleProcessor.IsLiftWaiting() && !playingPullEffect) {
        playingPullEffect = true;
        if (rig) rig->PlayPullEffect();
        if (fish) fish->PlayPullSplashEffect();
        StartHookDetection();
    } else if (!battleProcessor.IsLiftWaiting() && playingPullEffect) {
        // The fish's wait ran out without a landing, so the splashes stop and the lift gesture is
        // disarmed until the next wait.
        playingPullEffect = false;
        if (rig) rig->StopPullEffect();
        if (fish) fish->StopPullSplashEffect();
        if (FishingRod* rod = RodOf(player)) rod->StopHookDetection();
    }
    UpdateCircleScale();
    UpdateHpGauge();
    return true;
}

void FishingPlayerBattleState::UpdateCircleScale() {
    const float scale = battleProcessor.GetCircleScale();
    FishingUIManager* ui = FishingUIManager::Instance();
    ui->SetBattleCircleColor(PrimaryCircleColor(scale), SecondaryCircleColor(scale));
    // The colours use the plain scale, while the drawn size is multiplied by the base: a scale of
    // 1.5 on a base of 2 is drawn at 3.
    ui->SetBattleCircleScale(scale * battleProcessor.BaseCircleScale());
}

void FishingPlayerBattleState::UpdateHpGauge() {
    const float max = battleProcessor.FishMaxHp();
    // A maximum of 0 counts as empty and avoids a division by zero. With 30 of 120 points left the
    // gauge fills to 0.25.
    const float share = std::clamp(max > 0.0f ? battleProcessor.FishHp() / max : 0.0f, 0.0f, 1.0f);
    FishingUIManager* ui = FishingUIManager::Instance();
    // A practically empty gauge is hidden, and it is shown again should the fish's points rise.
    if (share > 0.0001f) {
        ui->ShowFishLifeGauge();
        ui->SetFishLifeGaugeFillRate(share);
    } else {
        ui->HideFishLifeGauge();
    }
}

void FishingPlayerBattleState::UpdateInput() {
    // Cancel is read before confirm and returns, so a frame with both presses gives up without an
    // attack.
    if (!battleProcessor.IsLost() && Pressed(&InputBindings::cancelButton)) {
        // The player gives up.
        player.SendFishingEvent(Cmd::BattleFailed);
        return;
    }
    if (Pressed(&InputBindings::confirmButton)) Attack();
}

void FishingPlayerBattleState::Attack() {
    // Presses wait while the exhausted fish waits for the lift.
    if (battleProcessor.IsLiftWaiting()) return;
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) hand->RollReel();
    FishingBattleProcessor::ATTACK_RESULT result = FishingBattleProcessor::ATTACK_RESULT::None;
    bool critical = false;
    float damage = 0.0f;
    // The processor fills in all three by reference. Only the result and the critical flag are
    // used here, to pick the effects, and the damage is not read.
    battleProcessor.Attack(result, critical, damage);
    if (FishingHookRig* rig = RigOf(player)) {
        switch (result) {
        case FishingBattleProcessor::ATTACK_RESULT::Perfect: rig->PlayPerfectEffect(); break;
        case FishingBattleProcessor::ATTACK_RESULT::Great: rig->PlayGreatEffect(); break;
        case FishingBattleProcessor::ATTACK_RESULT::Good: rig->PlayGoodEffect(); break;
        case FishingBattleProcessor::ATTACK_RESULT::Bad: rig->PlayBadEffect(); break;
        case FishingBattleProcessor::ATTACK_RESULT::None: break;
        }
        if (critical) rig->PlayCriticalEffect();
    }
    // When the points are used up, the fish is told to wait for as long as the processor allows
    // for the lift, which keeps the fish's pause in step with the window for landing it.
    if (battleProcessor.FishHp() <= 0.0f)
        if (FishingFish* fish = targetFish.Get())
            fish->SendFishEvent(FishingFish::Command::Wait, Platform::RoomValue::array({battleProcessor.FishLiftWaitTime()}));
}

void FishingPlayerBattleState::Hooking() {
    if (battleProcessor.IsHookingOK()) {
        // Only the event is sent here. SuccessBattle runs when it comes back through
        // OnFishEventReceived, as it does on the other copies.
        player.SendFishingEvent(Cmd::BattleSuccess);
        return;
    }
    // Lifted too early: the gesture is armed again.
    StartHookDetection();
}

void FishingPlayerBattleState::OnInterruptDetected() {
    FishingFish* fish = targetFish.Get();
    FishingRod* rod = RodOf(player);
    if (battleProcessor.IsInterruptOK()) {
        if (fish) {
            // The fish's owner moves it, and a fighter who is not the master owns its fish.
            fish->SendFishEventToOwner(FishingFish::Command::Interrupt);
            fish->PlayInterruptSuccessEffect();
        }
        if (rod) rod->PlayInterruptSuccessSound();
        // Set after a success only, so a failed gesture does not hold back the next one.
        battleProcessor.SetInterruptForbiddenTime();
    } else {
        if (fish) fish->PlayInterruptFailedEffect();
        if (rod) rod->PlayInterruptFailedSound();
    }
    // Armed again after either outcome, so the player can keep interrupting for the whole fight.
    StartInterruptDetection();
}

void FishingPlayerBattleState::OnFishEventReceived(Cmd command, const Platform::RoomValue& parameters) {
    FishingPlayerState::OnFishEventReceived(command, parameters);
    // Checked after the base handler has run, so an ending that finds another state current does
    // nothing, and a fight is not ended twice.
    if (player.StateMachine().CurrentState() != this) return;
    if (command == Cmd::BattleSuccess) SuccessBattle();
    if (command == Cmd::BattleFailed) FailedBattle();
}

void FishingPlayerBattleState::SuccessBattle() {
    FishingFish* fish = targetFish.Get();
    if (FishingHookRig* rig = RigOf(player)) rig->PlayGetEffect();
    // Missing fish data gives rarity 0, which matches no branch below and so plays no win effect.
    const int rarity = fish && fish->Info() && fish->Info()->masterData ? fish->Info()->masterData->rarity : 0;
    FishingPlayerHead* head = player.Head();
    // The jingles play on the owner's copy only (the player checks).
    if (rarity == 3) {
        if (head) head->PlayBattleWinBigEffect();
        player.PlayBattlwWinLargeSE();
    } else if (rarity == 2) {
        if (head) head->PlayBattleWinMediumEffect();
        player.PlayBattlwWinMiddleSE();
    } else if (rarity == 1) {
        if (head) head->PlayBattleWinSmallEffect();
        player.PlayBattlwWinSmallSE();
    }
    // The score is updated before the ranking is synced, so that the sync includes this fish.
    if (fish && fish->Info()) player.UpdateScore(*fish->Info(), static_cast<float>(player.GetWorld().time.time));
    if (FishingManager* manager = FishingManager::Find()) manager->SyncRankingAndScore();
    ChangeHookedFishState();
}

void FishingPlayerBattleState::FailedBattle() {
    // The fish is released through this state's own reference, which stays set after the player's
    // target is cleared. Exit still needs it to stop the pull splash.
    if (FishingFish* fish = targetFish.Get()) fish->ChangeIdleState();
    player.SetTargetFish(nullptr);
    FishingHookRig* rig = RigOf(player);
    if (rig) rig->PlayLoseEffect();
    if (FishingPlayerHead* head = player.Head()) head->PlayBattleLoseEffect();
    if (player.IsMine()) {
        FishingNavigatorManager::Instance()->PlayFailureBattle();
        if (rig) {
            rig->StopFishHitEffectImmediately();
            rig->StopFishBigHitEffectImmediately();
        }
    }
    ChangeIdleState();
}

void FishingPlayerBattleState::ChangeHookedFishState() {
    // During the ceremony the fight's result must not move the player to another state.
    // ChangeIdleState follows the same rule.
    if (InCeremony()) return;
    player.StateMachine().ChangeState(FishingPlayerStateMachine::State::HookedFish);
}

void FishingPlayerBattleState::ChangeIdleState() {
    if (InCeremony()) return;
    player.ChangeIdleState();
}

void FishingPlayerBattleState::Exit() {
    FishingPlayerState::Exit();
    FishingHookRig* rig = RigOf(player);
    if (rig) rig->StopSplashSound();
    // In the ceremony only the splash sound is stopped, and the rod, hand, effects and windows are
    // left alone.
    if (InCeremony()) return;
    FishingRod* rod = RodOf(player);
    if (rod) rod->ChangeState(FishingRod::State::Idle);
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseReel();
        hand->ReleaseRod();
    }
    if (rig) {
        rig->StopBattleSplashEffect();
        rig->StopPullEffect();
        rig->StopBattleTargetEffect();
    }
    if (rod) {
        rod->ResetRodBend();
        // Both gestures are disarmed on leaving, whether or not one is waiting. playingPullEffect
        // is not cleared here but on the next Enter.
        rod->StopHookDetection();
        rod->StopInterruptDetection();
    }
    if (FishingFish* fish = targetFish.Get()) fish->StopPullSplashEffect();
    if (player.IsMine()) {
        FishingUIManager::Instance()->HideFishLifeGauge();
        FishingUIManager::Instance()->HideBattleCircle();
    }
}

} // namespace ZUNT::VR::Morv
