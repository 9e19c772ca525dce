/*
 * Checks how the view is covered while the head is inside blocking geometry or too far from the
 * rig's root, and how it clears again. The fixture registers the templates and two scenes and
 * parks a wall out of reach; a test then initialises the rig, moves the wall or the head, and
 * steps the world. What counts is the blocked state, the time since the head came clear, and the
 * overlay's alpha and activity. Frame counts follow from 60 frames a second and a full fade of 0.1
 * seconds, so a full fade takes about six frames.
 */
#include <gtest/gtest.h>

#include "framework/core/camera/CameraBlocker.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTemplates.h"
#include "framework/core/Layers.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/camera/VRCamera.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/vr/VrService.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

// One frame of the simulated clock over a full fade (0.1 s at 60 frames a second).
constexpr float FULL_FADE_STEP = (1.0f / 60.0f) / 0.1f;
// Alpha builds up from frame times in floating point, so partly faded values are compared within
// this margin.
constexpr float EPS = 1e-3f;

class CameraBlockerTest : public ::testing::Test {
protected:
    // Leaves the rig and the blocker uncreated, because one test has to see the blocker before the
    // camera manager exists. The templates must be registered before either is requested.
    CameraBlockerTest() {
        CameraTemplates::Register(world);
        world.RegisterScene("A", [](World& w) { w.CreateObject("RootA"); });
        // The next scene puts geometry of its own where the head stands.
        world.RegisterScene("B", [](World& w) {
            SceneObject* wall = w.CreateObject("WallB");
            wall->SetLayer(Layers::CameraBlock);
            wall->GetTransform().SetPosition(CameraManager::Instance()->CameraPosition());
            w.CreateObject("RootB");
            wall->AddComponent<Engine::BoxCollider>();
        });
        world.LoadScene("A");
        wall = world.CreateObject("Wall");
        wall->SetLayer(Layers::CameraBlock);
        wall->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
        wall->AddComponent<Engine::BoxCollider>();
    }

    // Run this first in a test that needs the rig: it sets the blocker pointer the other helpers
    // use. It returns void because ASSERT_NE requires that.
    void InitializeRig() {
        CameraManager::Instance()->Initialize();
        blocker = CameraBlocker::Instance();
        ASSERT_NE(blocker->overlayCanvasGroup.Get(), nullptr);
    }
    // Moves the wall to the head and not the reverse, so the head's distance from the rig's root
    // is unchanged and the bounds check is not involved.
    void PutHeadInWall() { wall->GetTransform().SetPosition(CameraManager::Instance()->CameraPosition()); }
    void TakeHeadOutOfWall() { wall->GetTransform().SetPosition({20.0f, 0.0f, 0.0f}); }
    // Needs the blocker pointer to be set and its overlay to exist.
    Engine::UI::CanvasGroup& Overlay() { return *blocker->overlayCanvasGroup; }
    bool OverlayActive() { return Overlay().Owner().ActiveSelf(); }
    /// Steps until the overlay's alpha reaches target (at most limit frames); the frames taken.
    int FramesUntilAlpha(float target, int limit = 20) {
        for (int frames = 1; frames <= limit; ++frames) {
            world.Step();
            // Exact comparison suits only the ends of a fade, 0 and 1, where the alpha stops. A
            // value in between could be stepped over, and the result would be -1.
            if (Overlay().Alpha() == target) return frames;
        }
        return -1;
    }

    World world;
    ConsoleCapture capture{world.console};
    SceneObject* wall = nullptr;
    // Null until InitializeRig or the test itself sets it.
    CameraBlocker* blocker = nullptr;
};

