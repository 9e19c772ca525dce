/*
 * Tests the laser pointer by casting it along +z at boxes placed at known depths and reading back
 * its marker, beam and look. SetUp instantiates the registered template under a controller at the
 * origin. Tests then move targets or the camera and call Draw by hand, so each check sees the
 * result of one known draw. The depth remembered from an earlier hit lasts between draws, which
 * makes the order of steps matter.
 */
#include <gtest/gtest.h>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

using TestSupport::ExpectNear;

constexpr float EPS = 1e-4f;
// The marker's scale at a distance of one unit; the scaling tests expect this value times the
// distance from the camera.
constexpr float TEMPLATE_SCALE = 0.01f;

/// A pointer made from its template under a controller at the origin facing
/// +z, with the camera rig at the origin and a UI manager in the scene.
class LaserPointerTest : public ::testing::Test {
protected:
    Engine::World world;
    SceneObject* controller = nullptr;
    MotionControllerPointer* pointer = nullptr;
    UIManager* ui = nullptr;

    // The set-up is done here and not in a constructor because fatal ASSERT checks return from the
    // function, which GoogleTest allows in SetUp but not in constructors.
    void SetUp() override {
        MotionControllerPointer::RegisterTemplate(world);
        // The returned object is not used; the call makes sure the camera manager is there before
        // the pointer draws.
        CameraManager::Instance();
        ui = world.CreateObject("UIManager")->AddComponent<UIManager>();
        controller = world.CreateObject("Controller");
        SceneObject* instance = world.Instantiate(std::string(MotionControllerPointer::TEMPLATE_PATH));
        ASSERT_NE(instance, nullptr);
        instance->GetTransform().SetParent(&controller->GetTransform(), false);
        pointer = instance->GetComponent<MotionControllerPointer>();
        ASSERT_NE(pointer, nullptr);
        world.Step();
    }

    /// A 3D control's point box whose front face is `depth` in front of the controller.
    Engine::BoxCollider* AddTarget(float depth) {
        SceneObject* target = world.CreateObject("Target");
        target->SetLayer(Layers::UI3DPointableObject);
        // The box is 0.1 thick, so its front face lies 0.05 nearer than its centre. For a depth of
        // 1.8 the centre goes to 1.85 and the ray meets the box at 1.8.
        target->GetTransform().SetPosition(Vector3(0, 0, depth + 0.05f));
        auto* box = target->AddComponent<Engine::BoxCollider>();
        box->SetSize(Vector3(1, 1, 0.1f));
        return box;
    }

    Vector3 Marker() const { return pointer->pointerHit->GetTransform().Position(); }
    bool IdleOn() const { return pointer->idleSpriteRenderer->GetSceneObject()->ActiveSelf(); }
    bool FocusedOn() const { return pointer->focusedSpriteRenderer->GetSceneObject()->ActiveSelf(); }
    bool GaugeOn() const { return pointer->holdingCanvas->ActiveSelf(); }
};

