/*
 * Plays the fight as a tug on one number, fishHp. Initialize derives it and the other strengths
 * from the fish, the rod and those rod abilities whose condition the fish meets; Tick lets it
 * recover and Attack lowers it on a hit or raises it on a miss. Reaching 0 opens a lift window in
 * which attacks do nothing and recovery stops. Scoring depends on the horizontal distance between
 * fishPosition and hookPosition, so both must be current before Attack.
 */
#include "game/fishing/fish/FishingBattleProcessor.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
// Without a current world each draw is its minimum: the damage spread becomes 0.85, and a chance
// roll of 0 passes for any chance above 0.
float Draw(float min, float maxInclusive) {
    Engine::World* world = Engine::World::Current();
    return world ? world->random.Range(min, maxInclusive) : min;
}
} // namespace

// Resets the fight's state before applying the new fish and rod, so nothing carries over from an
// earlier battle. A null rod is accepted and leaves the rod's values at 0.
void FishingBattleProcessor::Initialize(const FishInfo& fish, std::shared_ptr<const MasterRod> rod) {
    tutorial = false;
    isLiftWaiting = false;
    liftWaitingTime = 0.0f;
    interveneForbiddenTime = 0.0f;
    fishInfo = fish;
    rodData = std::move(rod);
    baseCircleScale = 1.0f;
    perfectDamageFactor = 1.0f;
    allPerfect = false;

    // Bigger specimens of a species are stronger.
    const float f = fishInfo.GetParameterFactor();
    // The size factor scales health, power, defense and resilience; critical, intervention and
    // lift time stay as the species has them.
    if (const auto& master = fishInfo.masterData) {
        fishHp = f * static_cast<float>(master->health);
        fishPower = f * static_cast<float>(master->power);
        fishDefense = f * static_cast<float>(master->defense);
        fishResilience = f * static_cast<float>(master->resilience);
        fishCritical = static_cast<float>(master->critical);
        fishIntervention = static_cast<float>(master->intervention);
        fishLiftWaitTime = master->liftWaitTime;
    } else {
        DEBUG_LOG_ERROR("A battle with a fish of unknown species {0}", fishInfo.fishId);
        fishHp = fishPower = fishDefense = fishResilience = fishCritical = fishIntervention = fishLiftWaitTime = 0.0f;
    }

    damgeFactor = 1.0f;
    if (rodData) {
        rodPower = static_cast<float>(rodData->power);
        rodControl = static_cast<float>(rodData->control);
        rodDrag = static_cast<float>(rodData->drag);
        rodLevel = rodData->level;
        // A river rod on a sea fish, or the reverse, halves the damage.
        if (fishInfo.masterData && rodData->serviceType != FishServiceType::None &&
            rodData->serviceType != fishInfo.masterData->serviceType)
            damgeFactor = 0.5f;

        // Runs after the base values are set, because abilities modify them. Damage, Hp and circle
        // size multiply, so several stack; PerfectDamage replaces, so the last one wins. A
        // mismatched rod with a 1.2 damage ability ends at 0.5 * 1.2 = 0.6.
        for (int abilityId : rodData->AbilityIds()) {
            if (abilityId <= 0) continue;
            auto ability = MasterRodAbilityCollection::Get(abilityId);
            if (!ability || !ability->IsSatisfiedCondition(fishInfo)) continue;
            switch (ability->abilityType) {
            case AbilityType::Damage: damgeFactor *= ability->param1; break;
            case AbilityType::PerfectDamage: perfectDamageFactor = ability->param1; break;
            case AbilityType::Critical: fishCritical += ability->param1; break;
            case AbilityType::Intervention: fishIntervention += ability->param1; break;
            // Applied before fishMaxHp is computed, so the fight still starts at half of the
            // maximum.
            case AbilityType::Hp: fishHp *= ability->param1; break;
            case AbilityType::AllPerfect: allPerfect = true; break;
            case AbilityType::BattleCircleSize: baseCircleScale *= ability->param1; break;
            case AbilityType::LiftUpTime: fishLiftWaitTime += ability->param1; break;
            // The fish's speed, the catch's points and the bite time are applied elsewhere.
            case AbilityType::FishSpeed:
            case AbilityType::FishingPoint:
            case AbilityType::HitTime:
            case AbilityType::None: break;
            }
        }
    } else {
        DEBUG_LOG_ERROR("A battle without a rod");
        rodPower = rodControl = rodDrag = 0.0f;
        rodLevel = 0;
    }
    // The fight starts at half the strength at which the fish escapes.
    fishMaxHp = 2.0f * fishHp;
}

float FishingBattleProcessor::GetCircleScale() const {
    // The opening ratio of 0.5 gives scale 1.0. A ratio of 0 asks for 0.5 and a full one for 1.5,
    // before the clamp. A zero maximum counts as ratio 0, which avoids the division.
    const float ratio = fishMaxHp > 0.0f ? fishHp / fishMaxHp : 0.0f;
    return std::clamp(ratio + 0.5f, CIRCLE_MIN_SCALE, CIRCLE_MAX_SCALE);
}

