/*
 * Runs a fish from free swimming through bait, bite, fight and landing. In Idle each client tests
 * the fish against its own player and asks the master client for it; the master's answer sets the
 * target player, and once ownership has arrived the asking client goes on to TargetBait. From
 * there Hit or EscapeFromBait follows, and escape returns to Idle after a fixed time. The target
 * player id on the fish ties the states together: they look the player up again when needed,
 * because that player can leave the match.
 */
#include "game/fishing/fish/FishingFishStates.h"

#include "framework/core/Debug.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Command = FishingFish::Command;
using FishState = FishingFishStateMachine::State;

namespace {

FishingManager* Manager() { return FishingManager::HasInstance() ? FishingManager::Instance() : nullptr; }

FishingPlayer* TargetPlayer(const FishingFish& fish) {
    FishingManager* manager = Manager();
    return manager && fish.TargetPlayerId() != 0 ? manager->GetPlayer(fish.TargetPlayerId()) : nullptr;
}

float DeltaTime(const FishingFish& fish) { return fish.GetWorld().time.deltaTime; }

/// The player's id in a handshake command; the signature has made it an int.
int PlayerIdArgument(const RoomValue& parameters) { return parameters[1].get<int>(); }

} // namespace

// --- Idle ----------------------------------------------------------------------------------

void FishingFishIdleState::Enter() {
    FishingFishState::Enter();
    // The state object is reused, so a handshake left over from the last visit must be dropped, or
    // Tick would not ask again.
    state = State::None;
    const auto& species = fish.MasterData();
    // Only a species whose model type is Unknown gets the short 0.5 range; a fish without species
    // data uses 2.0.
    targetDistance = species && species->fishModelType == FishModelType::Unknown ? UNKNOWN_TARGET_DISTANCE : TARGET_DISTANCE;
    if (fish.IsMine()) fish.NextActivity();
}

void FishingFishIdleState::Tick() {
    FishingManager* manager = Manager();
    if (!manager) return;
    // The master frees a fish whose player has left the match. The fish came back to the master
    // with the leaver's objects, so it tells every copy: otherwise the others would keep the
    // gone player as the target and never let their own players approach this fish again.
    if (fish.TargetPlayerId() != 0 && Platform::RoomService::Of(fish.GetWorld()).IsMasterClient() &&
        !manager->GetPlayer(fish.TargetPlayerId())) {
        fish.SetTargetPlayerId(0);
        if (FishingFishGraphAgent* agent = fish.Agent()) agent->UnfollowTargetTransform();
        // Every copy hears this, but only the owner sends it, so it goes out once.
        if (fish.IsMine()) fish.SendFishEvent(Command::ResetTarget);
    }
    FishingPlayer* self = manager->Self();
    switch (state) {
        case State::RequestingOwnership:
            // Ownership arrives some time after the grant, so this is polled each frame; the bait
            // states start only when this client owns the fish.
            if (self && fish.IsMine()) fish.ChangeTargetBaitState(self->Id());
            break;
        case State::None:
            if (self && FishingBaitTargeting::ShouldRequest(fish, *manager, targetDistance)) {
                // Set before sending, so that an answer handled within the send call is not
                // overwritten. It also keeps one request open at a time.
                state = State::RequestingTargetBait;
                fish.SendFishEventOnlyMaster(Command::TargetBaitRequest, RoomValue::array({self->Id()}));
            }
            break;
        case State::RequestingTargetBait: break;  // the master's answer comes as a command
    }
}

void FishingFishIdleState::OnFishEventReceived(Command command, const RoomValue& parameters) {
    FishingManager* manager = Manager();
    if (!manager) return;
    FishingPlayer* self = manager->Self();
    switch (command) {
        case Command::TargetBaitRequest: {
            // Only the master decides; with a single judge, two requests for one fish are answered
            // in order.
            if (!Platform::RoomService::Of(fish.GetWorld()).IsMasterClient()) return;
            const int id = PlayerIdArgument(parameters);
            // One fish per player, and one player per fish: two players may ask for the same
            // fish in the same moment, before either hears of the other's grant.
            const bool taken = FishingBaitTargeting::IsTargeted(*manager, id) ||
                               (fish.TargetPlayerId() != 0 && fish.TargetPlayerId() != id);
            // The answer carries the asker's id because other clients receive it too. If fish A is
            // granted to player 3 and player 5 then asks for it, the answer is TargetBaitFailed
            // with 5, and only player 5's client reacts.
            fish.SendFishEvent(taken ? Command::TargetBaitFailed : Command::TargetBaitSuccess, RoomValue::array({id}));
            break;
        }
        case Command::TargetBaitSuccess: {
            const int id = PlayerIdArgument(parameters);
            // Each copy in Idle records the target, not just the asker's, so that the fish is
            // known to be taken.
            fish.SetTargetPlayerId(id);
            if (self && self->Id() == id) {
                state = State::RequestingOwnership;
                fish.RequestOwnerShip(*self);
            }
            break;
        }
        case Command::TargetBaitFailed:
            // Back to None, so the approach test can ask again on a later tick.
            if (self && self->Id() == PlayerIdArgument(parameters)) state = State::None;
            break;
        default: break;
    }
}

