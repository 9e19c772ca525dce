#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace Engine;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RigidbodyTest : public ::testing::Test {
protected:
    World world;

    Rigidbody* Ball(const char* name, const Vector3& position, float mass = 1.0f) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<SphereCollider>()->SetRadius(0.25f);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
};

TEST_F(RigidbodyTest, GravityDragAndTheGravitySwitch) {
    Rigidbody* falling = Ball("Falling", {0, 100, 0});
    Rigidbody* floating = Ball("Floating", {5, 100, 0});
    floating->SetUseGravity(false);
    Rigidbody* dragged = Ball("Dragged", {10, 100, 0});
    dragged->SetDrag(5.0f);
    world.RunSeconds(1.0);

    const float t = static_cast<float>(world.time.fixedTime);
    const float fallen = 100.0f - falling->GetTransform().Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * t * t, 0.25f);
    EXPECT_NEAR(falling->Velocity().y, -9.81f * t, 0.05f);
    EXPECT_EQ(floating->GetTransform().Position(), Vector3(5, 100, 0));
    // Heavy drag: close to its terminal speed g / drag.
    EXPECT_NEAR(dragged->Velocity().y, -9.81f / 5.0f, 0.15f);
    // The collider went along with its body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.GetRigidbody(), falling);
    EXPECT_NEAR(hit.point.y, falling->GetTransform().Position().y - 0.25f, 1e-3f);
}

