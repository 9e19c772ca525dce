/*
 * Checks how a group's show and hide come to an end and what the manager and the controls see
 * meanwhile. A show can end through animator behaviours, through a tweener or, with neither, after
 * one frame; the tests build groups for each path and run simulated time up to and past the
 * expected end. Callbacks count the endings, so both a missing and a doubled one are noticed.
 * Further tests cover a group made before its manager, and 3D groups, whose controls follow the
 * group's input state through their colliders.
 */
#include <gtest/gtest.h>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Console.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using namespace UITestSupport;

namespace {

/// Hidden -> (ShowTrigger) Show, 0.25 s -> Shown -> (HideTrigger) Hide, 0.25 s -> Hidden,
/// with the generic behaviours on the Show and Hide states when asked for.
std::shared_ptr<Engine::AnimatorController> ShowHideController(bool withBehaviours) {
    using Engine::AnimatorConditionMode;
    // Both triggers are declared before the transitions that name them. The Hidden and Shown
    // states have no clip and simply wait for their trigger.
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddTrigger("ShowTrigger");
    c->AddTrigger("HideTrigger");
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Hidden").AddTransition("Show").When(AnimatorConditionMode::If, "ShowTrigger");
    // The reference is used again at the end to add a behaviour, after more states have been added
    // to the layer, so it relies on AddState leaving earlier states where they are.
    auto& show = layer.AddState("Show", Engine::AnimationClip("Show", 0.25f, false));
    // The state is left when its clip has played through once: 0.25 s, or 16 steps of 1/64 s.
    show.AddTransition("Shown").ExitTime(1.0f);
    layer.AddState("Shown").AddTransition("Hide").When(AnimatorConditionMode::If, "HideTrigger");
    auto& hide = layer.AddState("Hide", Engine::AnimationClip("Hide", 0.25f, false));
    hide.AddTransition("Hidden").ExitTime(1.0f);
    // Without the behaviours the states still run, but nothing tells the group that an animation
    // has ended.
    if (withBehaviours) {
        show.AddBehaviour<UIGroupGenericShowBehaviour>();
        hide.AddBehaviour<UIGroupGenericHideBehaviour>();
    }
    return c;
}

class UIGroupTest : public ::testing::Test, public UIFixture {
protected:
    TestGroup* AnimatedGroup(const char* name, bool withBehaviours, float tweenSeconds = 0.0f) {
        Engine::SceneObject* o = world.CreateObject(name);
        // The object is inactive until the animator and the container are on it, so the group
        // finds them when it wakes up. Just a "Show" tweener is added, never a "Hide" one.
        o->SetActive(false);
        o->AddComponent<Engine::Animator>(ShowHideController(withBehaviours));
        if (tweenSeconds > 0.0f) {
            auto* container = o->AddComponent<UITweenerContainer>();
            container->tweeners.push_back({"Show", Tween(o, "ShowTween", tweenSeconds)});
        }
        auto* g = o->AddComponent<TestGroup>();
        o->SetActive(true);
        return g;
    }
};

TEST_F(UIGroupTest, EachPathEndsTheShowAndTheHideExactlyOnce) {
    // One way for a show to end. tweenSecs is set even where the animator should win, so that the
    // wrong path would end at a visibly different time.
    struct Case {
        const char* name;
        bool animator;
        bool triggerIdZero;
        float tweenSecs;
        float endsAfter;  // seconds until the show has ended
    };
    // Where the animator wins, the 0.25 s clip decides and not the 1 s tween. With trigger id 0
    // the animator is passed over although it is there, and the 0.5 s tween decides.
    const Case cases[] = {
        {"one frame", false, false, 0.0f, UIFixture::STEP},
        {"tweener", false, false, 0.5f, 0.5f},
        {"animator wins over tweener", true, false, 1.0f, 0.25f},
        {"trigger id 0 takes the tweener", true, true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and manager, so no group or transition carries over; the
        // world of the surrounding fixture is not used.
        UIFixture f;
        TestGroup* g = nullptr;
        if (c.animator) {
            Engine::SceneObject* o = f.world.CreateObject("G");
            o->SetActive(false);
            o->AddComponent<Engine::Animator>(ShowHideController(true));
            auto* container = o->AddComponent<UITweenerContainer>();
            container->tweeners.push_back({"Show", f.Tween(o, "ShowTween", c.tweenSecs)});
            container->tweeners.push_back({"Hide", f.Tween(o, "HideTween", c.tweenSecs)});
            g = o->AddComponent<TestGroup>();
            if (c.triggerIdZero) g->showTrigger = g->hideTrigger = "";
            o->SetActive(true);
        } else {
            // No hide length is given, so in these cases the hide takes the one-frame path even
            // when the show is tweened.
            g = f.Group("G", c.tweenSecs, 0.0f);
        }
        f.world.Step();
        int shown = 0;
        f.manager->ShowGroup(g, false, f.Count(shown));
        // The end is bracketed: 1.5 steps before it nothing may have been reported, and 3 steps
        // later it must have been. For 0.25 s the checks fall at about 0.227 s and 0.273 s. In the
        // one-frame case the first run is negative (-1/128 s), so the check needs RunSeconds to
        // run no frame for it.
        f.world.RunSeconds(c.endsAfter - UIFixture::STEP * 1.5f);
        EXPECT_EQ(shown, 0);
        EXPECT_FALSE(g->Interactable());
        f.world.RunSeconds(UIFixture::STEP * 3.0f);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(g->Interactable());
        // The extra time outlasts the longest tween of 1 s, so a second path still running in the
        // background would show up as a second count.
        f.world.RunSeconds(1.5f);
        EXPECT_EQ(shown, 1);

        int hidden = 0;
        f.manager->HideGroup(g, f.Count(hidden));
        f.world.RunSeconds(1.5f);
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(g->Owner().ActiveSelf());
        EXPECT_FALSE(f.manager->IsTransitioning());
    }
}

TEST_F(UIGroupTest, ContainerWithoutAShowTweenerFallsBackToOneFrame) {
    Engine::SceneObject* o = world.CreateObject("G");
    o->SetActive(false);
    auto* container = o->AddComponent<UITweenerContainer>();
    // The container exists but has no tweener named "Show", so the show must end after one frame
    // and not after the 1 s of "Pulse".
    container->tweeners.push_back({"Pulse", Tween(o, "PulseTween", 1.0f)});
    auto* g = o->AddComponent<TestGroup>();
    o->SetActive(true);
    // The container was never assigned; the group found it on its own object.
    EXPECT_EQ(g->tweener.Get(), container);
    world.Step();
    int shown = 0;
    manager->ShowGroup(g, false, Count(shown));
    world.Step();
    EXPECT_EQ(shown, 1);
}

TEST_F(UIGroupTest, AnimatorWithoutTheGenericBehavioursNeverEndsTheShow) {
    TestGroup* g = AnimatedGroup("G", false);
    world.Step();
    int shown = 0;
    manager->ShowGroup(g, false, Count(shown));
    // Two seconds is eight times the length of the clip. The manager keeps waiting, and its input
    // stays off, because the end of a show has to be reported by a behaviour.
    world.RunSeconds(2.0f);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(manager->IsTransitioning());
    EXPECT_FALSE(manager->Interactable());
}

TEST_F(UIGroupTest, BehavioursAreRegisteredOnEveryActivation) {
    TestGroup* g = AnimatedGroup("G", true);
    auto* animator = g->animator.Get();
    ASSERT_NE(animator, nullptr);
    for (auto* b : animator->GetBehaviours<UIGroupStateMachineBehaviour<UIGroup>>()) EXPECT_EQ(b->Group(), g);
    // The new controller brings new behaviour objects that know no group yet; the next activation
    // binds them.
    animator->SetController(ShowHideController(true));
    for (auto* b : animator->GetBehaviours<UIGroupStateMachineBehaviour<UIGroup>>()) EXPECT_EQ(b->Group(), nullptr);
    g->Owner().SetActive(false);
    g->Owner().SetActive(true);
    auto behaviours = animator->GetBehaviours<UIGroupStateMachineBehaviour<UIGroup>>();
    // One behaviour sits on the Show state and one on the Hide state. Asking for the shared base
    // type finds both.
    ASSERT_EQ(behaviours.size(), 2u);
    for (auto* b : behaviours) EXPECT_EQ(b->Group(), g);
}

TEST_F(UIGroupTest, HideResetsOnlyAfterTheAnimationAndAGroupShownBeforeItsFirstFrameStays) {
    TestGroup* g = Group("G", 0.0f, 0.5f);
    // No step has run since the group was created. Its first frame must not switch it off again
    // once a show has been asked for.
    manager->ShowGroup(g);  // before the group's first frame
    world.Step();
    EXPECT_TRUE(g->Owner().ActiveSelf());
    EXPECT_TRUE(g->Interactable());
    // One reset has been counted by now; the hide below must add exactly one more.
    EXPECT_EQ(g->resets, 1);

    manager->HideGroup(g);
    EXPECT_FALSE(g->Interactable());  // at once
    // Halfway through the 0.5 s hide the group is still visible and not yet reset. The later run
    // brings the total to 0.55 s, past the end.
    world.RunSeconds(0.25f);
    EXPECT_EQ(g->resets, 1);
    EXPECT_TRUE(g->Owner().ActiveSelf());
    world.RunSeconds(0.3f);
    EXPECT_EQ(g->resets, 2);
    EXPECT_FALSE(g->Owner().ActiveSelf());
}

TEST_F(UIGroupTest, PlayUIAnimationReportsWhetherAnythingPlayed) {
    TestGroup* plain = Group("Plain");
    // This group has neither an animator nor a container, so both ways of playing report false.
    EXPECT_FALSE(plain->SetAnimatorTrigger(plain->HashParamShowTrigger()));
    EXPECT_FALSE(plain->PlayUIAnimation(plain->HashParamShowTrigger(), "Show", {}));
    plain->PlaySE("PlayOnShow");  // no container: nothing, silently

    TestGroup* animated = AnimatedGroup("Animated", true, 0.5f);
    EXPECT_FALSE(animated->SetAnimatorTrigger(0));
    EXPECT_TRUE(animated->SetAnimatorTrigger(animated->HashParamShowTrigger()));
    // No step has run since the trigger was set, so no transition has used it up yet.
    EXPECT_TRUE(animated->animator->IsTriggerSet("ShowTrigger"));
    // Id 0 leaves the animator out, and the "Show" tweener answers instead. For "Missing" there is
    // no tweener either, so the result is false.
    EXPECT_TRUE(animated->PlayUIAnimation(0, "Show", {}));
    EXPECT_FALSE(animated->PlayUIAnimation(0, "Missing", {}));
}

} // namespace

TEST(UIGroupWithoutManagerTest, AGroupBuiltBeforeTheScenesManagerDoesNotMakeOne) {
    Engine::World world;
    UIManagerInput::Install(world, std::make_shared<FakeInput>());
    Engine::SceneObject* o = world.CreateObject("Early");
    auto* g = o->AddComponent<TestGroup>();
    // Creating the group must leave the world without a manager; otherwise the one added next
    // would be a second.
    EXPECT_TRUE(world.FindObjectsOfType<UIManager>().empty());
    UIManager* manager = world.CreateObject("UIManager")->AddComponent<UIManager>();
    world.Step();
    EXPECT_EQ(world.FindObjectsOfType<UIManager>().size(), 1u);
    // The group, built earlier and never shown, is switched off once the manager is there, and can
    // then be shown like any other.
    EXPECT_FALSE(o->ActiveSelf());
    manager->ShowGroup(g);
    world.Step();
    EXPECT_TRUE(manager->Interactable());
}

// --- UI3DGroup ----------------------------------------------------------------------

namespace {

// The fixture is a base class, so its world is ready before capture is initialised from
// world.console.
class UI3DGroupTest : public ::testing::Test, public UIFixture {
protected:
    // Bare controls without collider children; their set-up reports that, once per collider.
    Engine::ConsoleCapture capture{world.console};