TEST_F(CameraBlockerTest, TheHeadInBlockGeometryCoversTheViewWithinAFullFade) {
    InitializeRig();
    world.Step();
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_FALSE(OverlayActive());

    PutHeadInWall();
    world.time.timeScale = 0.0f;  // the fade runs on unscaled time
    world.Step();
    EXPECT_TRUE(blocker->Blocked());
    EXPECT_TRUE(OverlayActive());
    EXPECT_NEAR(Overlay().Alpha(), FULL_FADE_STEP, EPS);  // from the very late pass it was found in

    // The first frame covered 1/6, which leaves about five. One frame either way is allowed for
    // rounding.
    const int frames = FramesUntilAlpha(1.0f);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    EXPECT_TRUE(OverlayActive());
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(CameraBlockerTest, ABreakShorterThanTheLeewayStartsTheClearTimeOver) {
    InitializeRig();
    blocker->blockReleaseLeewaySecs = 0.5f;  // 30 frames
    PutHeadInWall();
    // Ten frames are more than the six a full fade takes, so the view is fully covered before the
    // release is tried.
    world.RunFrames(10);
    ASSERT_FLOAT_EQ(Overlay().Alpha(), 1.0f);

    TakeHeadOutOfWall();
    world.RunFrames(20);
    EXPECT_TRUE(blocker->Blocked());
    // 20 clear frames are about 0.33 seconds, short of the 0.5 needed for a release.
    EXPECT_GT(blocker->BlockReleaseSecs(), 0.3f);

    PutHeadInWall();
    world.Step();
    // A single blocked frame sets the clear time back to zero; it is not merely paused.
    EXPECT_EQ(blocker->BlockReleaseSecs(), 0.0f);

    TakeHeadOutOfWall();
    world.RunFrames(20);
    // 40 clear frames have passed in all, more than the 30 of the leeway, but only 20 since the
    // break. Still being blocked proves that the count began anew.
    EXPECT_TRUE(blocker->Blocked());
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 1.0f);

    // Brings the unbroken clear time to 31 frames, one more than the leeway.
    world.RunFrames(11);
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_EQ(blocker->BlockReleaseSecs(), 0.0f);
    EXPECT_LT(Overlay().Alpha(), 1.0f);
}

TEST_F(CameraBlockerTest, WithoutLeewayTheViewComesBackInTheFirstClearFrameAndTheOverlayGoesInactiveAFrameLater) {
    InitializeRig();
    blocker->blockReleaseLeewaySecs = 0.0f;
    PutHeadInWall();
    world.RunFrames(10);
    ASSERT_TRUE(blocker->Blocked());

    TakeHeadOutOfWall();
    // The release has to run on unscaled time too, or the alpha would stay at 1.
    world.time.timeScale = 0.0f;
    world.Step();
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_NEAR(Overlay().Alpha(), 1.0f - FULL_FADE_STEP, EPS);

    const int frames = FramesUntilAlpha(0.0f);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    // The frame that brings the alpha to 0 leaves the overlay active; it is switched off by the
    // step after it.
    EXPECT_TRUE(OverlayActive());
    world.Step();
    EXPECT_FALSE(OverlayActive());
}

TEST_F(CameraBlockerTest, AReleaseHalfwayThroughTheFadeInFadesBackFromThereInHalfTheTime) {
    InitializeRig();
    blocker->blockReleaseLeewaySecs = 0.0f;
    PutHeadInWall();
    // Two frames bring the alpha to about 2/6, so the next one reaches one half.
    world.RunFrames(2);
    TakeHeadOutOfWall();
    world.Step();  // the fade-in reaches one half, then the release starts from there
    EXPECT_FALSE(blocker->Blocked());
    // Twice the full rate over half the distance.
    EXPECT_NEAR(Overlay().Alpha(), 0.5f - 0.5f * 2.0f * FULL_FADE_STEP, EPS);

    // The alpha is now about 0.33 and falls by 1/6 a frame, so two more frames are expected, give
    // or take one.
    const int frames = FramesUntilAlpha(0.0f);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3);
}

TEST_F(CameraBlockerTest, TheBoundsBlockCountsOnlyTheHorizontalDistanceFromTheRoot) {
    InitializeRig();
    Platform::VrService& vr = Platform::VrService::Of(world);
    blocker->EnableCameraRootBoundsBlock(0.5f);

    // Two units up but straight above the root, so the horizontal distance is 0 and a radius of
    // 0.5 is not reached.
    vr.SetHeadPosition({0.0f, 2.0f, 0.0f});
    world.RunFrames(2);
    EXPECT_FALSE(blocker->Blocked());
    vr.SetHeadPosition({0.3f, -1.0f, 0.3f});  // 0.42 away
    world.RunFrames(2);
    EXPECT_FALSE(blocker->Blocked());

    // Exactly the radius, which already blocks.
    vr.SetHeadPosition({0.0f, 0.0f, 0.5f});
    world.RunFrames(2);
    EXPECT_TRUE(blocker->Blocked());

    // Off: the running block ends by the normal leeway.
    blocker->DisableCameraRootBoundsBlock();
    // 0.1 seconds are six frames: after three the block still holds, after eight it is over.
    blocker->blockReleaseLeewaySecs = 0.1f;
    world.RunFrames(3);
    EXPECT_TRUE(blocker->Blocked());
    world.RunFrames(5);
    EXPECT_FALSE(blocker->Blocked());

    // Enabled again without a radius keeps the one set before.
    blocker->EnableCameraRootBoundsBlock();
    // The head is still 0.5 from the root, so the kept radius blocks again in the next step.
    EXPECT_FLOAT_EQ(blocker->CameraRootBoundsBlockRadius(), 0.5f);
    world.Step();
    EXPECT_TRUE(blocker->Blocked());
}