TEST_F(RigidbodyTest, ThrowImpulseAndVelocityChange) {
    Rigidbody* thrown = Ball("Thrown", {0, 10, 0}, 2.0f);
    thrown->SetUseGravity(false);
    // The hand's last four frames of travel, times nine, as one impulse.
    const Vector3 p0(0, 0, 0), p4(0.1f, 0.05f, 0.2f);
    thrown->AddForce((p4 - p0) * 9.0f, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(thrown->Velocity() - (p4 - p0) * 9.0f / 2.0f), 0.0f, 1e-5f);
    thrown->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(thrown->Velocity().z, 0.9f + 1.0f, 1e-5f);
    const Vector3 before = thrown->GetTransform().Position();
    world.RunSeconds(0.5);
    const Vector3 travelled = thrown->GetTransform().Position() - before;
    EXPECT_NEAR(travelled.z, 1.9f * static_cast<float>(world.time.fixedTime), 0.02f);

    // A steady force over one second gives mass x velocity.
    Rigidbody* pushed = Ball("Pushed", {20, 10, 0}, 4.0f);
    pushed->SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        pushed->AddForce({8, 0, 0}, ForceMode::Force);
        Physics::Of(world).Simulate(0.02f);
    }
    EXPECT_NEAR(pushed->Velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MassIsNeverZeroOrNegative) {
    Rigidbody* body = Ball("Body", {0, 0, 0});
    struct Case {
        float requested;
        float expected;
    };
    const Case cases[] = {{50.0f, 50.0f},
                          {0.0f, Rigidbody::MIN_MASS},
                          {-3.0f, Rigidbody::MIN_MASS},
                          {std::numeric_limits<float>::quiet_NaN(), Rigidbody::MIN_MASS},
                          {std::numeric_limits<float>::infinity(), Rigidbody::MIN_MASS},
                          {2.5f, 2.5f}};
    for (const Case& c : cases) {
        body->SetMass(c.requested);
        EXPECT_EQ(body->Mass(), c.expected) << c.requested;
    }
    // A weightless body still takes an impulse without blowing up.
    body->SetMass(0.0f);
    body->SetUseGravity(false);
    body->AddForce({0.001f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    world.RunFrames(10);
    EXPECT_TRUE(Finite(body->GetTransform().Position()));
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Rigidbody* paddle = Ball("Paddle", {0, 0, 0});
    paddle->SetKinematic(true);
    paddle->AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored
    paddle->SetVelocity({5, 0, 0});                     // ignored
    EXPECT_EQ(paddle->Velocity(), Vector3(0.0f));
    Rigidbody* ball = Ball("Ball", {1.0f, 0, 0});
    ball->SetUseGravity(false);

    for (int i = 0; i < 30; ++i) {
        paddle->GetTransform().Translate({0.05f, 0, 0}, true);
        Physics::Of(world).Simulate(0.02f);
    }
    EXPECT_NEAR(paddle->GetTransform().Position().x, 1.5f, 1e-5f);  // exactly where its transform went
    EXPECT_NEAR(paddle->Velocity().x, 2.5f, 1e-3f);                  // 0.05 per 0.02 s step
    EXPECT_GT(ball->GetTransform().Position().x, 1.5f + 0.4f);       // pushed ahead, never overlapped
}

TEST_F(RigidbodyTest, DynamicBodyRestsOnAStaticColliderAndCanBeTeleported) {
    SceneObject* ground = world.CreateObject("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});  // top at y = 0.5
    Rigidbody* crate = Ball("Crate", {0, 3, 0});
    world.RunSeconds(3.0);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.75f, 0.06f);
    EXPECT_NEAR(crate->Velocity().y, 0.0f, 0.05f);

    // Set by the transform: the body continues from there.
    crate->GetTransform().SetPosition({4, 5, 0});
    world.RunFrames(1);
    EXPECT_NEAR(crate->GetTransform().Position().x, 4.0f, 0.01f);
    EXPECT_GT(crate->GetTransform().Position().y, 4.5f);

    // Made kinematic, it stays where it is put; dynamic again, it falls from there at rest.
    crate->SetKinematic(true);
    crate->GetTransform().SetPosition({-4, 2, 0});
    world.RunSeconds(0.5);
    EXPECT_EQ(crate->GetTransform().Position(), Vector3(-4, 2, 0));
    crate->SetKinematic(false);
    EXPECT_EQ(crate->Velocity(), Vector3(0.0f));
    world.RunSeconds(2.0);
    EXPECT_NEAR(crate->GetTransform().Position().x, -4.0f, 0.01f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.75f, 0.06f);
}

/// The tackle: a kinematic rod, a float hanging from its tip, a hook hanging from the float.
class JointTest : public RigidbodyTest {
protected:
    Rigidbody* rod = nullptr;
    Rigidbody* floatBody = nullptr;
    Rigidbody* hook = nullptr;
    ConfigurableJoint* floatJoint = nullptr;
    ConfigurableJoint* hookJoint = nullptr;
    const Vector3 tip{0, 0, 2};  // in the rod's local space

    static ConfigurableJoint* Lock(SceneObject* o, Rigidbody* to, const Vector3& anchor, const Vector3& connected) {
        auto* joint = o->AddComponent<ConfigurableJoint>();
        joint->SetAnchor(anchor);
        joint->SetConnectedAnchor(connected);
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetConnectedBody(to);
        return joint;
    }

    void SetUp() override {
        SceneObject* rodObject = world.CreateObject("Rod");
        rodObject->GetTransform().SetPosition({0, 2, 0});
        rod = rodObject->AddComponent<Rigidbody>();
        rod->SetKinematic(true);

        SceneObject* floatObject = world.CreateObject("Float");
        floatObject->GetTransform().SetPosition({0.5f, 1.5f, 2});  // off to the side: it will swing
        floatBody = floatObject->AddComponent<Rigidbody>();
        floatBody->SetDrag(1.0f);
        floatBody->SetAngularDrag(1.0f);
        floatJoint = Lock(floatObject, rod, {0, 0.5f, 0}, tip);

        SceneObject* hookObject = world.CreateObject("Hook");
        hookObject->GetTransform().SetPosition({0.5f, 1.0f, 2});
        hook = hookObject->AddComponent<Rigidbody>();
        hook->SetMass(0.2f);
        hook->SetDrag(1.0f);
        hook->SetAngularDrag(1.0f);
        hookJoint = Lock(hookObject, floatBody, {0, 0.5f, 0}, {0, 0, 0});
    }

    Vector3 TipInWorld() const { return rod->GetTransform().TransformPoint(floatJoint->ConnectedAnchor()); }
};

TEST_F(JointTest, HookHangingFromAMovingAnchorSettlesBeneathIt) {
    // Carry the rod across, then let everything settle.
    for (int frame = 0; frame < 60; ++frame) {
        rod->GetTransform().Translate({0.05f, 0, 0.02f}, true);
        world.Step();
    }
    world.RunSeconds(8.0);
    const Vector3 top = TipInWorld();
    const Vector3 f = floatBody->GetTransform().Position();
    const Vector3 h = hook->GetTransform().Position();
    EXPECT_TRUE(Finite(f) && Finite(h));
    // Straight down: the float 0.5 below the tip, the hook 0.5 below the float.
    EXPECT_NEAR(f.x, top.x, 0.03f);
    EXPECT_NEAR(f.z, top.z, 0.03f);
    EXPECT_NEAR(f.y, top.y - 0.5f, 0.03f);
    EXPECT_NEAR(h.x, top.x, 0.05f);
    EXPECT_NEAR(h.z, top.z, 0.05f);
    EXPECT_NEAR(h.y, top.y - 1.0f, 0.05f);
    EXPECT_TRUE(floatJoint->IsHolding());
    EXPECT_TRUE(hookJoint->IsHolding());
}

TEST_F(JointTest, ConnectedAnchorSetEveryFrameMovesTheHangingPoint) {
    world.RunSeconds(4.0);
    // The rod bends: its tip drops and moves out, a little each frame.
    for (int frame = 0; frame < 30; ++frame) {
        floatJoint->SetConnectedAnchor(tip + Vector3(0, -0.01f, 0.01f) * static_cast<float>(frame + 1));
        hook->SetMass(frame % 2 == 0 ? 50.0f : 0.0f);  // as the rig does when the hook speeds up
        world.Step();
    }
    world.RunSeconds(6.0);
    const Vector3 top = TipInWorld();
    EXPECT_NEAR(top.z, 2.3f, 1e-5f);
    const Vector3 f = floatBody->GetTransform().Position();
    EXPECT_NEAR(f.z, top.z, 0.04f);
    EXPECT_NEAR(f.y, top.y - 0.5f, 0.04f);
}

TEST_F(JointTest, UnjointedLureFallsAndAJointToADestroyedBodyIsDropped) {
    world.RunSeconds(1.0);
    // Letting go: kinematic float, free axes; the hook still hangs from the float.
    floatBody->SetKinematic(true);
    floatJoint->SetXMotion(ConfigurableJointMotion::Free);
    floatJoint->SetYMotion(ConfigurableJointMotion::Free);
    floatJoint->SetZMotion(ConfigurableJointMotion::Free);
    floatBody->GetTransform().SetPosition({3, 5, 3});
    world.RunSeconds(3.0);
    EXPECT_EQ(floatBody->GetTransform().Position(), Vector3(3, 5, 3));
    EXPECT_NEAR(hook->GetTransform().Position().y, 4.5f, 0.05f);

    // The float is destroyed: the hook's joint drops and the hook falls; one warning, no crash.
    ConsoleCapture capture(world.console);
    world.Destroy(floatBody->GetSceneObject());
    world.RunSeconds(1.0);
    EXPECT_FALSE(hookJoint->IsHolding());
    EXPECT_EQ(hookJoint->ConnectedBody(), nullptr);
    EXPECT_LT(hook->GetTransform().Position().y, 2.5f);
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "lost its connected body"), 1);

    // Connecting a new body brings it back into play.
    hookJoint->SetConnectedBody(rod);
    world.RunFrames(2);
    EXPECT_TRUE(hookJoint->IsHolding());
}

