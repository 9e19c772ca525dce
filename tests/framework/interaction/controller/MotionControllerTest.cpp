/*
 * Drives motion-controller input with scripted raw edges and checks the states, hands and offsets
 * that come out. The button and touchpad tests need no world: their Step stores the raw flags that
 * the overridden readers return, then calls Tick with a chosen time step. The world tests add
 * components to objects in a fresh World, where world.Step reaches UpdateInput and so ticks the
 * mapped inputs. Those tests set raw flags directly instead, so that a frame ticks each button
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

namespace {

/// A button whose raw edges the test sets for the next step.
class ScriptedButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool down = false, held = false, up = false;
    bool InputDown() override { return down; }
    bool Input() override { return held; }
    bool InputUp() override { return up; }
    // The flags are stored before Tick because Tick reads them through the overrides above. They
    // stay set until the next call, so each call passes all three. A dt left out counts as 0.1 s.
    void Step(bool d, bool h, bool u, float dt = 0.1f) {
        down = d;
        held = h;
        up = u;
        Tick(dt);
    }
};

class ScriptedTouchpad : public MotionControllerTouchpad {
public:
    ScriptedTouchpad() : MotionControllerTouchpad(MotionControllerInputCode::Touchpad1) {}
    bool down = false, held = false, up = false;
    Vector2 position{0.0f};
    bool InputDown() override { return down; }
    bool Input() override { return held; }
    bool InputUp() override { return up; }
    Vector2 GetTouchPosition() override { return position; }
    void Step(bool d, bool h, bool u, Vector2 p, float dt) {
        down = d;
        held = h;
        up = u;
        position = p;
        Tick(dt);
    }
};

// A controller whose readiness the test switches and whose input updates it counts, so a skipped
// frame can be told from one where the input merely stayed the same.
class ScriptedController : public MotionController {
public:
    bool ready = true;
    int updates = 0;
    std::vector<std::shared_ptr<ScriptedButton>> made;
    bool IsControllerReady() override { return ready; }
    void UpdateInput() override {
        ++updates;
        TickInputs();
    }
    void OnAwake() override {
        // Both buttons use the same code on purpose, to show which one the mapping keeps. The
        // vector also holds the one that is not mapped, so tests can still compare against it.
        made.push_back(std::make_shared<ScriptedButton>(MotionControllerInputCode::Touchpad1));
        made.push_back(std::make_shared<ScriptedButton>(MotionControllerInputCode::Touchpad1));
        for (auto& b : made) MapButton(b);
    }
};

using S = MotionControllerButton::State;

TEST(MotionControllerButtonTest, PressReleaseAndHoldTimesStepAsExpected) {
    ScriptedButton b(MotionControllerInputCode::Touchpad1);
    b.Step(true, true, false);
    EXPECT_EQ(b.GetState(), S::Pressed);
    b.Step(false, false, true);
    EXPECT_EQ(b.GetState(), S::Released);
    b.Step(false, false, false);
    EXPECT_EQ(b.GetState(), S::None);

    // Held for 0.3 s: true from the first Holding frame that reaches it until release.
    b.Step(true, true, false);
    // The time of the press frame does not count: 0.1 s + 0.2 s would already reach 0.3 s, yet
    // HeldFor must still be false. Only the next 0.1 s of holding completes it.
    b.Step(false, true, false, 0.2f);
    EXPECT_TRUE(b.Holding());
    EXPECT_FALSE(b.HeldFor(0.3f));
    b.Step(false, true, false, 0.1f);
    EXPECT_TRUE(b.HeldFor(0.3f));
    b.Step(false, false, true);
    EXPECT_TRUE(b.Released());
    // Release ends the answer at once, although 0.3 s had been collected.
    EXPECT_FALSE(b.HeldFor(0.3f));

    // Held without a press edge never counts.
    ScriptedButton late;
    late.Step(false, true, false);
    EXPECT_EQ(late.GetState(), S::None);
    late.Step(false, false, true);
    EXPECT_EQ(late.GetState(), S::None);
}

TEST(MotionControllerTouchpadTest, FastMoveSwipesOnceThenLimboThenSwipeReleased) {
    ScriptedTouchpad t;
    t.Step(true, true, false, {0.1f, 0.5f}, 0.05f);
    EXPECT_TRUE(t.Pressed());
    // The press frame has no earlier position to compare with, so its delta is zero and not the
    // distance from the origin.
    EXPECT_EQ(t.TouchDeltaPosition(), Vector2(0.0f));
    t.Step(false, true, false, {0.2f, 0.5f}, 0.05f);
    EXPECT_TRUE(t.Holding());
    EXPECT_NEAR(t.TouchDeltaPosition().x, 0.1f, 1e-5f);
    // The total runs from the press position, 0.85 - 0.1 = 0.75, while the frame delta would be
    // only 0.65. The direction is unit length, so the same move gives x = 1.
    t.Step(false, true, false, {0.85f, 0.5f}, 0.05f);
    EXPECT_TRUE(t.Swiped());
    EXPECT_NEAR(t.SwipeDirection().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.TouchTotalDeltaPosition().x, 0.75f, 1e-5f);
    // The finger moves on, but a touch swipes once: after the swipe frame it stays in limbo until
    // release.
    t.Step(false, true, false, {0.9f, 0.5f}, 0.05f);
    EXPECT_TRUE(t.SwipeLimbo());
    t.Step(false, false, true, {0.9f, 0.5f}, 0.05f);
    EXPECT_TRUE(t.Released());
    // Released() is also true for SwipeReleased, so the state itself must be compared to tell a
    // swipe's end from a plain release.
    EXPECT_EQ(t.GetState(), MotionControllerTouchpad::State::SwipeReleased);
    t.Step(false, false, false, {0.9f, 0.5f}, 0.05f);
    EXPECT_FALSE(t.AnyInput());
}

// The move of 0.85 is longer than the 0.75 that swipes in the test above, so elapsed time alone
// keeps this touch in Holding. Its release is then a plain Released.
TEST(MotionControllerTouchpadTest, MoveAfterSwipeTimeNeverSwipes) {
    ScriptedTouchpad t;
    t.Step(true, true, false, {0.1f, 0.5f}, 0.1f);
    t.Step(false, true, false, {0.1f, 0.5f}, 0.15f);
    t.Step(false, true, false, {0.95f, 0.5f}, 0.1f); // 0.25 s since the press
    EXPECT_TRUE(t.Holding());
    t.Step(false, false, true, {0.95f, 0.5f}, 0.1f);
    EXPECT_EQ(t.GetState(), MotionControllerTouchpad::State::Released);
}

class MotionControllerWorldTest : public ::testing::Test {
protected:
    // The world member is declared below but is built before this body runs, so the template is
    // registered before a test adds its first controller.
    MotionControllerWorldTest() { MotionControllerPointer::RegisterTemplate(world); }
    World world;
};

TEST_F(MotionControllerWorldTest, FirstInputOfACodeWinsAndUnmappedIsNone) {
    auto* c = world.CreateObject("C")->AddComponent<ScriptedController>();
    // OnAwake has already run inside AddComponent; no world step is needed before the mapping can
    // be queried.
    ASSERT_EQ(c->made.size(), 2u);
    EXPECT_EQ(c->Button(MotionControllerInputCode::Touchpad1), c->made[0]);
    EXPECT_EQ(c->Buttons().size(), 1u);
    EXPECT_EQ(c->Button(MotionControllerInputCode::ApplicationMenu), nullptr);
    // Button and touchpad lookups are separate: the code is mapped, but to a button, so asking for
    // a touchpad gives null.
    EXPECT_EQ(c->Touchpad(MotionControllerInputCode::Touchpad1), nullptr);
}

TEST_F(MotionControllerWorldTest, NotReadyControllerChangesNothingAndAnswersEmpty) {
    auto* c = world.CreateObject("C")->AddComponent<ScriptedController>();
    c->made[0]->down = c->made[0]->held = true;
    world.Step();
    EXPECT_TRUE(c->AnyButtonPressed());
    const int updates = c->updates;
    c->ready = false;
    // With down cleared and held still set, another tick would move the button out of Pressed.
    // Staying Pressed therefore proves that no tick happened.
    c->made[0]->down = false;
    world.Step();
    EXPECT_EQ(c->updates, updates);
    EXPECT_TRUE(c->made[0]->Pressed()); // kept from the last ready frame
    EXPECT_TRUE(c->AnyButtonPressed());
    Engine::RaycastHit hit;
    EXPECT_FALSE(c->RaycastForward(~0, hit, 10.0f));
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_TRUE(c->OverlapHand(~0).empty());
    EXPECT_EQ(c->ClosestHandOverlap(~0), nullptr);
}

TEST_F(MotionControllerWorldTest, ContainerSetsHandsAndAppliesOffsetsUnlessTold) {
    for (bool dont : {false, true}) {
        Engine::SceneObject* rig = world.CreateObject("Rig");
        // The rig stays inactive while its controllers and fields are filled in, so the container
        // finds them set when SetActive(true) wakes it.
        rig->SetActive(false);
        auto* l = world.CreateObject("L", rig)->AddComponent<ScriptedController>();
        auto* r = world.CreateObject("R", rig)->AddComponent<ScriptedController>();
        auto* container = rig->AddComponent<MotionControllerContainer>();
        container->left = l;
        container->right = r;
        container->dontApplyOffsets = dont;
        // Starts with the wrong hand, so the Left expected later can only come from the container.
        l->handType = HandType::Right;
        rig->GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
        rig->SetActive(true);
        EXPECT_EQ(l->GetHandType(), HandType::Left);
        EXPECT_EQ(r->GetHandType(), HandType::Right);

        container->ApplyHorizontalOffset({1.0f, 2.0f, 3.0f});
        container->ApplyEyeLevelOffset(1.6f);
        // Offsets replace coordinates and do not add to them: the horizontal one sets x and z and
        // ignores its y of 2, the eye level sets y. From (5, 5, 5) that gives (1, 1.6, 3); with
        // dontApplyOffsets the rig stays put.
        const Vector3 expected = dont ? Vector3{5.0f, 5.0f, 5.0f} : Vector3{1.0f, 1.6f, 3.0f};
        EXPECT_EQ(rig->GetTransform().LocalPosition(), expected) << "dontApplyOffsets=" << dont;

        EXPECT_TRUE(container->IsAvailable());
        // One controller that is not ready is enough to make the container unavailable.
        r->ready = false;
        EXPECT_FALSE(container->IsAvailable());
    }
}

TEST_F(MotionControllerWorldTest, SetHandAndRestoreDefaultHandReportWhatTheCallerMustPutAway) {
    Engine::SceneObject* object = world.CreateObject("C");
    auto* c = object->AddComponent<ScriptedController>();
    auto* custom = world.CreateObject("Custom")->AddComponent<MotionControllerHand>();
    auto* other = world.CreateObject("Other")->AddComponent<MotionControllerHand>();
    // Starts non-null, so the null expected after the first SetHand shows that the call writes its
    // out parameter even when there is nothing to report.
    MotionControllerHand* previous = custom;

    // No default hand: attaching reports none, attaching again changes nothing.
    c->SetHand(custom, previous);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(c->Hand(), custom);
    EXPECT_EQ(custom->GetTransform().Parent(), &object->GetTransform());
    c->SetHand(custom, previous);
    EXPECT_EQ(previous, nullptr);

    // Replacing a custom hand hands it back, still visible.
    c->SetHand(other, previous);
    EXPECT_EQ(previous, custom);
    EXPECT_TRUE(custom->IsShowing());
    EXPECT_EQ(c->Hand(), other);

    // Without a default hand restoring hides the current one and leaves none.
    c->RestoreDefaultHand(false, previous);
    EXPECT_EQ(previous, other);
    EXPECT_FALSE(other->IsShowing());
    EXPECT_EQ(c->Hand(), nullptr);
}

TEST_F(MotionControllerWorldTest, HoldAndReleaseKeepTheWorldPose) {
    auto* c = world.CreateObject("C")->AddComponent<ScriptedController>();
    auto* hand = world.CreateObject("Hand")->AddComponent<MotionControllerHand>();
    Engine::SceneObject* anchor = world.CreateObject("Anchor", hand->GetSceneObject());
    hand->holdAnchor = &anchor->GetTransform();
    MotionControllerHand* previous = nullptr;
    c->SetHand(hand, previous);
    c->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    Engine::SceneObject* fish = world.CreateObject("Fish");
    // Far from the hand, so matching the anchor's x shows that HoldObject moved the fish there.
    fish->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    c->HoldObject(fish->GetTransform(), false);
    EXPECT_EQ(c->HeldObjectTransform(), &fish->GetTransform());
    const Vector3 held = fish->GetTransform().Position();
    EXPECT_NEAR(held.x, anchor->GetTransform().Position().x, 1e-5f);

    // The held fish follows the controller, so its position is read again after this move. Release
    // must keep that new pose, neither the one at pick-up nor the starting 9.
    c->GetTransform().SetPosition({4.0f, 2.0f, 3.0f});
    const Vector3 moved = fish->GetTransform().Position();
    EXPECT_EQ(c->ReleaseHeldObject(), &fish->GetTransform());
    EXPECT_EQ(fish->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(fish->GetTransform().Position().x, moved.x, 1e-5f);
    // The first release forgot the object, so a second one has nothing to return.
    EXPECT_EQ(c->ReleaseHeldObject(), nullptr);
}

} // namespace