// Height is ignored. The result is squared, so callers compare it with a squared radius and need
// no square root.
float FishingBattleProcessor::GetFishAndHookSqrMagnitude() const {
    Engine::Vector3 d = fishPosition - hookPosition;
    d.y = 0.0f;
    return d.x * d.x + d.z * d.z;
}

void FishingBattleProcessor::Tick(float deltaTime) {
    // A lost fight stops recovery and the lift timer, but the intervention timer below keeps
    // running.
    if (!IsLost()) {
        if (isLiftWaiting) {
            liftWaitingTime += deltaTime;
            // HP stays 0; recovery starts again from the next frame.
            if (liftWaitingTime >= fishLiftWaitTime) isLiftWaiting = false;
        } else if (!tutorial) {
            // Resilience 12 against drag 5 restores 7 HP per second; drag at or above resilience
            // stops recovery but never drains the fish.
            fishHp += std::max(fishResilience - rodDrag, 0.0f) * deltaTime;
        }
    }
    if (interveneForbiddenTime > 0.0f) interveneForbiddenTime = std::max(interveneForbiddenTime - deltaTime, 0.0f);
}

void FishingBattleProcessor::Attack(ATTACK_RESULT& result, bool& critical, float& damage) {
    critical = false;
    damage = 0.0f;
    // The outputs are already cleared, so an attack in the lift window reports None with no
    // damage.
    if (isLiftWaiting) {
        result = ATTACK_RESULT::None;
        return;
    }
    result = CheckAttackResult();
    if (result == ATTACK_RESULT::Bad) {
        // The fish pulls away and heals; no random number is drawn.
        damage = tutorial ? 0.0f : -std::max(fishPower - rodDrag, 0.0f);
        fishHp -= damage;
    } else {
        // Comes after the Bad branch, so the ability upgrades hits but never rescues a miss.
        if (allPerfect) result = ATTACK_RESULT::Perfect;
        const float r = Draw(0.85f, 1.0f);
        // Keeps the division below valid when the fish has no defense.
        const float defense = fishDefense > 0.0f ? fishDefense : 1.0f;
        // At level 5 the level term is (5 * 0.4 + 2) * 2 = 8; rod power 50 against defense 40 then
        // gives 50 * 8 / 40 + 2 = 12, before the spread and the damage factors.
        damage = damgeFactor * r * (rodPower * ((static_cast<float>(rodLevel) * 0.4f + 2.0f) * 2.0f) / defense + 2.0f);
        switch (result) {
        case ATTACK_RESULT::Great: damage *= GREAT_DAMAGE_FACTOR; break;
        case ATTACK_RESULT::Perfect: damage *= PERFECT_DAMAGE_FACTOR * perfectDamageFactor; break;
        default: damage *= GOOD_DAMAGE_FACTOR; break;
        }
        // The comparison is strict, so a chance of 0 never succeeds even when the draw is 0.
        if (Draw(0.0f, 100.0f) < fishCritical) {
            critical = true;
            damage *= CRITICAL_DAMAGE_FACTOR;
        }
        fishHp -= damage;
    }
    if (fishHp <= 0.0f) {
        fishHp = 0.0f;
        liftWaitingTime = 0.0f;
        isLiftWaiting = true;
    }
}

// Tests the outer circle first, then the smallest, so the grades are right only while perfect <=
// great <= good. A fish exactly on an edge gets the better grade.
FishingBattleProcessor::ATTACK_RESULT FishingBattleProcessor::CheckAttackResult() const {
    const float sqr = GetFishAndHookSqrMagnitude();
    const float good = GetGoodCircleRadius();
    if (sqr > good * good) return ATTACK_RESULT::Bad;
    const float perfect = GetPerfectCircleRadius();
    if (sqr <= perfect * perfect) return ATTACK_RESULT::Perfect;
    const float great = GetGreatCircleRadius();
    if (sqr <= great * great) return ATTACK_RESULT::Great;
    return ATTACK_RESULT::Good;
}

bool FishingBattleProcessor::CheckFishAnchorDistance(float distance, bool isInner) const {
    const float sqr = GetFishAndHookSqrMagnitude();
    // The inner test includes the edge and the outer one excludes it, so for one distance exactly
    // one of them holds.
    return isInner ? sqr <= distance * distance : sqr > distance * distance;
}

bool FishingBattleProcessor::IsFishInCircle() const {
    const float radius = GetCircleRadius();
    return GetFishAndHookSqrMagnitude() <= radius * radius;
}

bool FishingBattleProcessor::IsInterruptOK() {
    // Returns before drawing, so a blocked attempt uses no random number. The forbidden time is
    // only read here; starting it is up to the caller.
    if (IsHookingOK() || interveneForbiddenTime > 0.0f) return false;
    return Draw(0.0f, 100.0f) < fishIntervention;
}

} // namespace ZUNT::VR::Morv
