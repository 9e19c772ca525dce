/*
 * Checks that a registrar component hands its target to the state behaviours inside an animator
 * controller when its object is activated. The behaviours count state exits on that target, which
 * shows that the reference works during a real transition.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/statemachine/GenericStateMachineBehaviour.h"
#include "framework/core/statemachine/GenericStateMachineBehaviourTargetRegistrar.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;

namespace {

struct Screen : Engine::Component {
    int exits = 0;
};

class ExitNotice : public GenericStateMachineBehaviour<Screen> {
public:
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
        // Without a target the exit goes uncounted, so a count of 1 also proves that registration
        // took place.
        if (Screen* screen = target.Get()) ++screen->exits;
    }
};

std::shared_ptr<Engine::AnimatorController> ShowHide() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("HideTrigger");
    auto& layer = controller->AddLayer("Base Layer");
    // Both states carry a notice, so the registrar has two instances to serve.
    layer.AddState("Shown").AddBehaviour<ExitNotice>().AddTransition("Hidden").When(Engine::AnimatorConditionMode::If, "HideTrigger");
    layer.AddState("Hidden").AddBehaviour<ExitNotice>();
    return controller;
}

TEST(GenericStateMachineBehaviourTest, RegistrarHandsTheTargetToEveryBehaviourOnEachActivation) {
    Engine::World world;
    Engine::SceneObject* object = world.CreateObject("Menu");
    // Kept inactive while it is assembled, so that the target is already set when activation runs
    // the registrar.
    object->SetActive(false);
    auto* animator = object->AddComponent<Engine::Animator>(ShowHide());
    Screen* screen = object->AddComponent<Screen>();
    auto* registrar = object->AddComponent<GenericStateMachineBehaviourTargetRegistrar<Screen>>();
    registrar->target = screen;
    object->SetActive(true);

    auto behaviours = animator->GetBehaviours<ExitNotice>();
    ASSERT_EQ(behaviours.size(), 2u);
    for (ExitNotice* b : behaviours) EXPECT_EQ(b->Target(), screen);
    world.Step();
    animator->SetTrigger("HideTrigger");
    world.RunFrames(2);
    // One exit, because only "Shown" was left; "Hidden" has the same behaviour but stays current.
    EXPECT_EQ(screen->exits, 1);

    // New behaviour instances come with a new controller; the next activation registers them too.
    animator->SetController(ShowHide());
    for (ExitNotice* b : animator->GetBehaviours<ExitNotice>()) EXPECT_EQ(b->Target(), nullptr);
    object->SetActive(false);
    object->SetActive(true);
    for (ExitNotice* b : animator->GetBehaviours<ExitNotice>()) EXPECT_EQ(b->Target(), screen);
}

TEST(GenericStateMachineBehaviourTest, RegistrarWithoutAnimatorSaysSo) {
    Engine::World world;
    ConsoleCapture capture(world.console);
    // The object is active, so the registrar looks for its animator inside this call and no frame
    // is needed.
    world.CreateObject("Bare")->AddComponent<GenericStateMachineBehaviourTargetRegistrar<Screen>>();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[GenericStateMachineBehaviourTargetRegistrar] No Animator found on Bare"), 1);
}

} // namespace
