// An aquarium fish's activities: which one follows which, chosen by the
// species' weights under the world's seeded random, how long each lasts and
// what share of the species' speed it swims at.

#include "game/aquarium/AquariumFish.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Random.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;
using State = AquariumFish::ActivityState;

namespace {

constexpr int SPECIES = 7;

class AquariumFishActivity : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.random.Seed(20240611);
        Engine::SceneObject* object = world.CreateObject("AquariumFish");
        world.CreateObject("View", object);
        agent = object->AddComponent<AquariumFishGraphAgent>();
        fish = object->AddComponent<AquariumFish>();
        // A model's animator, for the playback speed.
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddBool("Idle");
        controller->AddLayer("Base").AddState("Swim");
        fish->animator = world.CreateObject("Model", object)->AddComponent<Engine::Animator>(controller);
        fish->speed = 0.8f;
    }
    /// The species' activity record, with weights stay, move, escape and times of 4, 6 and 3 s.
    void Weights(int stay, int move, int escape) {
        record = std::make_shared<MasterFishActivity>();
        record->id = 1;
        record->stayWeight = stay;
        record->moveWeight = move;
        record->escapeWeight = escape;
        record->stayTime = 4;
        record->moveTime = 6;
        record->escapeTime = 3;
        fish->activityData = record;
        FishData data(SPECIES, 0.5f, 0.5f, 0.5f, 0.5f, 1, true, 101);
        fish->fishData = data;
    }
    /// The activity the walk gives for the draw r from state: the first whose running sum exceeds r.
    State Expected(State from, int r) const {
        const std::map<State, std::vector<State>> candidates = {
            {State::Stay, {State::Stay, State::Move}},
            {State::Move, {State::Stay, State::Move, State::Escape}},
            {State::Escape, {State::Move, State::Escape}}};
        const std::map<State, int> weight = {{State::Stay, record->stayWeight},
                                             {State::Move, record->moveWeight},
                                             {State::Escape, record->escapeWeight}};
        int running = 0;
        for (State s : candidates.at(from)) {
            running += weight.at(s);
            if (running > r) return s;
        }
        return from;
    }
    int SumFrom(State from) const {
        switch (from) {
        case State::Stay:
            return record->stayWeight + record->moveWeight;
        case State::Move:
            return record->stayWeight + record->moveWeight + record->escapeWeight;
        case State::Escape:
            return record->moveWeight + record->escapeWeight;
        }
        return 0;
    }
    /// Counts of the activities chosen from state over n draws.
    std::map<State, int> Draw(State from, int n) {
        std::map<State, int> counts;
        for (int i = 0; i < n; ++i) {
            fish->activityState = from;
            fish->NextActivity();
            ++counts[fish->activityState];
        }
        return counts;
    }

    AquariumFish* fish = nullptr;
    AquariumFishGraphAgent* agent = nullptr;
    std::shared_ptr<MasterFishActivity> record;
};