TEST_F(LaserPointerTest, StartsHiddenWithTheTemplateLook) {
    EXPECT_FALSE(pointer->IsShown());
    EXPECT_FALSE(pointer->isActivePointer);
    EXPECT_TRUE(IdleOn());
    EXPECT_FALSE(FocusedOn());
    EXPECT_FALSE(GaugeOn());
    EXPECT_FLOAT_EQ(pointer->holdingImage->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(pointer->maxDistance, 3.0f);
    ExpectNear(pointer->originalHitPointerScale, Vector3(TEMPLATE_SCALE));
    pointer->Show();
    EXPECT_TRUE(pointer->IsShown());
    pointer->Hide();
    EXPECT_FALSE(pointer->IsShown());
}

TEST_F(LaserPointerTest, MarkerKeepsTheDepthOfTheLastInteractableHit) {
    // The depth is remembered only while the UI is interactable; the next test leaves this call
    // out and sees no depth kept.
    ui->SetInteractable();
    pointer->Show();
    pointer->SetMaxDistance(2.5f);
    pointer->Draw();
    ExpectNear(Marker(), Vector3(0, 0, 2.5f));
    // While interactable, a miss hides the idle sprite, though the marker itself is still placed
    // at the full distance.
    EXPECT_FALSE(IdleOn());

    Engine::BoxCollider* target = AddTarget(1.8f);
    pointer->Draw();
    ExpectNear(Marker(), Vector3(0, 0, 1.8f));
    EXPECT_NEAR(pointer->lastDistance, 1.8f, EPS);
    EXPECT_TRUE(IdleOn());

    target->SetEnabled(false); // the ray leaves the window
    pointer->Draw();
    // The miss keeps the marker at 1.8 instead of letting it jump out to 2.5.
    ExpectNear(Marker(), Vector3(0, 0, 1.8f));
    EXPECT_FALSE(IdleOn());

    pointer->SetMaxDistance(2.5f); // a new length forgets the remembered depth
    pointer->Draw();
    ExpectNear(Marker(), Vector3(0, 0, 2.5f));
}

TEST_F(LaserPointerTest, HitWhileNotInteractableMovesTheMarkerOnly) {
    pointer->Show();
    Engine::BoxCollider* target = AddTarget(1.2f);
    pointer->Draw();
    ExpectNear(Marker(), Vector3(0, 0, 1.2f));
    // The marker followed the hit but nothing was stored, so the next miss falls back to the
    // template's maximum of 3.
    EXPECT_FLOAT_EQ(pointer->lastDistance, 0.0f);
    target->SetEnabled(false);
    pointer->Draw();
    ExpectNear(Marker(), Vector3(0, 0, 3.0f));
}

TEST_F(LaserPointerTest, MarkerScalesWithItsDistanceFromTheCamera) {
    pointer->Show();
    AddTarget(2.0f);
    pointer->Draw();
    // Camera and controller are both at the origin here, so the marker at 2 gets a scale of 2 *
    // 0.01 = 0.02.
    ExpectNear(pointer->pointerHit->GetTransform().LocalScale(), Vector3(2 * TEMPLATE_SCALE));

    // The camera is elsewhere than the controller: the camera distance counts.
    CameraManager::Instance()->GetTransform().SetPosition(Vector3(0, 0, -2));
    pointer->Draw();
    // The marker is still 2 from the controller but now 4 from the camera, which gives 0.04.
    ExpectNear(pointer->pointerHit->GetTransform().LocalScale(), Vector3(4 * TEMPLATE_SCALE));
}

TEST_F(LaserPointerTest, BeamEndsAtTheHitOrAtItsOwnLength) {
    pointer->Show();
    pointer->Draw();
    Engine::LineRenderer* line = pointer->line.Get();
    ExpectNear(line->GetPosition(0), Vector3(0));
    // Without a hit the beam ends at lineLength, a setting separate from the maximum distance that
    // places the marker.
    ExpectNear(line->GetPosition(1), Vector3(0, 0, pointer->lineLength));
    EXPECT_FLOAT_EQ(line->startWidth, pointer->lineWidth);
    EXPECT_FLOAT_EQ(line->endWidth, pointer->lineWidth);

    AddTarget(1.5f);
    pointer->Draw();
    ExpectNear(line->GetPosition(1), Vector3(0, 0, 1.5f));
}

TEST_F(LaserPointerTest, HiddenPointerDrawsNothing) {
    pointer->Show();
    pointer->Draw();
    const Vector3 marker = Marker();
    const Vector3 scale = pointer->pointerHit->GetTransform().LocalScale();
    const Vector3 end = pointer->line->GetPosition(1);
    // The new target and camera position would change everything if a draw still happened: the
    // marker would move from 3 to 1 and its scale would go from 0.03 to 0.04.
    pointer->Hide();
    AddTarget(1.0f);
    CameraManager::Instance()->GetTransform().SetPosition(Vector3(0, 0, -3));
    pointer->Draw();
    ExpectNear(Marker(), marker);
    ExpectNear(pointer->pointerHit->GetTransform().LocalScale(), scale);
    ExpectNear(pointer->line->GetPosition(1), end);
}

TEST_F(LaserPointerTest, ActiveLookChangesOnlyOnChange) {
    pointer->SetAsActive();
    EXPECT_TRUE(pointer->isActivePointer);
    EXPECT_FALSE(IdleOn());
    EXPECT_TRUE(FocusedOn());

    pointer->SetHoldValue(0.5f);
    pointer->SetAsActive(); // already active: the gauge is not reset
    EXPECT_TRUE(GaugeOn());
    EXPECT_FLOAT_EQ(pointer->holdingImage->FillAmount(), 0.5f);

    pointer->SetAsInactive();
    EXPECT_FALSE(GaugeOn());
    EXPECT_TRUE(IdleOn());
    EXPECT_FALSE(FocusedOn());
    // Turning inactive closes the gauge but leaves its fill amount untouched.
    EXPECT_FLOAT_EQ(pointer->holdingImage->FillAmount(), 0.5f);

    pointer->SetHoldValue(0.25f);
    pointer->SetAsInactive(); // already inactive: nothing changes
    EXPECT_TRUE(GaugeOn());
    // SetHoldValue had switched the idle sprite off. If the repeated call had run its change
    // again, the sprite would be back and the gauge closed.
    EXPECT_FALSE(IdleOn());
}

TEST_F(LaserPointerTest, HoldGaugeReplacesTheLookWhileAboveZero) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        if (active) pointer->SetAsActive();
        pointer->SetHoldValue(0.5f);
        EXPECT_TRUE(GaugeOn());
        EXPECT_FLOAT_EQ(pointer->holdingImage->FillAmount(), 0.5f);
        EXPECT_FALSE(IdleOn());
        EXPECT_FALSE(FocusedOn());

        // Zero ends the hold and brings back the look that fits the current state, idle when
        // inactive and focused when active. It also leaves the gauge empty for the second round.
        pointer->SetHoldValue(0.0f);
        EXPECT_FALSE(GaugeOn());
        EXPECT_FLOAT_EQ(pointer->holdingImage->FillAmount(), 0.0f);
        EXPECT_EQ(IdleOn(), !active);
        EXPECT_EQ(FocusedOn(), active);
    }
}

TEST_F(LaserPointerTest, LineRendererIsOffWhenTheTemplateShowsNoLine) {
    SceneObject* root = world.CreateObject("Bare");
    root->SetActive(false);
    SceneObject* lineObject = world.CreateObject("Line", root);
    auto* line = lineObject->AddComponent<Engine::LineRenderer>();
    auto* bare = root->AddComponent<MotionControllerPointer>();
    // Set before the root is activated, because the pointer switches its line renderer off when it
    // wakes.
    bare->showLine = false;
    bare->line = line;
    root->SetActive(true);
    EXPECT_FALSE(line->IsEnabled());
    // Without its template parts the pointer neither shows nor draws.
    bare->Show();
    bare->Draw();
    EXPECT_FALSE(bare->IsShown());
}

} // namespace
