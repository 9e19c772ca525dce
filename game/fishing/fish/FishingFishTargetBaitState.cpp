/*
 * Steers a fish towards the granted player's bait and decides how the approach ends. Enter records
 * where fish and bait are and has the agent follow the bait; each Tick then compares bait, mouth
 * and the previous fish position to choose Hit or EscapeFromBait. If the agent gives up, its
 * callback leads to the escape as well.
 */
#include "game/fishing/fish/FishingFishTargetBaitState.h"

#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using FishState = FishingFishStateMachine::State;

void FishingFishTargetBaitState::Enter() {
    FishingFishState::Enter();
    preFishPosition = fish.GetTransform().Position();
    fish.ChangeTargetActivity();
    FishingPlayer* player = TargetPlayer();
    Engine::Transform* anchor = player ? FishingBaitTargeting::FishTargetAnchor(*player) : nullptr;
    // This is the fixed point for the drift test in Tick; it is not updated while the bait moves.
    initialTargetPosition = anchor ? anchor->Position() : preFishPosition;
    FishingManager* manager = Manager();
    if (FishingFishGraphAgent* agent = fish.Agent(); agent && anchor && manager) {
        Engine::Ref<FishingFish> ref(&fish);
        agent->FollowTargetTransform(manager->GetPlayerIndex(fish.TargetPlayerId()), anchor, [ref] {
            FishingFish* f = ref.Get();
            // A late callback must not pull a fish out of Hit or another state, hence the check of
            // the current state.
            if (f && f->StateMachine().Current() == FishState::TargetBait) f->StateMachine().TargetBait().OnCanceledFollowing();
        });
    }
}

void FishingFishTargetBaitState::Tick() {
    FishingPlayer* player = TargetPlayer();
    Engine::Transform* anchor = player ? FishingBaitTargeting::FishTargetAnchor(*player) : nullptr;
    Engine::Transform* mouth = fish.ShadowMouthTransform();
    if (player && player->IsMine() && anchor && mouth) {
        const Engine::Vector3 hook = anchor->Position();
        const Engine::Vector3 m = mouth->Position();
        const Engine::Vector3 toMouth = m - hook;
        const Engine::Vector3 toFishBefore = preFishPosition - hook;
        const Engine::Vector3 drift = initialTargetPosition - hook;
        // The two escape tests come first, so a bite counts only while the player waits for one
        // and the bait has stayed near its starting place.
        if (!player->IsWaitHitState()) {
            owner.ChangeState(FishState::EscapeFromBait);
        } else if (glm::dot(drift, drift) >= TARGET_DISTANCE_LIMIT * TARGET_DISTANCE_LIMIT) {
            owner.ChangeState(FishState::EscapeFromBait);
        } else if (FishingBaitTargeting::HorizontalSqrDistance(hook, m) < BITE_SQR_DISTANCE) {
            // Height is ignored, so a mouth below the bait can still bite.
            owner.ChangeState(FishState::Hit);
        } else if (toMouth.x * toFishBefore.x + toMouth.z * toFishBefore.z < 0.0f) {
            // The mouth is on the other side of the bait from where the fish was a frame ago.
            owner.ChangeState(FishState::Hit);
        }
    }
    // Runs on each path, also when no test was made, so the next crossing test never uses an older
    // position.
    preFishPosition = fish.GetTransform().Position();
}

void FishingFishTargetBaitState::OnCanceledFollowing() { owner.ChangeState(FishState::EscapeFromBait); }

} // namespace ZUNT::VR::Morv
