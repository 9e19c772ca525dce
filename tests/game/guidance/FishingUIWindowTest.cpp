/*
 * Drives a FishingUIWindow through the states Inactive, Showing, Idle and Hiding in a simulated
 * world whose clock moves when a test steps it. The fixture builds a switched-off panel with the
 * window on it. A test hangs tweeners below the panel, puts them in the window's show, idle and
 * hide lists, then calls Ready, which activates the panel and initialises the window. After that
 * Show and Hide start the animations, and counting callbacks tell when, and how often, each one
 * ended.
 */
#include "game/guidance/windows/FishingUIWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using State = FishingUIWindow::State;

namespace {

// The raw pointers are borrowed: the world creates the objects, and a test may destroy them
// through it.
class FishingUIWindowTest : public GameDataTest::WorldTest {
protected:
    // The panel is switched off before the window is added, so a test can fill in the window's
    // fields and lists while nothing runs. Ready switches it on.
    FishingUIWindowTest() {
        panel = world.CreateObject("Panel");
        panel->SetActive(false);
        window = panel->AddComponent<FishingUIWindow>();
    }

    /// A tweener of that length under the panel, moving a float from 0 to 1.
    FloatTweener* Tween(const char* name, float seconds, Tweener::TweenType type = Tweener::TweenType::OneShot) {
        // Each tweener sits on a child object of its own, so a test can destroy one through
        // Owner() and leave the panel and the other tweeners alone.
        Engine::SceneObject* holder = world.CreateObject(name, panel);
        auto* tweener = holder->AddComponent<FloatTweener>();
        tweener->durationSecs = seconds;
        tweener->tweenType = type;
        // Only the end value is set. The start value of 0 is the tweener's default, and one test
        // checks it on a show that has just begun.
        tweener->to = 1.0f;
        return tweener;
    }
    /// The panel as the scene holds it: created, then initialised by its manager.
    void Ready(bool inactiveAtBeginning = true) {
        // Must be set before Initialize, which uses it to choose between Inactive with the panel
        // off and Idle with the panel on.
        window->inactiveAtBeginning = inactiveAtBeginning;
        panel->SetActive(true);
        window->Initialize();
    }
    // The callback holds the counter by reference and the window keeps callbacks after running
    // them, so the counter must live as long as the world is still being stepped.
    FishingUIWindow::Callback Count(int& counter) {
        return [&counter] { ++counter; };
    }

