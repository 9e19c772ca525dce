/*
 * Runs small JSON input scripts against a live world and checks when their waits end, what plays
 * afterwards and how failures are worded. The fixture parses a script, hands it to VrService and
 * steps the world frame by frame, while the test loads scenes, shows objects or changes the
 * variables behind registered facts to meet a condition. Button presses on the controller show how
 * far the script has come, and failures are read from the service and partly from the captured
 * console. The reading tests at the end need no fixture: they feed one bad entry at a time to the
 * parser, or build conditions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

// Waits in input scripts: the script holds until the world shows what a player would wait for, and a
// wait that runs out stops the script with the step and what it waited for.

using namespace Engine;
using namespace Platform;

namespace {

class InputScriptWait : public ::testing::Test {
protected:
    InputScriptWait() : capture(world.console) {}

    // An assertion that fails in here leaves only this helper and not the test that called it.
    void Play(const std::string& text) {
        script = InputScript::Parse(text, "wait.json", world.console);
        ASSERT_TRUE(script);
        // A script pointer alone is not enough, because the parser skips a bad entry and still
        // returns a script. Requiring zero errors makes sure that the whole text was taken.
        ASSERT_EQ(capture.Count(LogSeverity::Error), 0) << ::testing::PrintToString(capture.Texts(LogSeverity::Error));
        VrService::Of(world).PlayScript(script);
    }
    /// Steps until the click is seen going down (or the frames run out); the time it went down.
    std::optional<double> StepUntilClick(int frames) {
        // The down flag is read after each single step, because a press that began and ended
        // between two looks would be missed. A result of nothing means that all the given frames
        // have been run.
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (Vr().Controller().Button(ControllerButton::Click).down) return world.time.unscaledTime;
        }
        return std::nullopt;
    }
    VrService& Vr() { return VrService::Of(world); }

    // Declared before capture, which is built from this world's console and therefore needs it to
    // exist first.
    World world;
    ConsoleCapture capture;
    std::shared_ptr<InputScript> script;
};

TEST_F(InputScriptWait, EventsAfterAWaitCountFromTheMomentItEnds) {
    world.RegisterScene("Harbour", [](World&) {});
    Play(R"({"events": [
        {"t": 0, "action": "press", "button": "app"},
        {"action": "wait", "scene": "Harbour", "timeout": 30},
        {"t": 0.5, "action": "tap", "button": "click"} ]})");
    // The 120 frames are about two seconds. Had the tap been counted from the start of the script,
    // it would have come after half a second and been seen here.
    EXPECT_FALSE(StepUntilClick(120)) << "nothing after the wait plays before the scene opens";
    const double opened = world.time.unscaledTime;
    world.LoadScene("Harbour");
    const std::optional<double> click = StepUntilClick(120);
    ASSERT_TRUE(click);
    // The extra sixtieth is the step in which the opened scene is noticed. With the tolerance of
    // one and a half frames, the click may come between about 0.492 s and 0.542 s after the load.
    EXPECT_NEAR(*click - opened, 0.5 + 1.0 / 60.0, 1.5 / 60.0) << "half a second after the scene was seen";
    EXPECT_TRUE(Vr().Controller().Button(ControllerButton::App).held) << "what came before the wait still holds";
    // The tap still has to let go of its button before the script has nothing left to play.
    world.RunFrames(2);
    EXPECT_FALSE(Vr().IsScriptRunning()) << "played out";
    EXPECT_EQ(Vr().ScriptFailure(), "");
}

TEST_F(InputScriptWait, AWaitThatTimesOutNamesItsStepAndWhatItWaitedFor) {
    Play(R"({"events": [
        {"t": 0, "action": "orientation", "euler": [0, 10, 0]},
        {"action": "wait", "scene": "Lobby", "timeout": 2},
        {"t": 0, "action": "tap", "button": "click"} ]})");
    // Five seconds are run against a timeout of two, so the tap had ample time to appear if the
    // script went on after the failed wait.
    EXPECT_FALSE(StepUntilClick(60 * 5));
    const std::string expected = "Input script wait.json:3: the wait for scene \"Lobby\" timed out after 2 s";
    EXPECT_EQ(Vr().ScriptFailure(), expected);
    EXPECT_EQ(capture.Count(LogSeverity::Error, expected), 1) << "said once";
    // Together with the count above, this shows that the timeout is the only error logged,
    // although the world ran on for seconds after it.
    EXPECT_EQ(capture.Count(LogSeverity::Error), 1);
    EXPECT_FALSE(Vr().IsScriptRunning());
}

TEST_F(InputScriptWait, ShownWaitsForAnObjectByNameOrPathToBeActive) {
    SceneObject* window = world.CreateObject("Agreement");
    SceneObject* button = world.CreateObject("AcceptButton", window);
    // The button itself stays active under the closed window, so the first stretch tests the
    // parent's part in being shown and the second one tests the button's own.
    window->SetActive(false);
    Play(R"({"events": [
        {"action": "wait", "shown": "Agreement/AcceptButton", "timeout": 30},
        {"t": 0, "action": "tap", "button": "click"} ]})");
    EXPECT_FALSE(StepUntilClick(60)) << "the button is there, but its window is closed";
    window->SetActive(true);
    button->SetActive(false);
    EXPECT_FALSE(StepUntilClick(60)) << "the window is open, but without the button";
    button->SetActive(true);
    // Only now are both the window and the button active. The tap has time 0 after the wait, so it
    // follows within a few frames.
    EXPECT_TRUE(StepUntilClick(3));
}

TEST_F(InputScriptWait, FactsAreReadFromWhatTheGameRegistered) {
    // An empty optional means that the fact is known but has no value yet, so the wait goes on.
    // That differs from a name that was never registered, which stops the script.
    std::optional<std::string> state;
    // The function refers to the local variable, so later assignments reach the script without
    // registering again. The variable has to outlive the stepping.
    InputScriptFacts::Of(world).Register("playerState", [&state] { return state; });
    Play(R"({"events": [
        {"action": "wait", "fact": "playerState", "is": ["Battle", "HookedFish"], "timeout": 30},
        {"t": 0, "action": "tap", "button": "click"} ]})");
    EXPECT_FALSE(StepUntilClick(30)) << "no player yet";
    state = "Idle";
    // Idle is a value but not one of those listed, so having any value at all is not enough to end
    // the wait.
    EXPECT_FALSE(StepUntilClick(30));
    state = "HookedFish";
    EXPECT_TRUE(StepUntilClick(3)) << "one of the values listed";
}

TEST_F(InputScriptWait, AFactNoOneRegisteredStopsTheScriptAtOnce) {
    Play(R"({"events": [
        {"action": "wait", "fact": "weather", "is": "rain", "timeout": 300},
        {"t": 0, "action": "tap", "button": "click"} ]})");
    // Two frames are enough although the timeout is 300 seconds: the script does not wait for a
    // fact that nobody can supply.
    world.RunFrames(2);
    EXPECT_EQ(Vr().ScriptFailure(), "Input script wait.json:2: the wait for weather \"rain\" names a fact this game does not know");
    EXPECT_FALSE(Vr().IsScriptRunning());
}

TEST_F(InputScriptWait, UnlessEndsTheWaitAndLeavesOutTheStepsUpToTheNextWait) {
    // A returning player sees no agreement: the click on it is left out, the rest plays.
    world.RegisterScene("Fishing", [](World&) {});
    world.RegisterScene("Lobby", [](World&) {});
    // The first wait can end in two ways. If the agreement is shown, the click plays; if the
    // Fishing scene opens first, the steps up to the next wait are dropped, and that next wait
    // still has to be met.
    Play(R"({"events": [
        {"action": "wait", "shown": "Agreement", "unless": {"scene": "Fishing"}, "timeout": 30},
        {"t": 0, "action": "tap", "button": "click"},
        {"action": "wait", "scene": "Lobby", "timeout": 30},
        {"t": 0, "action": "tap", "button": "app"} ]})");
    world.RunFrames(10);
    // Meets the "unless" while no agreement has ever existed, so the first wait ends by its second
    // way.
    world.LoadScene("Fishing");
    // Both flags gather over the frames that follow, so a click that came late, after the second
    // wait had ended, would be caught too.
    bool clicked = false, app = false;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        clicked |= Vr().Controller().Button(ControllerButton::Click).down;
    }
    // Ends the second wait. The tap on the app button must then play, which shows that only the
    // steps between the two waits were left out.
    world.LoadScene("Lobby");
    for (int i = 0; i < 5; ++i) {
        world.Step();
        clicked |= Vr().Controller().Button(ControllerButton::Click).down;
        app |= Vr().Controller().Button(ControllerButton::App).down;
    }
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(app);
    EXPECT_EQ(Vr().ScriptFailure(), "");
}

TEST_F(InputScriptWait, ARepeatPlaysWhileTheWaitLastsAndLetsGoWhenItEnds) {
    bool landed = false;
    // The text is worked out at each call, so setting the variable is all it takes to end the
    // wait.
    InputScriptFacts::Of(world).Register("landed", [&landed] { return std::string(landed ? "yes" : "no"); });
    Play(R"({"events": [
        {"action": "wait", "fact": "landed", "is": "yes", "timeout": 30,
         "repeat": {"every": 0.5, "events": [{"t": 0.1, "action": "press", "button": "click"},
                                            {"t": 0.4, "action": "release", "button": "click"}]}} ]})");
    int presses = 0;
    // Two seconds hold four rounds, starting at 0, 0.5, 1 and 1.5 s. Each presses 0.1 s into its
    // round and lets go at 0.4 s, which gives presses at about 0.1, 0.6, 1.1 and 1.6 s.
    for (int i = 0; i < 60 * 2; ++i) {
        world.Step();
        presses += Vr().Controller().Button(ControllerButton::Click).down;
    }
    EXPECT_EQ(presses, 4) << "one press each half second";
    // Ended in the middle of a press: the button comes up with it.
    while (!Vr().Controller().Button(ControllerButton::Click).held) world.Step();
    // The button is held at this moment and the round's own release has not come yet. The end of
    // the wait has to let go of it, or it would stay down with no later event to release it.
    landed = true;
    world.RunFrames(3);
    EXPECT_FALSE(Vr().Controller().Button(ControllerButton::Click).held);
    EXPECT_FALSE(Vr().IsScriptRunning());
    EXPECT_EQ(Vr().ScriptFailure(), "");
}

TEST_F(InputScriptWait, AnEventWithAnIfPlaysOnlyWhileAllItsConditionsHold) {
    // A press only while the fish is in the ring; a jerk only while it is out of the ring on the right.
    std::string ring = "", side = "";
    InputScriptFacts::Of(world).Register("fishRing", [&ring] { return ring; });
    InputScriptFacts::Of(world).Register("fishSide", [&side] { return side; });
    // A list under "is" is met by one matching value, while a list under "if" needs each of its
    // conditions. The tap and the jerk share the same round time, and the facts decide which of
    // them plays.
    Play(R"({"events": [
        {"action": "wait", "fact": "fishRing", "is": "landed", "timeout": 60, "repeat": {"every": 0.1, "events": [
            {"t": 0, "action": "tap", "button": "click", "if": {"fact": "fishRing", "is": ["great", "good"]}},
            {"t": 0, "action": "motion", "name": "jerk", "direction": [1, 0, 0],
             "if": [{"fact": "fishRing", "is": "outside"}, {"fact": "fishSide", "is": "right"}]}]}} ]})");
    // Steps the given number of frames and returns how many presses began and whether a motion was
    // playing on some frame. The world carries on from call to call, so the order of the stretches
    // below matters.
    auto watch = [&](int frames) {
        int presses = 0;
        bool jerked = false;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            presses += Vr().Controller().Button(ControllerButton::Click).down;
            jerked |= Vr().IsMotionPlaying();
        }
        return std::make_pair(presses, jerked);
    };
    EXPECT_EQ(watch(60), std::make_pair(0, false)) << "no fight: nothing";
    ring = "good";
    // Sixty frames are about one second, which holds ten rounds of 0.1 s with one tap in each.
    EXPECT_EQ(watch(60), std::make_pair(10, false)) << "in the ring: a press every tenth of a second, no jerk";
    ring = "outside";
    side = "left";
    // One condition of the jerk holds and the other does not, so the list as a whole fails and no
    // motion starts.
    EXPECT_EQ(watch(60), std::make_pair(0, false)) << "out on the left: neither";
    side = "right";
    // Keeps the largest reading over the frames, since the push changes from frame to frame.
    // Gravity lies along y, so a large x can only come from the jerk.
    float push = 0.0f;
    for (int i = 0; i < 10; ++i) {
        world.Step();
        push = std::max(push, Vr().Controller().GlobalAcceleration().x);
    }
    EXPECT_TRUE(Vr().IsMotionPlaying()) << "out on the right: the jerk";
    EXPECT_GT(push, 5.0f) << "the hand pushed to the right";
    EXPECT_EQ(Vr().ScriptFailure(), "");
}

TEST_F(InputScriptWait, RepeatsInAListKeepTheirOwnPaceAndAMotionWaitsForTheLastToEnd) {
    InputScriptFacts::Of(world).Register("landed", [] { return std::string("no"); });
    Play(R"({"events": [
        {"action": "wait", "fact": "landed", "is": "yes", "timeout": 4, "repeat": [
            {"every": 0.5, "events": [{"t": 0, "action": "tap", "button": "click"}]},
            {"every": 0.2, "events": [{"t": 0, "action": "motion", "name": "jerk", "direction": [0, 1, 0]}]}]} ]})");
    int presses = 0, jerks = 0;
    bool wasMoving = false;
    // Three seconds stay inside the wait's timeout of 4 s, so the wait is still open and both
    // repeats are running throughout.
    for (int i = 0; i < 60 * 3; ++i) {
        world.Step();
        presses += Vr().Controller().Button(ControllerButton::Click).down;
        // Counts beginnings only, by comparing with the frame before. A motion that lasts many
        // frames is one jerk.
        if (Vr().IsMotionPlaying() && !wasMoving) ++jerks;
        wasMoving = Vr().IsMotionPlaying();
    }
    // Rounds begin at 0, 0.5, 1, 1.5, 2 and 2.5 s. The faster repeat beside this one neither adds
    // presses nor holds them back.
    EXPECT_EQ(presses, 6) << "one press each half second";
    // A jerk lasts 0.8 s: the rounds every 0.2 s that fall within it start none.
    EXPECT_GE(jerks, 3);
    // Starts can fall at 0, 0.8, 1.6 and 2.4 s, or at 0, 1 and 2 s if the round at 0.8 s still
    // finds the last jerk playing. Both counts are accepted.
    EXPECT_LE(jerks, 4);
}

TEST_F(InputScriptWait, AnIfOnAFactNoOneRegisteredStopsTheScriptAtItsLine) {
    Play(R"({"events": [
        {"t": 0, "action": "tap", "button": "click", "if": {"fact": "weather", "is": "rain"}},
        {"t": 1, "action": "tap", "button": "app"} ]})");
    // A condition that is merely false skips its event, but an unknown fact ends the script. The
    // second tap is due only after a second, so the script has stopped well before its time.
    world.RunFrames(2);
    EXPECT_EQ(Vr().ScriptFailure(), "Input script wait.json:2: the \"if\" on weather \"rain\" names a fact this game does not know");
    EXPECT_FALSE(Vr().IsScriptRunning());
}

/// Reads a script of one bad entry (on line 3) and the entries after it; checks that the entry alone is
/// reported, at its line, with `problem`; the script read.
std::shared_ptr<InputScript> ParseWithOneBadEntry(World& world, const std::string& entry, const std::string& after, const char* problem) {
    // Made for this one parse, so the count below covers nothing logged before it.
    ConsoleCapture capture(world.console);
    const std::string text = "{\n  \"events\": [\n    " + entry + after + "\n  ]\n}\n";
    auto script = InputScript::Parse(text, "bad.json", world.console);
    EXPECT_TRUE(script) << entry;
    const auto errors = capture.Texts(LogSeverity::Error);
    EXPECT_EQ(errors.size(), 1u) << entry;
    // The size check above does not stop the function when it fails, so an empty list must not be
    // indexed.
    if (!errors.empty()) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(errors[0].rfind("Input script bad.json:3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(problem), std::string::npos) << errors[0];
    }
    return script;
}

// Each case pairs a bad entry with a part of the message it must give. One bad element spoils the
// whole entry: a list that holds a proper condition and a 3 is refused, not cut down to its good
// half.
TEST(InputScriptWaitReading, BadIfsJerksAndRepeatListsAreReportedWithTheirLineAndSkipped) {
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {R"({"t": 0, "action": "tap", "button": "click", "if": []})", "\"if\" must be a condition or a list of conditions"},
        {R"({"t": 0, "action": "tap", "button": "click", "if": {"fact": "fishRing"}})", "\"if\" on a fact needs \"is\""},
        {R"({"t": 0, "action": "tap", "button": "click", "if": [{"scene": "A"}, 3]})", "each condition of \"if\" must be an object"},
        {R"({"t": 0, "action": "motion", "name": "jerk"})", "needs \"direction\" [x, y, z]"},
        {R"({"t": 0, "action": "motion", "name": "jerk", "direction": [0, 0, 0]})", "must not be [0, 0, 0]"},
        {R"({"t": 0, "action": "motion", "name": "wave"})", "(cast, strike, lift, jerk)"},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": []})", "or a list of them"},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": [{"every": 1, "events": [{"t": 0, "action": "recenter"}]}, 2]})",
         "or a list of them"},
    };
    for (const auto& c : cases) {
        World world;
        auto script = ParseWithOneBadEntry(world, c.entry, "", c.problem);
        ASSERT_TRUE(script) << c.entry;
        // The script itself is still returned, but it holds neither an event nor a wait. The waits
        // among these entries are dropped whole because of their bad repeat.
        EXPECT_TRUE(script->Events().empty() && script->Waits().empty()) << c.entry;
    }
}

// Covers waits that lack a part as well as those with too much: naming both a scene and an object
// is refused just like naming nothing. Times are checked at their limits too, so an event at 1 s
// in a repeat of every 1 s is refused.
TEST(InputScriptWaitReading, BadWaitsAreReportedWithTheirLineAndSkipped) {
    const struct {
        const char* wait;
        const char* problem;
    } cases[] = {
        {R"({"action": "wait", "scene": "Lobby"})", "a wait needs a \"timeout\" in seconds"},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 0})", "\"timeout\" must be more than 0 seconds"},
        {R"({"action": "wait", "timeout": 5})", "a wait needs one of \"scene\", \"shown\" or \"fact\""},
        {R"({"action": "wait", "scene": "Lobby", "shown": "Button", "timeout": 5})", "a wait needs one of"},
        {R"({"action": "wait", "scene": "", "timeout": 5})", "\"scene\" must not be empty"},
        {R"({"action": "wait", "fact": "playerState", "timeout": 5})", "needs \"is\""},
        {R"({"action": "wait", "fact": "playerState", "is": [], "timeout": 5})", "needs \"is\""},
        {R"({"action": "wait", "scene": "Lobby", "unless": {"fact": "x"}, "timeout": 5})", "\"unless\" on a fact needs \"is\""},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": {"every": 0, "events": []}})", "\"every\" must be more than 0"},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": {"every": 1, "events": []}})", "needs a list of \"events\""},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": {"every": 1, "events": [{"t": 1, "action": "recenter"}]}})",
         "less than its \"every\""},
        {R"({"action": "wait", "scene": "Lobby", "timeout": 5, "repeat": {"every": 1, "events": [{"action": "wait", "scene": "A", "timeout": 1}]}})",
         "a repeat's events cannot wait"},
    };
    for (const auto& c : cases) {
        World world;
        // The text after the entry begins with a comma, so the list stays valid JSON and only the
        // wait itself is at fault. The good press behind it shows whether reading went on.
        auto script = ParseWithOneBadEntry(world, c.wait, ",\n    {\"t\": 0, \"action\": \"press\", \"button\": \"app\"}", c.problem);
        ASSERT_TRUE(script) << c.wait;
        EXPECT_TRUE(script->Waits().empty()) << c.wait;
        // Without the bad wait the next event is in the first stretch and plays at once.
        VrService::Of(world).PlayScript(script);
        world.Step();
        // One step is enough because the press has time 0. A bad wait that had been kept would
        // have held it back.
        EXPECT_TRUE(VrService::Of(world).Controller().AppButtonDown()) << c.wait;
    }
}

// These words are built into the failure messages, as in the wait for scene "Lobby" that timed
// out, so a change here changes those messages too. The list of values matters only for facts: one
// value stands alone, several are introduced by "one of".
TEST(InputScriptWaitReading, ConditionsDescribeThemselvesInTheReportsWords) {
    const ScriptCondition scene{ScriptCondition::Kind::Scene, "Lobby", {}};
    const ScriptCondition shown{ScriptCondition::Kind::Shown, "Agreement/AcceptButton", {}};
    const ScriptCondition one{ScriptCondition::Kind::Fact, "playerState", {"Idle"}};
    const ScriptCondition several{ScriptCondition::Kind::Fact, "playerState", {"Idle", "WaitHit"}};
    EXPECT_EQ(scene.Describe(), "scene \"Lobby\"");
    EXPECT_EQ(shown.Describe(), "\"Agreement/AcceptButton\" shown");
    EXPECT_EQ(one.Describe(), "playerState \"Idle\"");
    EXPECT_EQ(several.Describe(), "playerState one of \"Idle\", \"WaitHit\"");
}

} // namespace
