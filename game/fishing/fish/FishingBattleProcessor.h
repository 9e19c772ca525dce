#pragma once

#include <memory>

#include "game/foundation/records/FishInfo.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

struct MasterRod;

/// The reeling battle's arithmetic: the fish's strength, the scoring of each reel
/// press by the fish's distance from the hook, damage with spread and criticals,
/// recovery over time, the lift wait and the interrupt roll. It draws nothing,
/// sends nothing and reads no input; only the fighting player's client advances it.
class FishingBattleProcessor {
public:
    enum class ATTACK_RESULT { None = 0, Perfect = 1, Great = 2, Good = 3, Bad = 4 };

    static constexpr float INTERVENTION_INTERVAL_TIME = 3.0f;
    static constexpr float GOOD_CIRCLE_SCALE = 1.0f;
    static constexpr float GREAT_CIRCLE_SCALE = 0.75f;
    static constexpr float PERFECT_CIRCLE_SCALE = 0.5f;
    static constexpr float CIRCLE_MIN_SCALE = 0.5f;
    static constexpr float CIRCLE_MAX_SCALE = 1.5f;
    static constexpr float CIRCLE_MODEL_RADIUS = 1.0f;
    static constexpr float HOOKING_CIRCLE_RADIUS = 0.5f;
    static constexpr float LOST_CIRCLE_RADIUS = 1.5f;
    static constexpr float GOOD_DAMAGE_FACTOR = 1.0f;
    static constexpr float GREAT_DAMAGE_FACTOR = 1.2f;
    static constexpr float PERFECT_DAMAGE_FACTOR = 1.5f;
    static constexpr float CRITICAL_DAMAGE_FACTOR = 1.2f;

    virtual ~FishingBattleProcessor() = default;

    /// Sets up a fight with that fish and rod (a rod of none fights with no rod values).
    virtual void Initialize(const FishInfo& fishInfo, std::shared_ptr<const MasterRod> rodData);
    /// clamp(HP / max HP + 0.5, 0.5, 1.5): 1 at the start, 0.5 at HP 0, 1.5 at escape.
    virtual float GetCircleScale() const;
    virtual float GetCircleRadius() const { return GetCircleScale() * baseCircleScale; }
    virtual float GetGoodCircleRadius() const { return GetCircleRadius() * GOOD_CIRCLE_SCALE; }
    virtual float GetGreatCircleRadius() const { return GetCircleRadius() * GREAT_CIRCLE_SCALE; }
    virtual float GetPerfectCircleRadius() const { return GetCircleRadius() * PERFECT_CIRCLE_SCALE; }
    /// Squared horizontal distance between the fish and the hook.
    virtual float GetFishAndHookSqrMagnitude() const;
    virtual bool IsLost() const { return fishHp >= fishMaxHp; }
    /// The fish is exhausted: a strike now lands it.
    virtual bool IsHookingOK() const { return isLiftWaiting; }
    /// One frame of recovery and timers.
    virtual void Tick(float deltaTime);
    /// One reel press. damage is the HP taken from the fish (negative when the fish heals).
    virtual void Attack(ATTACK_RESULT& result, bool& critical, float& damage);
    /// How a press now would score: Bad outside the Good ring; a fish on a ring is inside it.
    virtual ATTACK_RESULT CheckAttackResult() const;
    /// Inner: within distance of the hook; outer: farther than it.
    virtual bool CheckFishAnchorDistance(float distance, bool isInner) const;
    virtual bool IsFishInCircle() const;
    /// Whether an interrupt gesture succeeds now (a roll against the fish's chance).
    virtual bool IsInterruptOK();
    /// No interrupt can succeed for the next 3 s.
    virtual void SetInterruptForbiddenTime() { interveneForbiddenTime = INTERVENTION_INTERVAL_TIME; }

    void SetTutorial(bool value) { tutorial = value; }
    void SetHookPosition(const Engine::Vector3& position) { hookPosition = position; }
    void SetFishPosition(const Engine::Vector3& position) { fishPosition = position; }
    /// The fight ring's centre (the hook where the fish took it) and the fish's mouth on the water.
    const Engine::Vector3& HookPosition() const { return hookPosition; }
    const Engine::Vector3& FishPosition() const { return fishPosition; }

    bool IsLiftWaiting() const { return isLiftWaiting; }
    float BaseCircleScale() const { return baseCircleScale; }
    float FishMaxHp() const { return fishMaxHp; }
    float FishHp() const { return fishHp; }
    float FishLiftWaitTime() const { return fishLiftWaitTime; }
    float RodControl() const { return rodControl; }

    // Read by tests and the debug view.
    float DamageFactor() const { return damgeFactor; }
    float PerfectDamageFactor() const { return perfectDamageFactor; }
    bool AllPerfect() const { return allPerfect; }
    float FishCritical() const { return fishCritical; }
    float FishIntervention() const { return fishIntervention; }
    float InterveneForbiddenTime() const { return interveneForbiddenTime; }
    const FishInfo& Fish() const { return fishInfo; }

private:
    bool isLiftWaiting = false;
    float liftWaitingTime = 0.0f;
    float baseCircleScale = 1.0f;
    float fishMaxHp = 0.0f;
    float fishHp = 0.0f;
    float fishPower = 0.0f;
    float fishResilience = 0.0f;
    float fishDefense = 0.0f;
    float fishCritical = 0.0f;
    float fishIntervention = 0.0f;
    float fishLiftWaitTime = 0.0f;
    float rodPower = 0.0f;
    float rodDrag = 0.0f;
    float rodControl = 0.0f;
    int rodLevel = 0;
    float damgeFactor = 1.0f;
    float perfectDamageFactor = 1.0f;
    bool allPerfect = false;
    FishInfo fishInfo;
    std::shared_ptr<const MasterRod> rodData;
    Engine::Vector3 fishPosition{0.0f};
    Engine::Vector3 hookPosition{0.0f};
    float interveneForbiddenTime = 0.0f;
    bool tutorial = false;
};

} // namespace ZUNT::VR::Morv