// --- TargetBait ----------------------------------------------------------------------------

void FishingFishTargetBaitState::Enter() {
    FishingFishState::Enter();
    preFishPosition = fish.GetTransform().Position();
    fish.ChangeTargetActivity();
    FishingPlayer* player = TargetPlayer(fish);
    Engine::Transform* anchor = player ? FishingBaitTargeting::FishTargetAnchor(*player) : nullptr;
    // Without an anchor the fish's own position stands in, so the field holds no value from an
    // earlier bait.
    initialTargetPosition = anchor ? anchor->Position() : preFishPosition;
    FishingManager* manager = Manager();
    if (FishingFishGraphAgent* agent = fish.Agent(); agent && anchor && manager) {
        // The callback may run after the fish is gone or has changed state, so it holds a Ref and
        // acts only while TargetBait is still current.
        Engine::Ref<FishingFish> ref(&fish);
        agent->FollowTargetTransform(manager->GetPlayerIndex(fish.TargetPlayerId()), anchor, [ref] {
            FishingFish* f = ref.Get();
            if (f && f->StateMachine().Current() == FishState::TargetBait) f->StateMachine().TargetBait().OnCanceledFollowing();
        });
    }
}

void FishingFishTargetBaitState::Tick() {
    FishingPlayer* player = TargetPlayer(fish);
    Engine::Transform* anchor = player ? FishingBaitTargeting::FishTargetAnchor(*player) : nullptr;
    Engine::Transform* mouth = fish.ShadowMouthTransform();
    // The outcome is judged only on the granted player's own client, and only while both bait and
    // mouth exist.
    if (player && player->IsMine() && anchor && mouth) {
        const Engine::Vector3 hook = anchor->Position();
        const Engine::Vector3 m = mouth->Position();
        const Engine::Vector3 toMouth = m - hook;
        const Engine::Vector3 toFishBefore = preFishPosition - hook;
        const Engine::Vector3 drift = initialTargetPosition - hook;
        // Tested before the bite, so a fish that reaches the bait too late flees instead of
        // biting.
        if (!player->IsWaitHitState()) {
            owner.ChangeState(FishState::EscapeFromBait);
        } else if (glm::dot(drift, drift) >= TARGET_DISTANCE_LIMIT * TARGET_DISTANCE_LIMIT) {
            // The drift is measured in three dimensions against the bait's place at Enter. A bait
            // moved by (1.5, 0, 1.5) gives 4.5, which is at least 2 * 2 = 4, so the fish flees.
            owner.ChangeState(FishState::EscapeFromBait);
        } else if (FishingBaitTargeting::HorizontalSqrDistance(hook, m) < BITE_SQR_DISTANCE) {
            // The limit is squared: 0.001 is about 0.03 units, less than a fish may cover in one
            // frame, which is why the crossing test follows.
            owner.ChangeState(FishState::Hit);
        } else if (toMouth.x * toFishBefore.x + toMouth.z * toFishBefore.z < 0.0f) {
            // The mouth is on the other side of the bait from where the fish was a frame ago.
            owner.ChangeState(FishState::Hit);
        }
    }
    // Stored last, so that the crossing test in the next tick compares with this frame's position.
    preFishPosition = fish.GetTransform().Position();
}

void FishingFishTargetBaitState::OnCanceledFollowing() { owner.ChangeState(FishState::EscapeFromBait); }

// --- Hit -----------------------------------------------------------------------------------

float FishingFishHitState::ComputeHitTime(const FishingFish& fish, const FishingPlayer* player) {
    float seconds = fish.MasterData() ? fish.MasterData()->hitWaitTime : 0.0f;
    if (!player) return seconds;
    if (auto bait = FishingBaitTargeting::BaitMasterData(*player)) seconds += bait->hitWaitTime;
    // The rod's ability depends on both player and fish, so it needs the fish's info; missing
    // parts add nothing. A species with 1.0, a bait with 0.5 and an ability with 0.25 give 1.75
    // seconds.
    if (fish.Info())
        if (auto ability = FishingBaitTargeting::RodAbility(*player, AbilityType::HitTime, *fish.Info()))
            seconds += ability->param1;
    return seconds;
}

void FishingFishHitState::Enter() {
    FishingFishState::Enter();
    FishingPlayer* player = TargetPlayer(fish);
    hitTime = ComputeHitTime(fish, player);
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->Pause();
    // Exit sends the matching HitCancel, so the two must stay paired.
    if (player) player->SendFishingEvent(FishingPlayer::Command::Hit, RoomValue::array({fish.Id()}));
}