    UI3DGroup* MakeGroup(std::initializer_list<Engine::Vector3> controlPositions, bool pointable = false) {
        Engine::SceneObject* o = world.CreateObject("Menu3D");
        o->SetActive(false);
        int i = 0;
        for (const Engine::Vector3& p : controlPositions) {
            Engine::SceneObject* c = world.CreateObject(("Control" + std::to_string(i++)).c_str(), o);
            c->GetTransform().SetPosition(p);
            auto* s = c->AddComponent<UI3DSelectable>();
            // The name above has already advanced i, so i == 1 means the first control, Control0.
            // The others stay unpointable even when pointable is true.
            s->allowPointing = pointable && i == 1;
        }
        auto* g = o->AddComponent<UI3DGroup>();
        o->SetActive(true);
        return g;
    }
};

TEST_F(UI3DGroupTest, PointerDistanceIsTheFarthestControlFromTheCamera) {
    // A group without controls answers -1 instead of a distance.
    EXPECT_FLOAT_EQ(MakeGroup({})->MaxPointerDistance(), -1.0f);
    Engine::Vector3 camera = CameraManager::Instance()->CameraPosition();
    // Both positions are offsets from the camera along one axis, so the distances are 2 and 3.5,
    // and the larger one counts.
    UI3DGroup* g = MakeGroup({camera + Engine::Vector3(0, 0, 2.0f), camera + Engine::Vector3(3.5f, 0, 0)});
    EXPECT_NEAR(g->MaxPointerDistance(), 3.5f, 1e-5f);
    EXPECT_FALSE(g->HasPointableSelectable());
    EXPECT_TRUE(MakeGroup({camera}, true)->HasPointableSelectable());
}

TEST_F(UI3DGroupTest, ControlsTakeInputOnlyWhileTheGroupIsInteractable) {
    UI3DGroup* g = MakeGroup({Engine::Vector3(0, 0, 1), Engine::Vector3(1, 0, 1)});
    ASSERT_EQ(g->selectables.size(), 2u);
    for (auto& s : g->selectables) EXPECT_FALSE(s->CollidersEnabled());
    world.Step();
    manager->ShowGroup(g);
    world.Step();
    for (auto& s : g->selectables) EXPECT_TRUE(s->CollidersEnabled());
    manager->HideGroup(g);
    for (auto& s : g->selectables) EXPECT_FALSE(s->CollidersEnabled());  // at once, before the hide ends
    // Two controls were made, and each reports its missing PointCollider once; turning the
    // colliders on and off adds no more.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "has no PointCollider"), 2);
}

TEST_F(UI3DGroupTest, CancelOnEmptyConfirmFollowsTheManagerUnlessOverridden) {
    UI3DGroup* g = MakeGroup({});
    EXPECT_FALSE(g->CancelOnSubmitWithoutSelection());
    manager->cancelOnSubmitWithoutSelection = true;
    EXPECT_TRUE(g->CancelOnSubmitWithoutSelection());
    // From here the group's own setting counts. The test leaves it at its default, so the answer
    // is false although the manager still says true.
    g->overrideCancelOnSubmitWithoutSelection = true;
    EXPECT_FALSE(g->CancelOnSubmitWithoutSelection());
}

} // namespace