TEST_F(CameraBlockerTest, ASceneLoadClearsTheViewAtOnceAndTheNextLatePassBlocksAgain) {
    InitializeRig();
    // Far larger than the head's distance, so it blocks nothing here. It is on only to show that a
    // scene load turns it off.
    blocker->EnableCameraRootBoundsBlock(5.0f);
    PutHeadInWall();
    world.RunFrames(10);
    ASSERT_FLOAT_EQ(Overlay().Alpha(), 1.0f);

    SceneLoader::Instance()->LoadScene("B");
    // Checked before any step, so the load itself must have cleared the state, with no fade.
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_FALSE(blocker->CameraRootBoundsBlockEnabled());
    EXPECT_EQ(Overlay().Alpha(), 0.0f);
    EXPECT_FALSE(OverlayActive());

    // The head is inside the new scene's wall.
    world.Step();
    EXPECT_TRUE(blocker->Blocked());
    EXPECT_TRUE(OverlayActive());
    // The new block fades in from zero; one frame gives 1/6.
    EXPECT_NEAR(Overlay().Alpha(), FULL_FADE_STEP, EPS);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(CameraBlockerTest, BeforeTheRigIsInitialisedNothingIsTestedAndTheOverlayIsLeftAlone) {
    blocker = CameraBlocker::Instance();
    // Creating the blocker must not create the camera manager as a side effect.
    EXPECT_FALSE(CameraManager::HasInstance());
    Overlay().Owner().SetActive(true);
    // A value that neither a block nor a release would leave standing, so any write to the overlay
    // in the coming frames shows.
    Overlay().SetAlpha(0.7f);
    blocker->EnableCameraRootBoundsBlock(0.0f);  // would block at once if anything were tested

    world.RunFrames(5);
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0.7f);
    EXPECT_TRUE(OverlayActive());

    CameraManager::Instance();  // exists, but not initialised
    world.RunFrames(5);
    EXPECT_FALSE(blocker->Blocked());
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0.7f);
}

TEST(CameraBlockerBareTest, WithoutItsTemplateTheBlockerReportsTheMissingOverlayAndStillTracksTheHead) {
    // Not the fixture's world, since there the blocker's template is registered.
    World world;
    ConsoleCapture capture(world.console);
    // Only a camera: no blocker template.
    world.resources.RegisterTemplate(CameraTemplatePath(VRCameraType::Daydream), [](World& w) {
        SceneObject* root = w.CreateObject("Camera Rig Camera");
        // Kept inactive until the camera is assigned, so the rig is at no time active with that
        // field unset.
        root->SetActive(false);
        auto* vr = root->AddComponent<DaydreamCamera>();
        vr->camera = w.CreateObject("Camera", root)->AddComponent<Engine::Camera>();
        root->SetActive(true);
        return root;
    });
    CameraManager::Instance()->Initialize();
    CameraBlocker* blocker = CameraBlocker::Instance();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "CameraBlocker has no overlay"), 1);
    // Set by hand because no template supplies the mask here.
    blocker->cameraBlockMask = Layers::GenerateLayerMask({Layers::CameraBlock});

    SceneObject* wall = world.CreateObject("Wall");
    wall->SetLayer(Layers::CameraBlock);
    wall->GetTransform().SetPosition(CameraManager::Instance()->CameraPosition());
    wall->AddComponent<Engine::BoxCollider>();
    world.Step();
    EXPECT_TRUE(blocker->Blocked());

    // Destroying the wall must release the head just as moving it away does, even with no overlay
    // to fade.
    world.Destroy(wall);
    world.RunFrames(2);
    EXPECT_FALSE(blocker->Blocked());
}

} // namespace