void FishingFishHitState::Tick() {
    hitTime -= DeltaTime(fish);
    if (hitTime <= 0.0f) owner.ChangeState(FishState::EscapeFromBait);
}

void FishingFishHitState::Exit() {
    FishingFishState::Exit();
    // Sent whatever state comes next, not only on a timeout. The player is looked up again, as
    // they may have left during the bite.
    if (FishingPlayer* player = TargetPlayer(fish))
        player->SendFishingEvent(FishingPlayer::Command::HitCancel, RoomValue::array({fish.Id()}));
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->Resume();
}

// --- EscapeFromBait ------------------------------------------------------------------------

void FishingFishEscapeFromBaitState::Enter() {
    FishingFishState::Enter();
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->UnfollowTargetTransform();
    elapsedTime = 0.0f;
    fish.ChangeEscapeActivity();
}

void FishingFishEscapeFromBaitState::Tick() {
    elapsedTime += DeltaTime(fish);
    // The target id is kept during these seconds, so the master goes on refusing this fish to
    // other players.
    if (elapsedTime >= IGNORE_TIME) fish.ChangeIdleState();
}

void FishingFishEscapeFromBaitState::Exit() {
    FishingFishState::Exit();
    // Sent from Exit rather than Tick, so the target is released however the state ends.
    fish.SendFishEvent(Command::ResetTarget);
}

// --- Battle --------------------------------------------------------------------------------

void FishingFishBattleState::Enter() {
    FishingFishState::Enter();
    if (fish.IsMine()) fish.ChangeBattleActivity();
    fish.ResetWaitTime();
    fish.StopTargetableNoticeEffect();
    // Only the client of the player in the fight turns the shadow on.
    if (FishingPlayer* player = TargetPlayer(fish); player && player->IsMine()) fish.EnableShadow();
}

void FishingFishBattleState::Tick() {
    fish.UpdateWaterSurfacePosition();
    FishingManager* manager = Manager();
    // Each copy notices this by itself without a message; the master's Idle tick then clears the
    // target id.
    if (manager && !manager->ExistsPlayer(fish.TargetPlayerId())) fish.ChangeIdleState();
}

void FishingFishBattleState::OnFishEventReceived(Command command, const RoomValue& /*parameters*/) {
    if (command == Command::Interrupt) Interrupt();
}

void FishingFishBattleState::Interrupt() {
    // Only the owner's agent moves the fish; the interrupt reaches every copy so that it finds the owner.
    if (!fish.IsMine()) return;
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->TargetBattleCircleInnerNode();
}

// --- Landed --------------------------------------------------------------------------------

void FishingFishLandedState::Enter() {
    FishingFishState::Enter();
    // Must be set before the routine starts, because the routine reads the player to find the head
    // position.
    player = TargetPlayer(fish);
    if (fish.IsMine()) fish.DisableAgent();
    fish.StartRoutine(JumpRoutine());
    fish.PlayJumpEffect();
    fish.PlayHookedSplashEffect();
    fish.HideShadow();
    fish.PlayPichipichiAnimation();
}

Engine::Routine FishingFishLandedState::JumpRoutine() {
    Engine::Transform* body = fish.BodyAnchor();
    if (!body) co_return;
    const Engine::Vector3 start = body->Position();
    FishingPlayer* landedBy = player.Get();
    Engine::Transform* headTransform = landedBy ? landedBy->HeadTransform() : nullptr;
    const Engine::Vector3 head = headTransform ? headTransform->Position() : start;
    Engine::Vector3 d = start - head;
    d.y = 0.0f;
    // With no head, or a head straight above or below the fish, the direction has zero length and
    // cannot be normalized, so +Z is used.
    d = glm::dot(d, d) > 0.0f ? glm::normalize(d) : Engine::Vector3(0.0f, 0.0f, 1.0f);
    // The end lies on the fish's side of the player. With start (3, 0, 4) and head (0, 1.6, 0), d
    // is (0.6, 0, 0.8) and the end is (1.2, 0.8, 1.6).
    Engine::Vector3 end = head + d * JUMP_END_DISTANCE;
    end.y = head.y - JUMP_END_DROP;
    jumpTargetPosition = end;
    Engine::Vector3 control = start + (end - start) * 0.5f;
    // The +1 lets JUMP_HEIGHT_MAX itself be drawn, so the rise is 10, 11, 12, 13 or 14.
    control.y += static_cast<float>(fish.GetWorld().random.Range(JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX + 1));

    float elapsed = 0.0f;
    do {
        elapsed += fish.GetWorld().time.deltaTime;
        // Fetched again each frame, since the anchor may disappear while the routine waits.
        if (Engine::Transform* b = fish.BodyAnchor())
            b->SetPosition(MathUtils::GetPositionOnBezierCurve(start, control, end, elapsed / JUMPING_TIME));
        co_await Engine::NextFrame();
    } while (elapsed < JUMPING_TIME);
}

} // namespace ZUNT::VR::Morv
