/*
 * Drives a card that reacts to being selected by a motion controller: its layers slide apart along
 * local z while its base tilts according to where the controller points. The fixture builds cards
 * with chosen layer offsets, aims a controller without a device, sends select and deselect events
 * by hand and then runs frames to let the motion happen. The checks compare layer positions and
 * rotation angles with values worked out from the offsets, the card's size and the rotation
 * factor. Animation needs a controller in the select event; a plain event marks the card as
 * selected and nothing more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "framework/interaction/ui/UISelectTilt.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RectTransform.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

// A controller that is always ready and reads no input, so the tests steer it purely through its
// transform.
class PointingController : public MotionController {
public:
    bool IsControllerReady() override { return true; }
    void UpdateInput() override {}
};

constexpr float EPS = 1e-4f;

class SelectionTiltTest : public ::testing::Test {
protected:
    SelectionTiltTest() {
        MotionControllerPointer::RegisterTemplate(world);
        SceneObject* controllerObject = world.CreateObject("Controller");
        controller = controllerObject->AddComponent<PointingController>();
        controllerObject->GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    }

    /// A 2 x 1 card at the origin facing +z, with layers of the given offsets.
    UISelectTilt* MakeCard(std::initializer_list<float> offsets, bool baseIsElement = true,
                           const Engine::Quaternion& resting = Engine::Quaternion(1, 0, 0, 0)) {
        SceneObject* card = world.CreateObject("Card");
        // Kept inactive until the settings are complete, because the tests read the rotation
        // limits right after this method without running a frame.
        card->SetActive(false);
        card->GetTransform().SetLocalRotation(resting);
        Engine::UI::RectTransform::Require(*card).SetSizeDelta({2.0f, 1.0f});
        auto* tilt = card->AddComponent<UISelectTilt>();
        tilt->baseAnimationSetting.transform = &card->GetTransform();
        // With a separate base the child is tilted and the card itself keeps its resting rotation.
        if (!baseIsElement) tilt->baseAnimationSetting.transform = &world.CreateObject("Base", card)->GetTransform();
        // Ten degrees of tilt for each unit between the card's centre and the point aimed at.
        tilt->baseAnimationSetting.rotationFactor = 10.0f;
        int index = 0;
        for (float offset : offsets) {
            SceneObject* layer = world.CreateObject("Layer" + std::to_string(index++), card);
            UISelectTilt::LayerAnimationSetting setting;
            setting.transform = &layer->GetTransform();
            setting.offset = offset;
            tilt->layerAnimationSettings.push_back(setting);
        }
        card->SetActive(true);
        return tilt;
    }
    void SelectByPointer(UISelectTilt* tilt) {
        // The controller in the event is what lets the card animate; OnSelect with a plain event
        // leaves ControllerTransform null.
        MotionControllerPointerEventData data(nullptr);
        data.controller = controller;
        tilt->OnSelect(data);
    }
    /// Points the controller's ray at a point of the card's plane.
    void PointAt(const Vector3& target) {
        controller->GetTransform().SetForward(glm::normalize(target - controller->GetTransform().Position()));
    }
    float LayerZ(UISelectTilt* tilt, size_t i) { return tilt->layerAnimationSettings[i].transform->LocalPosition().z; }

    // Must stay above the capture: members are initialised in the order they are declared, and the
    // capture takes this world's console.
    World world;
    Engine::ConsoleCapture capture{world.console};
    PointingController* controller = nullptr;
};

TEST_F(SelectionTiltTest, LayersMoveByTheirOffsetsAndInverseTranslationReversesThem) {
    UISelectTilt* normal = MakeCard({0.02f, 0.05f});
    SelectByPointer(normal);
    // Long enough for the smoothed movement to settle within the tolerance.
    world.RunFrames(120);
    EXPECT_NEAR(LayerZ(normal, 0), 0.02f, EPS);
    EXPECT_NEAR(LayerZ(normal, 1), 0.05f, EPS);

    UISelectTilt* inverse = MakeCard({0.02f, 0.05f});
    inverse->inverseHoverTranslation = true;
    SelectByPointer(inverse);
    world.RunFrames(120);
    // Inverse translation negates the offsets and also swaps their order: 0.02 and 0.05 become
    // -0.05 for layer 0 and -0.02 for layer 1.
    EXPECT_NEAR(LayerZ(inverse, 1), -0.02f, EPS);
    EXPECT_NEAR(LayerZ(inverse, 0), -0.05f, EPS);

    // The temporary event lives until the end of the full expression, so the reference stays valid
    // for the whole call.
    normal->OnDeselect(*std::make_unique<Engine::UI::BaseEventData>(nullptr));
    world.RunFrames(120);
    EXPECT_NEAR(LayerZ(normal, 0), 0.0f, EPS);
    EXPECT_NEAR(LayerZ(normal, 1), 0.0f, EPS);
}

TEST_F(SelectionTiltTest, ASelectionByNavigationOnlyNeverAnimates) {
    UISelectTilt* tilt = MakeCard({0.05f});
    Engine::UI::BaseEventData data(nullptr);
    tilt->OnSelect(data);
    world.RunFrames(30);
    // The selection itself is recorded, so the still layer is due to the absent controller and not
    // to an ignored event.
    EXPECT_TRUE(tilt->Selected());
    EXPECT_EQ(tilt->ControllerTransform(), nullptr);
    EXPECT_FLOAT_EQ(LayerZ(tilt, 0), 0.0f);
}

TEST_F(SelectionTiltTest, TheLimitsComeFromTheSmallestOffsetAndTheCardsSize) {
    UISelectTilt* tilt = MakeCard({0.5f, 0.2f, -0.3f});
    // The offset that counts is 0.2, not 0.5 or the negative -0.3. Around x the card's height of 1
    // applies, giving asin(0.1), about 5.74 degrees; around y its width of 2 gives asin(0.05),
    // about 2.87 degrees.
    EXPECT_NEAR(tilt->RotationLimitX(), std::asin(0.5f * 0.2f / 1.0f) * 57.29578f, 1e-3f);
    EXPECT_NEAR(tilt->RotationLimitY(), std::asin(0.5f * 0.2f / 2.0f) * 57.29578f, 1e-3f);
    UISelectTilt* bare = MakeCard({});
    // With no layers there is nothing to derive a limit from, and 180 degrees leaves the tilt
    // unbounded.
    EXPECT_FLOAT_EQ(bare->RotationLimitX(), 180.0f);
    EXPECT_FLOAT_EQ(bare->RotationLimitY(), 180.0f);
}

TEST_F(SelectionTiltTest, TheTiltLimitOpensAsTheLayersSeparate) {
    UISelectTilt* tilt = MakeCard({0.2f});
    PointAt({0.9f, 0.0f, 0.0f});  // far right: the wanted tilt is over every limit
    SelectByPointer(tilt);
    // After a single frame the layer has barely moved, so only a small part of the final limit is
    // open. The wanted tilt is about 0.9 x 10 = 9 degrees, while the full limit is about 2.87.
    world.Step();
    const float early = Engine::Math::Angle(tilt->GetTransform().LocalRotation(), Engine::Quaternion(1, 0, 0, 0));
    world.RunFrames(120);
    const float late = Engine::Math::Angle(tilt->GetTransform().LocalRotation(), Engine::Quaternion(1, 0, 0, 0));
    EXPECT_LT(early, late);
    EXPECT_NEAR(late, tilt->RotationLimitY(), 0.05f);
}

TEST_F(SelectionTiltTest, WithoutLayersTheCardTiltsFreelyAtOnceAndSnapsBack) {
    UISelectTilt* tilt = MakeCard({});
    PointAt({0.5f, 0.0f, 0.0f});
    SelectByPointer(tilt);
    world.Step();
    // From the identity the first tilt is set without smoothing: 0.5 units x 10 degrees per unit.
    EXPECT_NEAR(Engine::Math::Angle(tilt->GetTransform().LocalRotation(), Engine::Quaternion(1, 0, 0, 0)), 5.0f, 0.05f);
    Engine::UI::BaseEventData data(nullptr);
    tilt->OnDeselect(data);
    world.Step();
    EXPECT_NEAR(Engine::Math::Angle(tilt->GetTransform().LocalRotation(), Engine::Quaternion(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(SelectionTiltTest, TheTiltIsBlendedFromTheElementsOwnRotation) {
    // A card turned on its stand, tilting a part below it: every frame blends from the card's
    // own resting rotation toward the target, not from where the part was left.
    const Engine::Quaternion stand = Engine::Math::Euler(0.0f, 20.0f, 0.0f);
    UISelectTilt* tilt = MakeCard({}, false, stand);
    // The point is given in the card's own space and converted, because the card is turned by 20
    // degrees.
    PointAt(tilt->GetTransform().TransformPoint({0.5f, 0.0f, 0.0f}));
    SelectByPointer(tilt);
    Engine::Transform* base = tilt->baseAnimationSetting.transform.Get();
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        // The blend share is capped at 1, so a long frame reaches the target and does not
        // overshoot it.
        const float step = std::min(1.0f, world.time.deltaTime * UISelectTilt::SMOOTHING_FACTOR);
        // Computed after the step, since the step updates targetRotation. Starting from the stand
        // in every frame means the blend does not build up from one frame to the next.
        const Engine::Quaternion expected =
            Engine::Math::Slerp(stand, tilt->baseAnimationSetting.targetRotation, step);
        EXPECT_NEAR(Engine::Math::Angle(base->LocalRotation(), expected), 0.0f, 1e-2f) << "frame " << frame;
    }
    // Guards the loop above: if the target equalled the stand, any blend between them would pass.
    EXPECT_GT(Engine::Math::Angle(tilt->baseAnimationSetting.targetRotation, stand), 1.0f);
}

TEST_F(SelectionTiltTest, EnablingSnapsBackToTheRestingPose) {
    UISelectTilt* tilt = MakeCard({0.05f});
    SelectByPointer(tilt);
    world.RunFrames(30);
    // Makes sure the layer has left its resting place, otherwise the snap back would prove
    // nothing.
    ASSERT_GT(LayerZ(tilt, 0), 0.0f);
    tilt->SetEnabled(false);
    tilt->SetEnabled(true);
    // No frame runs after enabling, so the selection and the layer position must be reset at once,
    // without smoothing.
    EXPECT_FALSE(tilt->Selected());
    EXPECT_FLOAT_EQ(LayerZ(tilt, 0), 0.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
