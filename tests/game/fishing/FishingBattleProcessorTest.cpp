/*
 * Tests the arithmetic of a fight between a rod and a fish: scoring a press by distance, damage
 * and healing, recovery over time, the lift wait, escape and interrupts. Master data with round
 * numbers is loaded first, then Start builds a rod, initializes the processor and places hook and
 * fish, after which Attack and Tick change the fish's HP. HP is the state that ties the tests
 * together, since the circle's scale, the lift wait and the loss all follow from it. Random
 * factors are checked by running a second generator from the same seed and drawing in the same
 * order as the processor.
 */
#include "game/fishing/fish/FishingBattleProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"

using namespace ZUNT::VR::Morv;
using Result = FishingBattleProcessor::ATTACK_RESULT;

namespace {

// The world's generator and the mirror generators in the tests must start from this same seed; the
// value itself does not matter.
constexpr uint32_t SEED = 2024;

// A river fish of strength factor 1 (both scales in the middle band): 1000 HP, heals
// 200 − drag on a Bad press, recovers 50 − drag per second, defends 100.
MasterFish TestFish() {
    MasterFish fish;
    fish.id = 1;
    fish.fishModelType = FishModelType::Normal;
    fish.serviceType = FishServiceType::River;
    fish.lengthMin = 0.5f;
    fish.lengthMax = 1.5f;
    fish.health = 1000;
    fish.resilience = 50;
    fish.power = 200;
    fish.defense = 100;
    fish.critical = 10;
    fish.intervention = 30;
    fish.liftWaitTime = 2.0f;
    return fish;
}

// The defaults leave an ability without conditions. A target shape or length makes it depend on
// the fish, as abilities 9 and 10 do.
MasterRodAbility Ability(int id, AbilityType type, float param, FishModelType target = FishModelType::None, float length = 0.0f) {
    MasterRodAbility a;
    a.id = id;
    a.abilityType = type;
    a.param1 = param;
    a.targetFishModelType = target;
    a.targetLength = length;
    return a;
}

// Level 2, power 1000: every scoring press is r × (1000 × 5.6 / 100 + 2) = r × 58 before its factors.
constexpr float BASE_DAMAGE = 58.0f;

// The collections are loaded before any fight starts, because the processor gets only ids for the
// fish and the abilities and has to look them up there. Seeding here gives each test the same
// sequence of draws.
class BattleTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        MasterFishCollection::Load(MasterFishCollection::Create({TestFish()}));
        MasterRodAbilityCollection::Load(MasterRodAbilityCollection::Create({
            Ability(1, AbilityType::Damage, 1.2f),
            Ability(2, AbilityType::PerfectDamage, 1.3f),
            Ability(3, AbilityType::Critical, 100.0f),
            Ability(4, AbilityType::Intervention, 70.0f),
            Ability(5, AbilityType::Hp, 0.5f),
            Ability(6, AbilityType::AllPerfect, 1.0f),
            Ability(7, AbilityType::BattleCircleSize, 1.5f),
            Ability(8, AbilityType::LiftUpTime, 1.0f),
            Ability(9, AbilityType::Damage, 3.0f, FishModelType::Long),
            Ability(10, AbilityType::Damage, 3.0f, FishModelType::None, 0.81f),
            Ability(11, AbilityType::FishingPoint, 5.0f),
        }));
        world.random.Seed(SEED);
    }

    /// A fight against the test fish (0.8 m long) with a rod of those abilities and water.
    void Start(std::vector<int> abilities = {}, FishServiceType rodWater = FishServiceType::None, int drag = 20) {
        MasterRod rod;
        rod.id = 1;
        rod.level = 2;
        rod.power = 1000;
        rod.drag = drag;
        rod.control = 50;
        rod.serviceType = rodWater;
        // Pads the list to the rod's five slots. An id of 0 matches no loaded ability, so it
        // stands for an empty slot.
        abilities.resize(5, 0);
        rod.ability_1 = abilities[0];
        rod.ability_2 = abilities[1];
        rod.ability_3 = abilities[2];
        rod.ability_4 = abilities[3];
        rod.ability_5 = abilities[4];
        // The scale of 0.3 places the length between the fish's limits: 0.5 + 0.3 × (1.5 − 0.5) =
        // 0.8 m, just short of the 0.81 m that ability 10 asks for. Calling Start again in the
        // same test begins a new fight at full starting HP.
        battle.Initialize(FishInfo(1, 1, 0.3f, 0.3f, "Area1"), std::make_shared<MasterRod>(rod));
        battle.SetHookPosition({2.0f, 0.0f, -3.0f});
        FishAt(0.0f);
    }
    /// Puts the fish that far from the hook horizontally (and below it, which never counts).
    void FishAt(float distance) { battle.SetFishPosition({2.0f + distance, -1.5f, -3.0f}); }

    // Gathers the three output arguments of one Attack, so that a test can check them together.
    // Damage is negative when the press healed the fish.
    struct Press {
        Result result;
        bool critical;
        float damage;
    };
    Press Attack() {
        Press p{};
        battle.Attack(p.result, p.critical, p.damage);
        return p;
    }

    FishingBattleProcessor battle;
};