// Each choice is the walk over the candidates in their order with the world's next
// draw r in [0, sum): the first candidate whose running sum of weights exceeds r.
TEST_F(AquariumFishActivity, EachChoiceWalksTheCandidatesWithTheSeededDraw) {
    struct Case {
        State from;
        std::array<int, 3> weights;
    };
    const Case cases[] = {
        {State::Move, {2, 3, 5}}, {State::Stay, {2, 3, 5}}, {State::Escape, {2, 3, 5}},
        {State::Move, {0, 7, 1}}, {State::Move, {9, 0, 0}}, {State::Escape, {50, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Weights(c.weights[0], c.weights[1], c.weights[2]);
        for (int i = 0; i < 200; ++i) {
            Engine::Random probe = world.random;
            const State expected = Expected(c.from, probe.Range(0, SumFrom(c.from)));
            fish->activityState = c.from;
            fish->NextActivity();
            ASSERT_EQ(fish->activityState, expected) << "draw " << i;
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

// Over many draws the activities come in the shares of their weights; from Stay
// the next is never Escape, and from Escape never Stay.
TEST_F(AquariumFishActivity, ChoicesComeInTheSharesOfTheirWeights) {
    Weights(50, 40, 10);
    constexpr int N = 10000;
    std::map<State, int> fromMove = Draw(State::Move, N);
    EXPECT_NEAR(fromMove[State::Stay] / double(N), 0.5, 0.02);
    EXPECT_NEAR(fromMove[State::Move] / double(N), 0.4, 0.02);
    EXPECT_NEAR(fromMove[State::Escape] / double(N), 0.1, 0.02);

    std::map<State, int> fromStay = Draw(State::Stay, N);
    EXPECT_EQ(fromStay[State::Escape], 0);
    EXPECT_NEAR(fromStay[State::Stay] / double(N), 50.0 / 90.0, 0.02);

    std::map<State, int> fromEscape = Draw(State::Escape, N);
    EXPECT_EQ(fromEscape[State::Stay], 0);
    EXPECT_NEAR(fromEscape[State::Escape] / double(N), 10.0 / 50.0, 0.02);
}

TEST_F(AquariumFishActivity, WithOnlyAMoveWeightAMovingFishKeepsMoving) {
    Weights(0, 1, 0);
    EXPECT_EQ(Draw(State::Move, 500)[State::Move], 500);
}

// A species whose weights are all 0 gets no activity: the fish stays in Move at
// its target speed, and with its time used up no later choice is made. One
// warning says so; nothing divides by the empty sum.
TEST_F(AquariumFishActivity, AWeightlessSpeciesKeepsItsActivityWithOneWarning) {
    Weights(0, 0, 0);
    agent->targetSpeed = 0.37f;
    fish->activityState = State::Move;
    fish->activityTime = 0.0f;
    fish->NextActivity();
    EXPECT_EQ(fish->activityState, State::Move);
    EXPECT_FLOAT_EQ(agent->targetSpeed, 0.37f);
    EXPECT_EQ(fish->activityTime, 0.0f);
    world.RunSeconds(10.0);
    fish->NextActivity();
    EXPECT_EQ(fish->activityState, State::Move);
    EXPECT_EQ(Warnings("no activity weights"), 1);
}

// Each activity lasts its record's time, at its share of the species' speed,
// which the agent aims for and the animation plays at.
TEST_F(AquariumFishActivity, EachActivityTakesItsTimeAndItsShareOfTheSpeed) {
    Weights(1, 1, 1);
    struct Case {
        State state;
        float time;
        float speed;
    };
    const Case cases[] = {
        {State::Stay, 4.0f, 0.8f * 0.25f}, {State::Move, 6.0f, 0.8f * 0.5f}, {State::Escape, 3.0f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        fish->ChangeActivityState(c.state);
        EXPECT_EQ(fish->activityState, c.state);
        EXPECT_FLOAT_EQ(fish->activityTime, c.time);
        EXPECT_FLOAT_EQ(agent->targetSpeed, c.speed);
        EXPECT_FLOAT_EQ(fish->animator->speed, c.speed);
    }
}

// An activity ends in the frame in which its time runs out; the next one's time
// already counts that frame.
TEST_F(AquariumFishActivity, AnActivityEndsInTheFrameItsTimeRunsOut) {
    Weights(1, 0, 0); // from Move only Stay can follow
    fish->ChangeActivityState(State::Move);
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (fish->activityState == State::Move && frames < 1000) {
        world.Step();
        ++frames;
        if (fish->activityState == State::Move) { EXPECT_GT(fish->activityTime, 0.0f); }
    }
    // 6 s at 60 frames a second, give or take the rounding of the last frame.
    EXPECT_NEAR(frames, 360, 1);
    EXPECT_EQ(fish->activityState, State::Stay);
    EXPECT_NEAR(fish->activityTime, 4.0f - dt, 1e-4f);
    EXPECT_FLOAT_EQ(agent->targetSpeed, 0.8f * 0.25f);
}

} // namespace
