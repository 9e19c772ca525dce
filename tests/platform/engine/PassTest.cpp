#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

enum class Hook { FirstFrame, Tick, LateTick, PhysicsTick };

/// Notes its ticks in a shared journal; throws from one hook when told to.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>* journal, std::string label) : journal(journal), label(std::move(label)) {}
    std::vector<std::string>* journal;
    std::string label;
    bool throwing = false;
    Hook throwsIn = Hook::Tick;

protected:
    void Note(Hook hook, const char* name) {
        journal->push_back(label + ":" + name);
        if (throwing && throwsIn == hook) throw std::runtime_error("the line snapped");
    }
    void OnFirstFrame() override { Note(Hook::FirstFrame, "first"); }
    void Tick() override { Note(Hook::Tick, "tick"); }
    void LateTick() override { Note(Hook::LateTick, "late"); }
    void PhysicsTick() override { Note(Hook::PhysicsTick, "physics"); }
    void OnDeactivated() override { journal->push_back(label + ":deactivated"); }
};

std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& label) {
    std::vector<std::string> out;
    for (const std::string& line : journal)
        if (line.rfind(label + ":", 0) == 0) out.push_back(line);
    return out;
}

struct ThrowCase {
    const char* name;
    Hook hook;
    const char* hookName;
};

class ThrowingHookTest : public ::testing::TestWithParam<ThrowCase> {
protected:
    std::vector<std::string> journal;
    World world;
};

TEST_P(ThrowingHookTest, IsLoggedOnceAndDisablesOnlyThatComponent) {
    const ThrowCase& c = GetParam();
    ConsoleCapture capture(world.console);
    auto* before = world.CreateObject("Before")->AddComponent<Ticker>(&journal, "before");
    auto* faulty = world.CreateObject("Reel")->AddComponent<Ticker>(&journal, "faulty");
    auto* after = world.CreateObject("After")->AddComponent<Ticker>(&journal, "after");
    faulty->throwing = true;
    faulty->throwsIn = c.hook;

    world.RunFrames(3);  // physics runs once every 1.2 frames at the default steps

    EXPECT_FALSE(faulty->IsEnabled());
    EXPECT_TRUE(faulty->GetSceneObject()->ActiveInHierarchy());  // its object stays
    EXPECT_EQ(capture.Count(LogSeverity::Error), 1);
    EXPECT_EQ(capture.Count(LogSeverity::Error, std::string("Ticker on Reel failed in ") + c.hookName +
                                                    ": the line snapped; the component is disabled"),
              1);
    // It ran the throwing hook once and was deactivated; nothing of it ran after.
    const std::vector<std::string> faultyLines = Only(journal, "faulty");
    ASSERT_FALSE(faultyLines.empty());
    EXPECT_EQ(faultyLines.back(), "faulty:deactivated");
    // The frame went on: the components around it kept every hook, frame after frame.
    EXPECT_EQ(Only(journal, "before").size(), Only(journal, "after").size());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:tick"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:late"), 3);
    EXPECT_TRUE(before->IsEnabled());
    EXPECT_TRUE(after->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Hooks, ThrowingHookTest,
                         ::testing::Values(ThrowCase{"FirstFrame", Hook::FirstFrame, "OnFirstFrame"},
                                           ThrowCase{"Tick", Hook::Tick, "Tick"},
                                           ThrowCase{"LateTick", Hook::LateTick, "LateTick"},
                                           ThrowCase{"PhysicsTick", Hook::PhysicsTick, "PhysicsTick"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Throws from its creation hook.
class BrokenOnCreate : public Component {
public:
    int ticks = 0;

protected:
    void OnCreate() override { throw std::logic_error("no rod data"); }
    void Tick() override { ++ticks; }
};

TEST(ThrowingLifecycleHookTest, CreationThatThrowsLeavesTheComponentDisabledAndTheObjectWorking) {
    World world;
    ConsoleCapture capture(world.console);
    SceneObject* object = world.CreateObject("Rod");
    auto* broken = object->AddComponent<BrokenOnCreate>();
    world.RunFrames(2);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "BrokenOnCreate on Rod failed in OnCreate: no rod data"), 1);
    EXPECT_FALSE(broken->IsEnabled());
    EXPECT_EQ(broken->ticks, 0);
    EXPECT_TRUE(object->ActiveInHierarchy());
}

class PassTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    World world;

    std::vector<std::string> Ticks() const {
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.ends_with(":tick")) out.push_back(line);
        return out;
    }
};

TEST_F(PassTest, ComponentsComingBackTickInCreationOrder) {
    std::vector<Ticker*> tickers;
    for (const char* label : {"a", "b", "c", "d"})
        tickers.push_back(world.CreateObject(label)->AddComponent<Ticker>(&journal, label));
    world.Step();
    // Away in one order, back in another: the pass keeps the order they were made in.
    tickers[2]->SetEnabled(false);
    tickers[0]->GetSceneObject()->SetActive(false);
    journal.clear();
    world.Step();
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"b:tick", "d:tick"}));
    tickers[2]->SetEnabled(true);
    tickers[0]->GetSceneObject()->SetActive(true);
    journal.clear();
    world.Step();
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"a:tick", "b:tick", "c:tick", "d:tick"}));
}

/// Turns another component off and back on from its own tick.
class Toggler : public Component {
public:
    Ref<Component> target;
    int frame = 0;

protected:
    void Tick() override {
        ++frame;
        if (Component* t = target.Get()) t->SetEnabled(frame % 2 == 0);
    }
};

TEST_F(PassTest, AComponentTurnedOffDuringThePassMissesItAndRejoinsOnceBack) {
    auto* toggler = world.CreateObject("Toggler")->AddComponent<Toggler>();
    auto* target = world.CreateObject("Target")->AddComponent<Ticker>(&journal, "t");
    toggler->target = target;
    world.Step();  // first frames; the toggler turns the target off before its tick
    EXPECT_EQ(Ticks(), std::vector<std::string>{});
    journal.clear();
    world.Step();  // turned on during the pass: it joins in the next one
    EXPECT_EQ(Ticks(), std::vector<std::string>{});
    journal.clear();
    world.Step();  // turned off again before its turn
    EXPECT_EQ(Ticks(), std::vector<std::string>{});
    target->SetEnabled(true);
    toggler->SetEnabled(false);
    journal.clear();
    world.RunFrames(2);
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"t:tick", "t:tick"}));
}

TEST_F(PassTest, ADestroyedComponentLeavesEveryPassEvenWhileWaitingToJoin) {
    auto* ticker = world.CreateObject("O")->AddComponent<Ticker>(&journal, "x");
    world.Step();
    ticker->SetEnabled(false);
    ticker->SetEnabled(true);  // waiting to rejoin
    world.Destroy(ticker);
    journal.clear();
    // It still runs in the frame it was destroyed in, then never again (under the sanitizers,
    // a freed component left in a pass is caught here).
    world.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:physics", "x:tick", "x:late", "x:deactivated"}));
}

} // namespace
