/*
 * Tests three small, separate parts on a simulated world: a row of stars in which newly earned
 * ones twinkle, a flat shadow that follows a caster, and a bag of integers dealt in shuffled
 * rounds. The star and shadow fixtures build their objects inactive and activate them once the
 * references are set. Expected trouble is checked by counting logged errors, and a count of zero
 * lines shows that a normal run stays silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UIImageAlphaTweener.h"
#include "game/foundation/ui/FakeShadow.h"
#include "game/foundation/ui/SequentialRandomInt.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "tests/game/foundation/GameDataTestSupport.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR::Morv;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

using TestSupport::ExpectNear;

// --- grade stars -----------------------------------------------------------------------------

class TwinkleStarTest : public GameDataTest::WorldTest {
protected:
    /// A row of five stars: each a base star that pulses its scale, with a
    /// twinkle picture that pulses and fades, all looping half-second tweens.
    TwinkleStarTable* Row() {
        SceneObject* row = world.CreateObject("Stars");
        row->SetActive(false);
        auto* table = row->AddComponent<TwinkleStarTable>();
        for (int i = 0; i < 5; ++i) {
            SceneObject* o = world.CreateObject("Star" + std::to_string(i), row);
            auto* star = o->AddComponent<TwinkleStar>();
            star->baseStarScaleTweener = Scale(o, {1, 1, 1}, {1.5f, 1.5f, 1.5f});
            SceneObject* twinkle = world.CreateObject("Twinkle", o);
            star->twinkleObject = twinkle;
            star->twinkleScaleTweener = Scale(twinkle, {0, 0, 0}, {2, 2, 2});
            twinkle->AddComponent<Engine::UI::Image>();
            auto* alpha = twinkle->AddComponent<ZUNT::VR::UIImageAlphaTweener>();
            alpha->SetFromToValues(1.0f, 0.0f);
            Loop(*alpha);
            star->twinkleImageAlphaTweener = alpha;
            table->itemList.emplace_back(star);
        }
        row->SetActive(true);
        return table;
    }
    // Looping tweens do not end by themselves, so a star that stops twinkling has to stop them
    // explicitly.
    static void Loop(ZUNT::VR::Tweener& t) {
        t.tweenType = ZUNT::VR::Tweener::TweenType::Looping;
        t.SetDurationSecs(0.5f);
    }
    static ZUNT::VR::ScaleTweener* Scale(SceneObject* o, Vector3 from, Vector3 to) {
        auto* t = o->AddComponent<ZUNT::VR::ScaleTweener>();
        t->SetFromToValues(from, to);
        Loop(*t);
        return t;
    }
    /// '-' hidden, 's' still, 't' twinkling, per star.
    static std::string States(const TwinkleStarTable* table) {
        // A star gets 't' or 's' only when its twinkle object and all three tweens agree. A
        // half-switched star, such as a hidden twinkle with a tween still running, becomes '?' and
        // matches no expected string.
        std::string out;
        for (const auto& ref : table->itemList) {
            const TwinkleStar* star = ref.Get();
            if (!star->GetSceneObject()->ActiveSelf()) {
                out += '-';
                continue;
            }
            const bool twinkling = star->twinkleObject->ActiveSelf();
            const bool playing = star->baseStarScaleTweener->IsPlaying() && star->twinkleScaleTweener->IsPlaying() &&
                                 star->twinkleImageAlphaTweener->IsPlaying();
            const bool stopped = !star->baseStarScaleTweener->IsPlaying() && !star->twinkleScaleTweener->IsPlaying() &&
                                 !star->twinkleImageAlphaTweener->IsPlaying();
            out += twinkling && playing ? 't' : (!twinkling && stopped ? 's' : '?');
        }
        return out;
    }
};

TEST_F(TwinkleStarTest, NewlyEarnedStarsTwinkle) {
    struct Case {
        int oldCount, newCount;
        const char* states;
    };
    // Stars below both counts are still, those from the old count up to the new one twinkle, and
    // the rest are hidden. For 2 to 3, stars 0 and 1 are still, star 2 twinkles, and 3 and 4 are
    // hidden. When the count drops, as from 4 to 2, the new count decides and nothing twinkles.
    const Case cases[] = {
        {2, 3, "sst--"}, {3, 3, "sss--"}, {0, 2, "tt---"}, {2, 0, "-----"}, {0, 5, "ttttt"}, {4, 2, "ss---"},
    };
    // One row serves all cases, so each Show must also undo what the previous case left running or
    // visible.
    TwinkleStarTable* table = Row();
    for (const Case& c : cases) {
        table->Show(c.oldCount, c.newCount);
        world.Step();
        EXPECT_TRUE(table->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(States(table), c.states) << c.oldCount << " -> " << c.newCount;
    }
    table->Hide();
    EXPECT_FALSE(table->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Lines(), 0);
}

TEST_F(TwinkleStarTest, AStillStarStartsFromItsBaseScale) {
    TwinkleStarTable* table = Row();
    table->Show(0, 1);
    world.RunSeconds(0.2);
    TwinkleStar* star = table->itemList[0].Get();
    ASSERT_GT(star->GetTransform().LocalScale().x, 1.0f);
    // The pulse is caught in mid-swing, above scale 1. Stopping the tween alone would leave the
    // star enlarged, so the scale has to be put back too.
    star->Show(false);
    EXPECT_EQ(star->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_FALSE(star->twinkleObject->ActiveSelf());
}

TEST_F(TwinkleStarTest, HidingATwinklingStarStopsItsTweensWithoutTheirCallbacks) {
    TwinkleStarTable* table = Row();
    table->Show(0, 1);
    TwinkleStar* star = table->itemList[0].Get();
    int finished = 0;
    // Played again only to attach a callback, which makes it visible whether Hide stops the tween
    // quietly or reports it as finished.
    star->twinkleScaleTweener->PlayForward([&finished] { ++finished; });
    world.RunSeconds(0.1);
    star->Hide();
    EXPECT_FALSE(star->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(star->twinkleScaleTweener->IsPlaying());
    EXPECT_FALSE(star->baseStarScaleTweener->IsPlaying());
    EXPECT_FALSE(star->twinkleImageAlphaTweener->IsPlaying());
    EXPECT_EQ(finished, 0);
}

// --- blob shadow -------------------------------------------------------------------------------

class FakeShadowTest : public GameDataTest::WorldTest {
protected:
    FakeShadowTest() {
        caster = &world.CreateObject("Avatar")->GetTransform();
        caster->SetPosition({1, 1.5f, 2});
    }
    FakeShadow* Shadow(bool local, const Vector3& at) {
        SceneObject* o = world.CreateObject("Shadow");
        o->SetActive(false);
        // Position, caster and mode are all set before the shadow wakes, because its ground height
        // comes from where it was placed.
        o->GetTransform().SetPosition(at);
        auto* shadow = o->AddComponent<FakeShadow>();
        shadow->casterTransform = caster;
        shadow->useLocal = local;
        o->SetActive(true);
        return shadow;
    }
    Engine::Transform* caster = nullptr;
};

TEST_F(FakeShadowTest, InWorldModeItFollowsOverTheGroundAndNeverTilts) {
    FakeShadow* shadow = Shadow(false, {0, 0.05f, 0});
    struct Case {
        Vector3 position;
        Vector3 euler;  // the caster's turn
    };
    const Case cases[] = {
        {{3, 2, -1}, {0, 30, 0}},
        {{-2, 0.5f, 4}, {40, 0, 0}},     // pitched
        {{0, 9, 0}, {0, -120, 35}},      // rolled
        {{5, 1, 5}, {-60, 200, -80}},    // all three
    };
    // Height stays at the 0.05 the shadow was placed at, whatever the caster's y. Pitch shortens
    // the flattened forward without turning it, so normalising restores the plain heading. No case
    // pitches beyond 60 degrees, which keeps that flattened vector from becoming zero.
    for (const Case& c : cases) {
        caster->SetPositionAndRotation(c.position, Math::Euler(c.euler));
        world.Step();
        const Engine::Transform& t = shadow->GetTransform();
        ExpectNear(t.Position(), {c.position.x, 0.05f, c.position.z});
        ExpectNear(t.Up(), {0, 1, 0});
        // Lying flat, it faces where the caster heads: the caster's forward seen from above.
        ExpectNear(t.Forward(), Math::Normalize(Math::ProjectOnPlane(caster->Forward(), {0, 1, 0})));
    }
    EXPECT_EQ(Lines(), 0);
}

TEST_F(FakeShadowTest, InLocalModeItRidesUnderTheCasterAtItsLocalHeight) {
    FakeShadow* shadow = Shadow(true, {7, 0.25f, 7});
    const Engine::Transform& t = shadow->GetTransform();
    EXPECT_EQ(t.Parent(), caster);
    ExpectNear(t.Position(), {1, 0.25f, 2});  // under the caster, at its own world height
    // The caster stands at y = 1.5 and the shadow at 0.25, so the local height is 0.25 - 1.5 =
    // -1.25.
    EXPECT_NEAR(shadow->localGroundHeight, -1.25f, 1e-5f);
    EXPECT_NEAR(shadow->worldGroundHeight, 0.25f, 1e-5f);

    caster->SetPositionAndRotation({4, 3, 4}, Math::Euler(30, 90, 0));
    world.Step();
    EXPECT_NEAR(t.LocalPosition().y, -1.25f, 1e-5f);
    ExpectNear(t.Up(), {0, 1, 0});

    // Setting either height must refresh the other. The caster is pitched by now, so local and
    // world heights no longer differ by its y alone, and the expected values are read from the
    // transform.
    shadow->SetWorldGroundHeight(0.5f);
    EXPECT_NEAR(t.Position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(shadow->localGroundHeight, t.LocalPosition().y, 1e-5f);
    shadow->SetLocalGroundHeight(-2.0f);
    EXPECT_NEAR(t.LocalPosition().y, -2.0f, 1e-5f);
    EXPECT_NEAR(shadow->worldGroundHeight, t.Position().y, 1e-5f);
}

TEST_F(FakeShadowTest, ItShowsAndHidesAndStaysPutWithoutACaster) {
    FakeShadow* shadow = Shadow(false, {0, 0, 0});
    shadow->Hide();
    EXPECT_FALSE(shadow->GetSceneObject()->ActiveSelf());
    shadow->Show();
    EXPECT_TRUE(shadow->GetSceneObject()->ActiveSelf());

    // The helper hands this member to each shadow it makes, so clearing it gives the next one no
    // caster. The single error over three frames shows that it is not repeated per frame.
    caster = nullptr;
    FakeShadow* lone = Shadow(false, {3, 0.1f, 3});
    world.RunFrames(3);
    EXPECT_EQ(lone->GetTransform().Position(), Vector3(3, 0.1f, 3));
    EXPECT_EQ(Errors("has no caster"), 1);
}

// --- shuffle bag ----------------------------------------------------------------------------------

class SequentialRandomIntTest : public GameDataTest::WorldTest {};

TEST_F(SequentialRandomIntTest, EveryValueComesOnceARound) {
    SequentialRandomInt bag(1, 4);
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 12; ++round) {
        std::vector<int> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(bag.NextValue());
        // The order is stored before sorting; afterwards all rounds would look the same and the
        // check for shuffling could not work.
        orders.insert(drawn);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4})) << "round " << round;
    }
    EXPECT_GT(orders.size(), 1u) << "the rounds are shuffled";
    EXPECT_EQ(Lines(), 0);
}

TEST_F(SequentialRandomIntTest, TheSameSeedDrawsTheSameOrder) {
    // The bag is made inside the lambda, after the seed is set, so random numbers used on
    // construction are repeated too. Fifteen draws from five values cover three rounds, which
    // includes the reshuffles between them.
    auto draw = [] {
        SequentialRandomInt bag(std::vector<int>{10, 20, 30, 40, 50});
        std::vector<int> out;
        for (int i = 0; i < 15; ++i) out.push_back(bag.NextValue());
        return out;
    };
    world.random.Seed(7);
    const std::vector<int> first = draw();
    world.random.Seed(7);
    EXPECT_EQ(draw(), first);
}

TEST_F(SequentialRandomIntTest, ARangeThatIsNoRangeGivesItsFirstValue) {
    struct Case {
        int min, max, value;
    };
    // Equal bounds and reversed bounds both fall back to the minimum: 5 to 5 gives 5, and 9 to 2
    // gives 9. The error comes once per bag, not once per draw.
    for (const Case& c : {Case{5, 5, 5}, Case{9, 2, 9}}) {
        console.Clear();
        SequentialRandomInt bag(c.min, c.max);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(bag.NextValue(), c.value);
        EXPECT_EQ(Errors("min value is greater than or equal to max value"), 1);
        EXPECT_EQ(Lines(), 1);
    }
}

TEST_F(SequentialRandomIntTest, ABagWithoutValuesAnswersZeroEveryTime) {
    SequentialRandomInt unset;
    SequentialRandomInt empty(std::vector<int>{});
    // A bag never given values and one given an empty list behave alike, and each of the three
    // draws logs its own error.
    for (SequentialRandomInt* bag : {&unset, &empty}) {
        console.Clear();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bag->NextValue(), 0);
        EXPECT_EQ(Errors("Values have not been set; returning 0"), 3);
    }
    // Both ends of the range belong to it, so 0 to 3 deals four values. A bag that started empty
    // works normally from here on.
    empty.SetValueRange(0, 3);
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(empty.NextValue());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