TEST_F(JointTest, TearingDownBodiesAndJointsInAnyOrderIsSafe) {
    ConsoleCapture capture(world.console);
    world.RunFrames(5);
    world.Destroy(rod);  // the component only
    world.Destroy(hookJoint);
    world.RunFrames(5);
    EXPECT_FALSE(floatJoint->IsHolding());
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "Float lost its connected body"), 1);
    floatBody->SetEnabled(false);  // its joint cannot hold without it
    world.RunFrames(2);
    EXPECT_EQ(Physics::Of(world).BodyCount(), 1u);  // only the hook is left in the simulation
    floatBody->SetEnabled(true);
    world.RunFrames(2);
    EXPECT_EQ(Physics::Of(world).BodyCount(), 2u);
    // The world ends with joints and bodies still registered.
}

TEST_F(JointTest, JointWithoutItsOwnBodyHoldsNothingAndSaysSo) {
    ConsoleCapture capture(world.console);
    SceneObject* loose = world.CreateObject("Loose");
    auto* joint = loose->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(floatBody);
    world.RunFrames(10);
    EXPECT_FALSE(joint->IsHolding());
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "Loose needs a Rigidbody"), 1);
    // Both ends kinematic: nothing to hold, and nothing breaks.
    floatBody->SetKinematic(true);
    world.RunFrames(3);
    EXPECT_FALSE(floatJoint->IsHolding());
    EXPECT_TRUE(hookJoint->IsHolding());
    floatBody->SetKinematic(false);
    world.RunFrames(2);
    EXPECT_TRUE(floatJoint->IsHolding());
}

} // namespace