// One press and its expected outcome. The expected values are written out by hand instead of being
// taken from the processor, so a changed factor there shows up as a failing row.
struct BattleRow {
    const char* name;
    std::vector<int> abilities;
    FishServiceType rodWater;
    float distance;
    Result expected;
    float multiplier;     ///< of the base damage, before spread and critical
    float criticalChance; ///< percent
    std::function<void(const FishingBattleProcessor&)> alsoCheck;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages; without
// it the parameter would appear as raw bytes.
void PrintTo(const BattleRow& row, std::ostream* os) { *os << row.name; }

// The parameter interface is added on its own because BattleTest already derives from the
// GoogleTest fixture class, which TestWithParam would bring in a second time.
class BattleTableTest : public BattleTest, public ::testing::WithParamInterface<BattleRow> {};

TEST_P(BattleTableTest, OnePressAsTheSeededGeneratorDecides) {
    const BattleRow& row = GetParam();
    Start(row.abilities, row.rodWater);
    FishAt(row.distance);
    const float hpBefore = battle.FishHp();
    if (row.alsoCheck) row.alsoCheck(battle);

    // The mirror matches the processor only if nothing has drawn from the world's generator since
    // SetUp seeded it, so Start and FishAt must not draw.
    Engine::Random mirror(SEED);
    const Press press = Attack();
    EXPECT_EQ(press.result, row.expected);
    if (row.expected == Result::Bad) {
        EXPECT_FALSE(press.critical);
        // A Bad press heals by the fish's power less the rod's drag, 200 − 20 = 180, and reports
        // it as negative damage.
        EXPECT_FLOAT_EQ(press.damage, -180.0f);
        EXPECT_FLOAT_EQ(battle.FishHp(), hpBefore + 180.0f);
        EXPECT_EQ(world.random.NextUInt(), mirror.NextUInt()) << "a Bad press draws nothing";
        return;
    }
    // The order of the two draws is part of what is tested: first the spread, then the critical
    // roll. For a Good press with a spread of 0.9 the damage is 0.9 × 58 = 52.2, or 62.64 if
    // critical.
    const float spread = mirror.Range(0.85f, 1.0f);
    const bool critical = mirror.Range(0.0f, 100.0f) < row.criticalChance;
    const float expected = row.multiplier * spread * BASE_DAMAGE * (critical ? 1.2f : 1.0f);
    EXPECT_EQ(press.critical, critical);
    EXPECT_NEAR(press.damage, expected, expected * 1e-5f);
    // HP near 1000 holds fewer decimals as a float than the damage does, so this tolerance is
    // fixed and wider.
    EXPECT_NEAR(battle.FishHp(), hpBefore - expected, 1e-2f);
}

// Each ring's edge belongs to the better result: 1.0 is Good, 0.75 Great and 0.5 Perfect, while
// 1.001 is already Bad. Factors multiply, so two 1.2 abilities on a rod of other water give 0.5 ×
// 1.44 = 0.72. Critical chances add instead: 10 + 100 = 110 percent, which every roll meets. The
// row names become test names and must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Presses, BattleTableTest,
    ::testing::Values(
        BattleRow{"GoodOnTheGoodRing", {}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 10.0f, {}},
        BattleRow{"GreatOnTheGreatRing", {}, FishServiceType::None, 0.75f, Result::Great, 1.2f, 10.0f, {}},
        BattleRow{"PerfectOnThePerfectRing", {}, FishServiceType::None, 0.5f, Result::Perfect, 1.5f, 10.0f, {}},
        BattleRow{"PerfectAtTheCentre", {}, FishServiceType::None, 0.0f, Result::Perfect, 1.5f, 10.0f, {}},
        BattleRow{"BadJustOutside", {}, FishServiceType::None, 1.001f, Result::Bad, 0.0f, 0.0f, {}},
        BattleRow{"OtherWaterHalvesDamage", {}, FishServiceType::Sea, 1.0f, Result::Good, 0.5f, 10.0f, {}},
        BattleRow{"SameWaterFullDamage", {}, FishServiceType::River, 1.0f, Result::Good, 1.0f, 10.0f, {}},
        BattleRow{"DamageAbility", {1}, FishServiceType::None, 1.0f, Result::Good, 1.2f, 10.0f, {}},
        BattleRow{"DamageAbilitiesMultiply", {1, 1}, FishServiceType::Sea, 1.0f, Result::Good, 0.5f * 1.44f, 10.0f, {}},
        BattleRow{"PerfectDamageAbility", {2}, FishServiceType::None, 0.0f, Result::Perfect, 1.5f * 1.3f, 10.0f, {}},
        BattleRow{"PerfectDamageDoesNotTouchGreat", {2}, FishServiceType::None, 0.7f, Result::Great, 1.2f, 10.0f, {}},
        BattleRow{"AllPerfectLiftsAGoodPress", {6}, FishServiceType::None, 0.9f, Result::Perfect, 1.5f, 10.0f, {}},
        BattleRow{"AllPerfectLeavesBadBad", {6}, FishServiceType::None, 1.2f, Result::Bad, 0.0f, 0.0f, {}},
        BattleRow{"CriticalAbility", {3}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 110.0f, {}},
        BattleRow{"WiderCircle", {7}, FishServiceType::None, 1.4f, Result::Good, 1.0f, 10.0f,
                  [](const FishingBattleProcessor& b) {
                      // The 1.5 ability widens the whole circle, so a fish 1.4 away, which would
                      // be Bad at the normal radius of 1, still counts as Good.
                      EXPECT_FLOAT_EQ(b.BaseCircleScale(), 1.5f);
                      EXPECT_FLOAT_EQ(b.GetCircleRadius(), 1.5f);
                  }},
        BattleRow{"UnmetBodyShapeIsNotApplied", {9}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 10.0f, {}},
        BattleRow{"TooShortIsNotApplied", {10}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 10.0f, {}},
        BattleRow{"UnknownAbilityIsSkipped", {999, 1}, FishServiceType::None, 1.0f, Result::Good, 1.2f, 10.0f, {}},
        BattleRow{"PointAbilityIsNotABattleAbility", {11}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 10.0f, {}},
        BattleRow{"HpAbilityAndLiftAndInterrupt", {5, 8, 4}, FishServiceType::None, 1.0f, Result::Good, 1.0f, 10.0f,
                  [](const FishingBattleProcessor& b) {
                      // The HP ability multiplies, 1000 × 0.5 = 500, and the escape limit shrinks
                      // with it to 1000. The other two add: 2 + 1 = 3 seconds of lift wait and 30
                      // + 70 = 100 percent intervention.
                      EXPECT_FLOAT_EQ(b.FishHp(), 500.0f);
                      EXPECT_FLOAT_EQ(b.FishMaxHp(), 1000.0f);
                      EXPECT_FLOAT_EQ(b.FishLiftWaitTime(), 3.0f);
                      EXPECT_FLOAT_EQ(b.FishIntervention(), 100.0f);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AFreshFightStartsAtHalfTheEscapeStrength) {
    Start();
    EXPECT_FLOAT_EQ(battle.GetCircleScale(), 1.0f);
    EXPECT_FLOAT_EQ(battle.GetCircleRadius(), battle.BaseCircleScale());
    // The fish starts with 1000 HP out of a maximum of 2000, so it has as far to go to escape as
    // to be worn out.
    EXPECT_FLOAT_EQ(battle.FishHp() / battle.FishMaxHp(), 0.5f);
    EXPECT_FLOAT_EQ(battle.GetGreatCircleRadius(), 0.75f);
    EXPECT_FLOAT_EQ(battle.GetPerfectCircleRadius(), 0.5f);
    EXPECT_FLOAT_EQ(battle.RodControl(), 50.0f);
    EXPECT_FALSE(battle.IsLiftWaiting());
    EXPECT_FALSE(battle.IsLost());
}

TEST_F(BattleTest, TheFishRecoversOverTimeUnlessTheDragHoldsIt) {
    Start();
    battle.Tick(2.0f);
    // Recovery per second is resilience less drag, 50 − 20 = 30, which gives 60 HP in two seconds.
    EXPECT_FLOAT_EQ(battle.FishHp(), 1000.0f + 2.0f * 30.0f);
    Start({}, FishServiceType::None, 50);  // drag equal to the fish's resilience
    battle.Tick(10.0f);
    EXPECT_FLOAT_EQ(battle.FishHp(), 1000.0f);
    Start({}, FishServiceType::None, 250);  // drag above the fish's power: Bad presses are harmless
    FishAt(3.0f);
    const Press press = Attack();
    EXPECT_EQ(press.result, Result::Bad);
    // Power less drag would be 200 − 250 = −50, but healing stops at 0, so a Bad press cannot hurt
    // the fish.
    EXPECT_FLOAT_EQ(press.damage, 0.0f);
    EXPECT_FLOAT_EQ(battle.FishHp(), 1000.0f);
}

TEST_F(BattleTest, TheCircleShrinksAsTheFishTires) {
    Start();
    battle.Tick(0.0f);
    // At the centre each press is Perfect and takes at least 1.5 × 0.85 × 58 ≈ 74 HP, so six
    // presses are enough to lose 400. The last one takes at most about 104, which keeps the fish
    // well above 0 and out of the lift wait.
    for (int i = 0; i < 12 && battle.FishHp() > 600.0f; ++i) Attack();
    EXPECT_LT(battle.GetCircleScale(), 1.0f);
    // No Tick follows the last press, so the scale has to follow HP on the press itself. At 600 HP
    // it would be 0.3 + 0.5 = 0.8.
    EXPECT_FLOAT_EQ(battle.GetCircleScale(), battle.FishHp() / battle.FishMaxHp() + 0.5f);
}

TEST_F(BattleTest, ExhaustedFishWaitsToBeLiftedThenRecoversFromZero) {
    Start({1, 1, 1, 1, 1});  // ×2.49 damage: a handful of presses
    int presses = 0;
    // With five damage abilities a Perfect press takes about 184 to 260 HP, so four to six presses
    // wear out 1000. The limit of 50 turns a fish that never tires into a failure instead of an
    // endless loop.
    while (!battle.IsLiftWaiting() && presses < 50) {
        Attack();
        ++presses;
    }
    ASSERT_TRUE(battle.IsLiftWaiting());
    EXPECT_EQ(battle.FishHp(), 0.0f) << "HP pushed below 0 is stored as 0";
    EXPECT_TRUE(battle.IsHookingOK());
    EXPECT_FLOAT_EQ(battle.GetCircleScale(), FishingBattleProcessor::HOOKING_CIRCLE_RADIUS);

    // A press during the wait has no result at all, which differs from Bad: it neither heals the
    // fish nor hurts it.
    const Press waiting = Attack();
    EXPECT_EQ(waiting.result, Result::None);
    EXPECT_FALSE(waiting.critical);
    EXPECT_EQ(waiting.damage, 0.0f);
    EXPECT_EQ(battle.FishHp(), 0.0f);
    EXPECT_FALSE(battle.IsInterruptOK()) << "never during a lift wait";

    battle.Tick(1.5f);
    EXPECT_TRUE(battle.IsLiftWaiting());
    battle.Tick(0.5f);  // the wait of 2 s is over; HP stays 0 this frame
    EXPECT_FALSE(battle.IsLiftWaiting());
    EXPECT_EQ(battle.FishHp(), 0.0f);
    battle.Tick(1.0f);
    EXPECT_FLOAT_EQ(battle.FishHp(), 30.0f);
}

TEST_F(BattleTest, TutorialFishNeverRecoversOrHeals) {
    Start({1, 1, 1, 1, 1});
    // The tutorial flag is set after Start, on a fight that is already initialized.
    battle.SetTutorial(true);
    battle.Tick(5.0f);
    EXPECT_FLOAT_EQ(battle.FishHp(), 1000.0f);
    FishAt(2.0f);
    const Press bad = Attack();
    EXPECT_EQ(bad.result, Result::Bad);
    EXPECT_EQ(bad.damage, 0.0f);
    EXPECT_FLOAT_EQ(battle.FishHp(), 1000.0f);

    FishAt(0.0f);
    while (!battle.IsLiftWaiting()) Attack();
    battle.Tick(2.0f);
    // The first Tick ends the wait of two seconds. The second would give an ordinary fish 150 HP,
    // but here HP stays at 0 and time alone does not begin another wait.
    battle.Tick(5.0f);
    EXPECT_FALSE(battle.IsLiftWaiting());
    EXPECT_EQ(battle.FishHp(), 0.0f);
    FishAt(2.0f);
    EXPECT_EQ(Attack().result, Result::Bad);
    EXPECT_TRUE(battle.IsLiftWaiting()) << "the next press starts a new wait";
}

TEST_F(BattleTest, TheFishEscapesWhenItsStrengthDoubles) {
    Start();
    FishAt(2.0f);
    // 1000 → 1900 after five Bad presses, then 100 more over time.
    for (int i = 0; i < 5; ++i) Attack();
    EXPECT_FALSE(battle.IsLost());
    battle.Tick(100.0f / 30.0f);
    EXPECT_NEAR(battle.FishHp(), 2000.0f, 0.01f);
    // Adding up 100/30 seconds of recovery can round to just under 2000, and the fight is lost
    // only once the maximum is reached. A further millisecond adds 0.03 HP and closes that gap.
    if (battle.FishHp() < battle.FishMaxHp()) battle.Tick(0.001f);
    EXPECT_TRUE(battle.IsLost());
    EXPECT_FLOAT_EQ(battle.GetCircleScale(), FishingBattleProcessor::LOST_CIRCLE_RADIUS);
    const float hp = battle.FishHp();
    battle.Tick(10.0f);
    EXPECT_EQ(battle.FishHp(), hp) << "a lost fight changes no more";
}

TEST_F(BattleTest, AnInterruptIsRolledThenForbiddenForThreeSeconds) {
    Start({4});  // 100 % chance
    EXPECT_TRUE(battle.IsInterruptOK());
    battle.SetInterruptForbiddenTime();
    EXPECT_FALSE(battle.IsInterruptOK());
    battle.Tick(2.9f);
    EXPECT_FALSE(battle.IsInterruptOK());
    battle.Tick(0.1f);
    // The float comparison allows almost no remainder next to 0, so the timer has to end at 0 and
    // not at a leftover from subtracting 2.9 and 0.1.
    EXPECT_FLOAT_EQ(battle.InterveneForbiddenTime(), 0.0f);
    EXPECT_TRUE(battle.IsInterruptOK());

    Start();  // 30 %: the roll follows the generator
    Engine::Random mirror(SEED);
    // The checks above have already drawn from the world's generator, so it is seeded again to
    // line up with the mirror. Each IsInterruptOK call must use exactly one draw, or the two
    // sequences drift apart within the loop.
    world.random.Seed(SEED);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(battle.IsInterruptOK(), mirror.Range(0.0f, 100.0f) < 30.0f);
}

TEST_F(BattleTest, DistanceTestsCompareHorizontalSquares) {
    Start();
    // Offsets of 0.6 and 0.8 give 0.36 + 0.64 = 1.0 squared, and the height of 10 adds nothing.
    battle.SetFishPosition({2.0f + 0.6f, 10.0f, -3.0f + 0.8f});  // 1.0 away, far above
    EXPECT_FLOAT_EQ(battle.GetFishAndHookSqrMagnitude(), 1.0f);
    EXPECT_TRUE(battle.IsFishInCircle());
    // With true the check asks whether the fish is within the distance, edge included; with false,
    // whether it is beyond it. At 1.0 away the edge therefore passes the first form and fails the
    // second, while 0.9 passes as beyond.
    EXPECT_TRUE(battle.CheckFishAnchorDistance(1.0f, true));
    EXPECT_FALSE(battle.CheckFishAnchorDistance(1.0f, false));
    EXPECT_TRUE(battle.CheckFishAnchorDistance(0.9f, false));
    EXPECT_EQ(battle.CheckAttackResult(), Result::Good);
}

} // namespace
