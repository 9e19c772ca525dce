/*
 * Decides whether an idle fish should go for the local player's bait. ShouldRequest is the entry
 * point: it checks the states of player and fish, then the geometry between hook and mouth, and
 * leaves the bait's own restrictions to IsTargetableBait. A pass changes nothing here, it is just
 * an answer for the caller. Ownership moves separately, through RequestOwnerShip.
 */
#include "game/fishing/fish/FishingFishTargeting.h"

#include <cmath>

#include "game/foundation/records/FishInfo.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/rooms/NetworkObjectView.h"

namespace ZUNT::VR::Morv {

// --- the player's tackle, as the fish sees it ----------------------------------------------

Engine::Transform* FishingBaitTargeting::FishTargetAnchor(const FishingPlayer& player) {
    // A missing rig and a rig of another class both come out of the cast as null, so one test
    // covers them.
    auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig());
    return rig ? rig->FishTargetTransform() : nullptr;
}

std::shared_ptr<const MasterBait> FishingBaitTargeting::BaitMasterData(const FishingPlayer& player) {
    auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig());
    return rig ? rig->BaitMasterData() : nullptr;
}

std::shared_ptr<const MasterRodAbility> FishingBaitTargeting::RodAbility(const FishingPlayer& player, AbilityType type,
                                                                        const FishInfo& fish) {
    auto* rod = dynamic_cast<FishingRod*>(player.Rod());
    if (!rod) return nullptr;
    // Only the one ability the rod returns for the type is tested; if its condition fails, no
    // second one is looked up.
    auto ability = rod->GetAbility(type);
    return ability && ability->IsSatisfiedCondition(fish) ? ability : nullptr;
}

// --- geometry ------------------------------------------------------------------------------

float FishingBaitTargeting::HorizontalSqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    // Height is ignored: offsets of 3 in x, 4 in z and 10 in y give 25.
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float FishingBaitTargeting::HorizontalDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return std::sqrt(HorizontalSqrDistance(a, b));
}

// --- the tests -----------------------------------------------------------------------------

bool FishingFish::IsTargetableBait(const MasterBait& bait) const {
    if (!masterData || !fishInfo) return false;
    // None lifts the restriction here and for the service type below, as 0 does for the fish id;
    // all the others must hold together.
    if (bait.fishModelType != FishModelType::None && bait.fishModelType != masterData->fishModelType) return false;
    if (fishInfo->GetLength() < bait.fishLength) return false;
    // Both ends are included, so equal minimum and maximum admit exactly one rarity.
    if (masterData->rarity < bait.minFishRarity || masterData->rarity > bait.MaxFishRarity) return false;
    if (bait.fishServiceType != FishServiceType::None && bait.fishServiceType != masterData->serviceType) return false;
    return bait.fishId == 0 || bait.fishId == masterData->id;
}

bool FishingBaitTargeting::IsTargeted(const FishingManager& manager, int playerId) {
    return manager.AnyFishTargets(playerId);
}

bool FishingBaitTargeting::ShouldRequest(const FishingFish& fish, const FishingManager& manager, float targetDistance) {
    FishingPlayer* self = manager.Self();
    if (!self || !self->IsWaitHitState()) return false;
    if (fish.TargetPlayerId() != 0) return false;
    // Several fish can pass this before one is granted, so the one-fish rule finally rests on the
    // grant.
    if (IsTargeted(manager, self->Id())) return false;
    Engine::Transform* anchor = FishTargetAnchor(*self);
    Engine::Transform* mouth = fish.ShadowMouthTransform();
    if (!anchor || !mouth) return false;
    const Engine::Vector3 hook = anchor->Position();
    const Engine::Vector3 mouthPosition = mouth->Position();
    // Only the sign counts, so the offset needs no normalising. With forward (0, 0, 1), an offset
    // of (3, 0, 0.1) passes and (3, 0, 0) fails.
    if (glm::dot(fish.GetTransform().Forward(), hook - mouthPosition) <= 0.0f) return false;
    auto bait = BaitMasterData(*self);
    if (!bait || !fish.IsTargetableBait(*bait)) return false;
    return HorizontalDistance(hook, mouthPosition) < targetDistance;
}

// --- ownership -----------------------------------------------------------------------------

void FishingFish::RequestOwnerShip(const FishingPlayer& player) {
    Platform::NetworkObjectView* view = View();
    // The call only asks: it returns nothing, so the caller cannot tell from it whether ownership
    // has moved.
    if (!view || OwnerId() == player.OwnerId()) return;
    view->RequestOwnership();
}

} // namespace ZUNT::VR::Morv