    Engine::SceneObject* panel = nullptr;
    FishingUIWindow* window = nullptr;
};

TEST_F(FishingUIWindowTest, ShowsHoldsAndHidesThroughItsAnimations) {
    FloatTweener* grow = Tween("Grow", 0.5f);
    FloatTweener* fade = Tween("Fade", 0.25f);
    FloatTweener* bob = Tween("Bob", 1.0f, Tweener::TweenType::Looping);
    FloatTweener* shrink = Tween("Shrink", 0.5f);
    // The shorter tweener is listed first, so a window that waited for the first entry instead of
    // the longest one would end the show at 0.25 s and fail below.
    window->showTweeners = {fade, grow};
    window->idleTweeners = {bob};
    window->hideTweeners = {shrink};
    Ready();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(window->state, State::Inactive);

    int shown = 0, hidden = 0;
    window->Show(Count(shown));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(window->state, State::Showing);
    EXPECT_TRUE(grow->IsPlaying());
    EXPECT_TRUE(fade->IsPlaying());
    // 0.3 s is past the 0.25 s of fade but short of the 0.5 s of grow. The second run of 0.3 s
    // reaches 0.6 s, past both.
    world.RunSeconds(0.3);
    EXPECT_EQ(shown, 0) << "the shorter tweener does not end the show";
    EXPECT_FALSE(bob->IsPlaying());
    world.RunSeconds(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->state, State::Idle);
    EXPECT_TRUE(bob->IsPlaying());

    window->Hide(Count(hidden));
    EXPECT_EQ(window->state, State::Hiding);
    EXPECT_FALSE(bob->IsPlaying()) << "the idle animation stops for the hide";
    world.RunSeconds(0.6);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(window->state, State::Inactive);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(window->onShowFinish) << "callbacks are kept after they run";
    EXPECT_TRUE(window->onHideFinish);
    // The callbacks are still stored, so another second is run to prove that they are not called a
    // second time.
    world.RunSeconds(1.0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

// Without animations the callbacks run at once: the show's before the window
// enters Idle, the hide's before it is deactivated.
TEST_F(FishingUIWindowTest, WithoutTweenersCallbacksRunFirst) {
    Ready();
    // Both variables start with the value the test does not expect, so a callback that never ran
    // would fail the checks.
    State seen = State::Idle;
    bool activeInHide = false;
    window->Show([&] { seen = window->state; });
    EXPECT_EQ(seen, State::Inactive);
    EXPECT_EQ(window->state, State::Idle);
    window->Hide([&] { activeInHide = panel->ActiveSelf(); });
    EXPECT_TRUE(activeInHide);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(window->state, State::Inactive);
}

TEST_F(FishingUIWindowTest, ShowWhileHidingDropsTheHideAndStartsOver) {
    FloatTweener* grow = Tween("Grow", 0.5f);
    FloatTweener* shrink = Tween("Shrink", 0.5f);
    window->showTweeners = {grow};
    window->hideTweeners = {shrink};
    // Starting in Idle lets Hide be accepted without playing a show first.
    Ready(false);
    EXPECT_EQ(window->state, State::Idle);
    int shown = 0, hidden = 0;
    window->Hide(Count(hidden));
    world.RunSeconds(0.25);
    ASSERT_EQ(window->state, State::Hiding);
    // Taken before Show, so the comparison below catches a hide tweener that is rewound to its
    // start as well as one that is pushed to its end.
    const float halfway = shrink->Current();
    EXPECT_GT(halfway, 0.0f);

    window->Show(Count(shown));
    EXPECT_EQ(window->state, State::Showing);
    EXPECT_FALSE(shrink->IsPlaying());
    EXPECT_FLOAT_EQ(shrink->Current(), halfway) << "the hide stops where it is";
    EXPECT_FLOAT_EQ(grow->Current(), 0.0f) << "the show starts from its start value";
    // One second outlasts both the 0.5 s show and the 0.25 s that was left of the hide, so a hide
    // that was still running would call its callback or switch the panel off by now.
    world.RunSeconds(1.0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(FishingUIWindowTest, HideWhileShowingDropsTheShow) {
    window->showTweeners = {Tween("Grow", 0.5f)};
    window->hideTweeners = {Tween("Shrink", 0.5f)};
    Ready();
    int shown = 0, hidden = 0;
    window->Show(Count(shown));
    world.RunSeconds(0.2);
    window->Hide(Count(hidden));
    // Covers the 0.3 s left of the dropped show and the full 0.5 s of the hide, so either end
    // would be counted.
    world.RunSeconds(1.0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(window->state, State::Inactive);
}

// A call the state refuses does nothing, and its callback never runs.
TEST_F(FishingUIWindowTest, RefusedCallsAreDroppedWithTheirCallbacks) {
    window->showTweeners = {Tween("Grow", 0.5f)};
    Ready();
    // One counter serves all three refused calls: Hide while Inactive, Show while Showing and Show
    // while Idle. It must still be 0 at the end.
    int refused = 0, shown = 0;
    window->Hide(Count(refused));
    EXPECT_EQ(window->state, State::Inactive);
    window->Show(Count(shown));
    window->Show(Count(refused));
    world.RunSeconds(1.0);
    EXPECT_EQ(shown, 1) << "the first show's callback is kept";
    window->Show(Count(refused));
    world.RunSeconds(1.0);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->state, State::Idle);
}

// Of two equally long show tweeners only the first ends the show: with it
// stopped, the second finishing leaves the window showing.
TEST_F(FishingUIWindowTest, TheFirstOfTheLongestEndsTheShow) {
    FloatTweener* first = Tween("First", 0.5f);
    FloatTweener* second = Tween("Second", 0.5f);
    window->showTweeners = {first, second};
    Ready();
    int shown = 0;
    window->Show(Count(shown));
    world.Step();
    // Stopped with false, the tweener does not report an end to the window, which is why the count
    // stays at 0.
    first->Stop(false);
    world.RunSeconds(1.0);
    // Shows that the second tweener really ran out, so the window is not merely still waiting for
    // it.
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(window->state, State::Showing);
}

TEST_F(FishingUIWindowTest, InitializeStandsTheWindowOrPutsItAway) {
    FloatTweener* bob = Tween("Bob", 1.0f, Tweener::TweenType::Looping);
    window->idleTweeners = {bob};
    Ready(false);
    EXPECT_EQ(window->state, State::Idle);
    EXPECT_TRUE(bob->IsPlaying());
    EXPECT_TRUE(panel->ActiveSelf());

    // Initialize may be called again on a standing window: it then stops the idle animation and
    // switches the panel off.
    window->inactiveAtBeginning = true;
    window->Initialize();
    EXPECT_EQ(window->state, State::Inactive);
    EXPECT_FALSE(bob->IsPlaying());
    EXPECT_FALSE(panel->ActiveSelf());
}

// Tweeners whose objects are gone animate nothing, so they end nothing either:
// the window behaves as one without tweeners instead of waiting for good.
TEST_F(FishingUIWindowTest, GoneTweenersDoNotStrandTheWindow) {
    FloatTweener* grow = Tween("Grow", 0.5f);
    FloatTweener* shrink = Tween("Shrink", 0.5f);
    window->showTweeners = {grow};
    window->hideTweeners = {shrink};
    Ready();
    // Only the tweeners' objects go. The window's lists keep their entries, so Show and Hide have
    // to pass over tweeners that no longer exist.
    world.Destroy(&grow->Owner());
    world.Destroy(&shrink->Owner());
    world.Step();
    int shown = 0, hidden = 0;
    window->Show(Count(shown));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->state, State::Idle);
    window->Hide(Count(hidden));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(window->state, State::Inactive);
    EXPECT_EQ(Errors(), 0);
}

// A window whose show tweeners all last 0 s still finishes its show.
TEST_F(FishingUIWindowTest, ZeroLengthAnimationsStillEnd) {
    window->showTweeners = {Tween("Snap", 0.0f), Tween("Pop", 0.0f)};
    Ready();
    int shown = 0;
    window->Show(Count(shown));
    // The show need not end inside the call to Show; a few frames are allowed for it.
    world.RunFrames(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->state, State::Idle);
}

TEST_F(FishingUIWindowTest, ADestroyedWindowIgnoresItsTweenersEnd) {
    window->showTweeners = {Tween("Grow", 0.5f)};
    Ready();
    int shown = 0;
    window->Show(Count(shown));
    // Destroys the component alone. The panel and its tweener stay, so the tweener's time runs out
    // at 0.5 s with no window left to take the report.
    world.Destroy(window);
    world.RunSeconds(1.0);
    EXPECT_EQ(shown, 0);
}

} // namespace
