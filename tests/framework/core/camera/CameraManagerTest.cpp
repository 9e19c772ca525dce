/*
 * Checks the camera manager from start-up to everyday use: it reads the stored headset kind,
 * builds the matching camera from a template under its own root, and from then on moves that root,
 * derives offsets from the head pose and answers questions about the view. Head poses enter
 * through the VR service and reach the camera when the world steps, so tests set the head before
 * the call they examine. Placements and offsets are also passed on to an input rig, played here by
 * a fake that records them. Error messages are captured from the world's console and counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/camera/CameraBlocker.h"
#include "framework/core/camera/CameraInputRig.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTemplates.h"
#include "framework/core/Layers.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/core/camera/VRCamera.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/vr/HeadPoseTracker.h"
#include "platform/vr/VrService.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;
namespace M = Engine::Math;

namespace {

using TestSupport::ExpectNear;

constexpr float EPS = 1e-4f;

/// Stands in for the input hub: records what the camera rig hands over.
class FakeInputRig : public Engine::Component, public CameraInputRig {
public:
    // While this is false the manager still hands over placements, but leaves out the calibrated
    // offsets.
    bool initialized = false;
    // Names in call order. Tests clear this after their set-up and then compare the whole list, so
    // an extra call fails as surely as a missing one.
    std::vector<std::string> calls;
    bool matchRotation = false;
    Vector3 position{0.0f};
    Quaternion rotation = Engine::IdentityRotation();
    // An unlikely start value, here and in the field below, so that a zero offset handed over can
    // be told apart from no call at all.
    Vector3 horizontalOffset{-99.0f};
    float eyeLevelOffset = -99.0f;

    bool IsInitialized() const override { return initialized; }
    void SnapToAnchor(Engine::Transform& anchor, bool match) override {
        calls.push_back("SnapToAnchor");
        position = anchor.Position();
        matchRotation = match;
    }
    void SnapToPosition(const Vector3& p) override {
        calls.push_back("SnapToPosition");
        position = p;
    }
    void SnapToRotation(const Quaternion& q) override {
        calls.push_back("SnapToRotation");
        rotation = q;
    }
    void ResetTransform() override { calls.push_back("ResetTransform"); }
    // No offset is passed in: the rig reads it from the camera. The manager therefore has to store
    // the calibrated value on the camera before it makes this call.
    void ApplyHorizontalOffset() override {
        calls.push_back("ApplyHorizontalOffset");
        horizontalOffset = CameraManager::Instance()->VRCamera()->calibratedHorizontalOffset;
    }
    void ApplyEyeLevelOffset() override {
        calls.push_back("ApplyEyeLevelOffset");
        eyeLevelOffset = CameraManager::Instance()->VRCamera()->calibratedEyeLevelOffset;
    }
};

/// A camera object as the templates make it, with the settings a test needs.
SceneObject* BuildCamera(World& w, float eyeLevel, bool dontApplyOffsets) {
    SceneObject* root = w.CreateObject("TestCamera");
    root->SetActive(false);
    // Two levels are needed: the tracker moves the inner object by the head pose, while the
    // manager puts its offsets into the root's local position. On one object the two would
    // overwrite each other.
    SceneObject* eye = w.CreateObject("Camera", root);
    auto* camera = eye->AddComponent<Engine::Camera>();
    eye->AddComponent<Platform::HeadPoseTracker>();
    auto* vr = root->AddComponent<DaydreamCamera>();
    vr->defaultEyeLevelOffset = eyeLevel;
    vr->dontApplyOffsets = dontApplyOffsets;
    vr->targetFrameRate = 72;
    vr->camera = camera;
    root->SetActive(true);
    return root;
}

class CameraManagerTest : public ::testing::Test {
protected:
    // Order matters: templates and scenes are registered before they are asked for, and the
    // provider is set before the manager is fetched. The manager is not initialised here, so that
    // a test can place the head first.
    CameraManagerTest() {
        CameraTemplates::Register(world);
        world.RegisterScene("A", [](World& w) { w.CreateObject("RootA"); });
        world.RegisterScene("B", [](World& w) { w.CreateObject("RootB"); });
        world.LoadScene("A");
        rig = world.CreateObject("InputRig")->AddComponent<FakeInputRig>();
        // Loading scene B would otherwise remove the input rig, to which the fixture keeps a raw
        // pointer.
        world.KeepAcrossLoads(rig->GetSceneObject());
        CameraInputRig::SetProvider(world, [r = Ref<FakeInputRig>(rig)] { return r.Get(); });
        manager = CameraManager::Instance();
    }

    /// The head where the headset reports it, from the next poll on.
    void SetHead(const Vector3& position, const Quaternion& rotation = Engine::IdentityRotation()) {
        Platform::VrService::Of(world).SetHeadPose(position, rotation);
        // The pose reaches the camera when its tracker polls during a frame, so a whole step is
        // run, and other per-frame work runs with it.
        world.Step();
    }
    Engine::Transform& CameraObject() { return manager->VRCamera()->GetTransform(); }

    World world;
    // Declared after world, whose console it reads, so it is destroyed before it.
    ConsoleCapture capture{world.console};
    FakeInputRig* rig = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, InitializeBuildsTheStoredKindOnceAndLaterCallsChangeNothing) {
    SetHead({0.1f, 0.3f, 0.2f});
    manager->Initialize();

    ASSERT_TRUE(manager->initialized);
    // Nothing in this test stores a kind, so the check also fixes Daydream as the default.
    EXPECT_EQ(manager->CameraType(), VRCameraType::Daydream);
    ASSERT_NE(manager->VRCamera(), nullptr);
    // typeid of the dereferenced pointer gives the actual class, so a plain VRCamera would fail
    // here.
    EXPECT_EQ(typeid(*manager->VRCamera()), typeid(DaydreamCamera));
    EXPECT_EQ(CameraObject().Parent(), &manager->CacheTransform());
    EXPECT_EQ(CameraObject().LocalRotation(), Engine::IdentityRotation());
    ASSERT_TRUE(manager->cameraTransform);
    EXPECT_EQ(manager->cameraTransform.Get(), &manager->VRCamera()->camera->GetTransform());
    EXPECT_EQ(world.time.targetFrameRate, manager->VRCamera()->targetFrameRate);
    EXPECT_TRUE(CameraBlocker::HasInstance());
    // The screen fader's overlay is drawn after the rendering camera.
    EXPECT_NE(manager->cameraTransform->Owner().GetComponent<Fade>(), nullptr);
    // The eye height is set at once: the head stands at the wanted height above the root.
    EXPECT_NEAR(manager->CameraPosition().y, manager->VRCamera()->defaultEyeLevelOffset, EPS);

    Ref<VRCamera> first = manager->VRCamera();
    manager->SnapToPosition({5.0f, 0.0f, 2.0f});
    const Vector3 placed = manager->CameraPosition();
    // Changed from outside, so that a second Initialize() writing the camera's own rate again
    // would show. The scene change in between checks that the manager and its camera outlive it.
    world.time.targetFrameRate = 30;
    world.LoadScene("B");
    manager->Initialize();

    EXPECT_EQ(world.FindObjectsOfType<VRCamera>().size(), 1u);
    EXPECT_EQ(manager->VRCamera(), first.Get());
    EXPECT_EQ(world.time.targetFrameRate, 30);
    ExpectNear(manager->CameraPosition(), placed, "placement kept");
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST(CameraManagerKindsTest, EachStoredKindGetsItsTemplateAndOnlyNoHMDSwitchesVrOff) {
    struct Case {
        VRCameraType type;
        const std::type_info& kind;
        bool vrEnabled;
    };
    const Case cases[] = {
        {VRCameraType::GenericHMD, typeid(VRCamera), true},
        {VRCameraType::SteamVROpenVR, typeid(SteamVRCamera), true},
        {VRCameraType::SteamVRNative, typeid(SteamVRCamera), true},
        {VRCameraType::PlayStationVR, typeid(PlayStationVRCamera), true},
        {VRCameraType::Fove, typeid(FoveVRCamera), true},
        {VRCameraType::Daydream, typeid(DaydreamCamera), true},
        {VRCameraType::NoHMD, typeid(NoHMDCamera), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // A new world for each kind, so that Instance() gives an uninitialised manager and no
        // camera is carried over from the case before.
        World world;
        ConsoleCapture capture(world.console);
        CameraTemplates::Register(world);
        OptionsPlayerPrefs::SetCameraType(static_cast<int>(c.type));
        // The path is built from the kind's name, for example Prefabs/Cameras/DaydreamCamera for
        // Daydream, so a changed name in ToString also changes where the template is looked up.
        EXPECT_EQ(CameraTemplatePath(c.type), "Prefabs/Cameras/" + ToString(c.type) + "Camera");

        CameraManager* manager = CameraManager::Instance();
        manager->Initialize();
        ASSERT_TRUE(manager->initialized);
        EXPECT_EQ(manager->CameraType(), c.type);
        EXPECT_EQ(typeid(*manager->VRCamera()), c.kind);
        EXPECT_EQ(Platform::VrService::Of(world).GetHeadset().IsVrEnabled(), c.vrEnabled);
        EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
    }
}

TEST(CameraManagerKindsTest, NoHMDSwitchesVrRenderingOffBeforeTheCameraExists) {
    World world;
    ConsoleCapture capture(world.console);
    OptionsPlayerPrefs::SetCameraType(static_cast<int>(VRCameraType::NoHMD));
    // Starts as true so that the test fails if the template is not run at all.
    bool vrEnabledWhileBuilding = true;
    // The template serves as a probe: it samples the VR state at the moment the manager builds the
    // camera, which a check after Initialize() could not tell.
    world.resources.RegisterTemplate(CameraTemplatePath(VRCameraType::NoHMD), [&vrEnabledWhileBuilding](World& w) {
        vrEnabledWhileBuilding = Platform::VrService::Of(w).GetHeadset().IsVrEnabled();
        return BuildCamera(w, 1.0f, false);
    });
    CameraManager::Instance()->Initialize();
    EXPECT_TRUE(CameraManager::Instance()->initialized);
    EXPECT_FALSE(vrEnabledWhileBuilding);
}

TEST(CameraManagerKindsTest, WithoutAUsableTemplateTheRigStaysUninitialisedAndAnswersFromItsRoot) {
    World world;
    ConsoleCapture capture(world.console);
    // A template without the camera component is as unusable as none.
    world.resources.RegisterTemplate(CameraTemplatePath(VRCameraType::Daydream),
                                     [](World& w) { return w.CreateObject("NotACamera"); });
    CameraManager* manager = CameraManager::Instance();
    manager->Initialize();

    EXPECT_FALSE(manager->initialized);
    EXPECT_EQ(manager->VRCamera(), nullptr);
    EXPECT_FALSE(CameraBlocker::HasInstance());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "No usable camera template at Prefabs/Cameras/DaydreamCamera"), 1);
    // The rejected object is gone after a frame, so nothing of the failed build stays in the
    // scene.
    world.Step();
    EXPECT_EQ(world.FindObject("NotACamera"), nullptr);

    // Placements still move the root, and the queries answer from it.
    manager->SnapToPosition({1.0f, 2.0f, 3.0f});
    // Has to cope with VRCamera() being null, and must leave the position set just before as it
    // was.
    manager->Calibrate();
    ExpectNear(manager->CameraPosition(), {1.0f, 2.0f, 3.0f}, "head at the root");
    ExpectNear(manager->CameraForward(), {0.0f, 0.0f, 1.0f}, "root's forward");

    SceneObject* hat = world.CreateObject("Hat");
    // Without a camera the attachment is refused with one error, and the hat is left without a
    // parent.
    manager->AttachToCamera(hat->GetTransform());
    EXPECT_EQ(hat->GetTransform().Parent(), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Cannot attach Hat to the camera"), 1);
}

// Each placement moves the root and the input rig alike; all but the turn
// re-derive the eye height from the head height of the moment.
TEST_F(CameraManagerTest, PlacementsMirrorOntoTheInputRigAndReDeriveTheEyeHeightExceptSnapToRotation) {
    SceneObject* anchorObject = world.CreateObject("Anchor");
    Engine::Transform& anchor = anchorObject->GetTransform();
    anchor.SetPositionAndRotation({3.0f, 1.0f, -2.0f}, M::Euler(0.0f, 90.0f, 0.0f));
    const Quaternion turned = M::Euler(0.0f, 45.0f, 0.0f);

    struct Case {
        const char* name;
        std::function<void()> place;
        Vector3 rootPosition;
        Quaternion rootRotation;
        bool reDerivesEyeHeight;
    };
    // A yaw of 10 that none of the placements asks for, so a rotation left alone can be told from
    // one that was reset or matched.
    const Quaternion start = M::Euler(0.0f, 10.0f, 0.0f);
    const std::vector<Case> cases = {
        {"SnapToAnchor", [&] { manager->SnapToAnchor(anchor, false); }, {3.0f, 1.0f, -2.0f}, start, true},
        {"SnapToPosition", [&] { manager->SnapToPosition({-1.0f, 0.5f, 4.0f}); }, {-1.0f, 0.5f, 4.0f}, start, true},
        {"SnapToRotation", [&] { manager->SnapToRotation(turned); }, {7.0f, 0.0f, 7.0f}, turned, false},
        {"ResetTransform", [&] { manager->ResetTransform(); }, {0.0f, 0.0f, 0.0f}, Engine::IdentityRotation(), true},
    };
    SetHead({0.0f, 0.2f, 0.0f});
    manager->Initialize();
    const float eye = manager->VRCamera()->defaultEyeLevelOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the root directly, past the manager, so the input rig is not told. The offset is
        // then derived for a head height of 0.2 before the head rises to 0.5, which gives each
        // case the same outdated offset to start from.
        manager->CacheTransform().SetPositionAndRotation({7.0f, 0.0f, 7.0f}, start);
        SetHead({0.0f, 0.2f, 0.0f});
        manager->ApplyEyeLevelOffset();
        rig->calls.clear();
        SetHead({0.0f, 0.5f, 0.0f});  // the head rose since the last placement

        c.place();

        ExpectNear(manager->CacheTransform().Position(), c.rootPosition, "root position");
        EXPECT_NEAR(M::Angle(manager->CacheTransform().Rotation(), c.rootRotation), 0.0f, 0.01f);
        // The input rig is not initialised, so no offset call joins the list: exactly one call is
        // expected, named like the placement.
        EXPECT_EQ(rig->calls, std::vector<std::string>{c.name});
        // A new derivation gives eye - 0.5, which puts the risen head back at the wanted height.
        // The turn leaves eye - 0.2, so the head then stands 0.3 higher.
        const float expectedLocalY = c.reDerivesEyeHeight ? eye - 0.5f : eye - 0.2f;
        EXPECT_NEAR(CameraObject().LocalPosition().y, expectedLocalY, EPS);
        EXPECT_NEAR(manager->VRCamera()->calibratedEyeLevelOffset, expectedLocalY, EPS);
    }
    EXPECT_FALSE(rig->matchRotation);

    manager->SnapToAnchor(anchor, true);
    EXPECT_NEAR(M::Angle(manager->CacheTransform().Rotation(), anchor.Rotation()), 0.0f, 0.01f);
    EXPECT_TRUE(rig->matchRotation);
    ExpectNear(rig->position, anchor.Position(), "input rig at the anchor");
}

TEST_F(CameraManagerTest, RotateAroundTurnsTheViewAboutTheHeadAndHandsOverOnlyTheRotation) {
    SetHead({0.4f, 0.0f, 0.3f});
    manager->Initialize();
    manager->SnapToPosition({2.0f, 0.0f, 1.0f});
    rig->calls.clear();
    const Vector3 headBefore = manager->CameraPosition();
    const Vector3 forwardBefore = manager->CameraForward();

    // Turning the root about itself would swing the head along an arc, so the turn is made about
    // the head and the root moves instead. With the head 0.5 off-centre (0.4 and 0.3), 30 degrees
    // shift the root by 2 * 0.5 * sin 15 = 0.26.
    manager->RotateAround({0.0f, 1.0f, 0.0f}, 30.0f);

    ExpectNear(manager->CameraPosition(), headBefore, "head stays");
    EXPECT_NEAR(M::SignedAngle(forwardBefore, manager->CameraForward(), {0.0f, 1.0f, 0.0f}), 30.0f, 0.01f);
    // The head is off-centre, so the root itself had to move.
    EXPECT_GT(M::Distance(manager->CacheTransform().Position(), {2.0f, 0.0f, 1.0f}), 0.1f);
    EXPECT_EQ(rig->calls, std::vector<std::string>{"SnapToRotation"});
    EXPECT_NEAR(M::Angle(rig->rotation, manager->CacheTransform().Rotation()), 0.0f, 0.01f);
    // The fake still holds the value from SnapToPosition, as the turn hands over a rotation and no
    // position.
    ExpectNear(rig->position, {2.0f, 0.0f, 1.0f}, "input rig position untouched");
}

TEST_F(CameraManagerTest, CalibrateCentresTheHeadAtEyeHeightAndHandsOffsetsOnlyToAnInitialisedInputRig) {
    SetHead({0.3f, 0.4f, -0.2f});
    manager->Initialize();
    manager->SnapToPosition({1.0f, 0.0f, 1.0f});
    const float eye = manager->VRCamera()->defaultEyeLevelOffset;
    rig->calls.clear();

    manager->Calibrate();
    // Each offset cancels the head's own: on x, -0.3 + 0.3 = 0, and on y, eye - 0.4 + 0.4 = eye.
    // Head and root then share the same x and z.
    ExpectNear(CameraObject().LocalPosition(), {-0.3f, eye - 0.4f, 0.2f}, "camera object");
    ExpectNear(manager->CameraPosition(), {1.0f, eye, 1.0f}, "head straight above the root");
    EXPECT_TRUE(rig->calls.empty());

    rig->initialized = true;
    manager->Calibrate();
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"ApplyHorizontalOffset", "ApplyEyeLevelOffset"}));
    ExpectNear(rig->horizontalOffset, {-0.3f, 0.0f, 0.2f}, "horizontal offset handed over");
    EXPECT_NEAR(rig->eyeLevelOffset, eye - 0.4f, EPS);
}

TEST(CameraManagerOffsetsTest, OffsetsSwitchedOffLeaveTheCameraObjectAndHandOverZeros) {
    struct Case {
        const char* name;
        float eyeLevel;
        // Stops both offsets. Its case uses an eye level of 1.5, so the zeros there cannot come
        // from a disabled eye level; in the other case the horizontal offset is still applied.
        bool dontApplyOffsets;
        Vector3 expectedLocalAfterCalibrate;
    };
    const Case cases[] = {
        // No eye-level adjustment: local height 0, whatever the head height.
        {"eye level 0", 0.0f, false, {-0.3f, 0.0f, -0.1f}},
        // Where attaching put it, untouched.
        {"dontApplyOffsets", 1.5f, true, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ConsoleCapture capture(world.console);  // the blocker without its template reports its missing overlay
        FakeInputRig* rig = world.CreateObject("InputRig")->AddComponent<FakeInputRig>();
        rig->initialized = true;
        CameraInputRig::SetProvider(world, [r = Ref<FakeInputRig>(rig)] { return r.Get(); });
        world.resources.RegisterTemplate(CameraTemplatePath(VRCameraType::Daydream), [c](World& w) {
            return BuildCamera(w, c.eyeLevel, c.dontApplyOffsets);
        });
        Platform::VrService::Of(world).SetHeadPosition({0.3f, 0.9f, 0.1f});
        world.Step();
        CameraManager* manager = CameraManager::Instance();
        manager->Initialize();
        manager->SnapToPosition({2.0f, 0.0f, 0.0f});
        manager->Calibrate();

        ExpectNear(manager->VRCamera()->GetTransform().LocalPosition(), c.expectedLocalAfterCalibrate, "camera object");
        // The fake starts at -99, so this proves that a zero was handed over and the call was not
        // skipped.
        EXPECT_EQ(rig->eyeLevelOffset, 0.0f);
        if (c.dontApplyOffsets) ExpectNear(rig->horizontalOffset, Vector3(0.0f), "zero horizontal offset");
    }
}

TEST_F(CameraManagerTest, DirectionQueriesFollowTheHead) {
    SetHead({0.0f, 0.0f, 0.0f}, M::Euler(0.0f, 90.0f, 0.0f));
    manager->Initialize();
    manager->SnapToPosition({1.0f, 0.5f, 0.0f});
    const Vector3 head = manager->CameraPosition();

    ExpectNear(manager->CameraForward(), {1.0f, 0.0f, 0.0f}, "forward turned right");
    ExpectNear(manager->CameraLookAt(), manager->CameraForward(), "look-at");
    ExpectNear(manager->CameraPositionGrounded(), {head.x, 0.5f, head.z}, "grounded");
    EXPECT_NEAR(manager->GetDistanceFromCamera(head + Vector3(3.0f, 4.0f, 0.0f)), 5.0f, EPS);
    // The offset (0, 3, 4) has length 5, so the full direction is (0, 0.6, 0.8). The flat one
    // drops the 3 and scales the 4 back to 1.
    ExpectNear(manager->GetDirectionFromCamera(head + Vector3(0.0f, 3.0f, 4.0f), false), {0.0f, 0.6f, 0.8f}, "3D");
    ExpectNear(manager->GetDirectionFromCamera(head + Vector3(0.0f, 3.0f, 4.0f), true), {0.0f, 0.0f, 1.0f}, "flat");
    // With the height dropped nothing is left to normalise, and the answer is the zero vector;
    // callers have to expect that.
    ExpectNear(manager->GetDirectionFromCamera(head - Vector3(0.0f, 2.0f, 0.0f), true), Vector3(0.0f), "straight below");
}

TEST_F(CameraManagerTest, ForwardYOnlyStaysHorizontalWhateverThePitchAndRoll) {
    manager->Initialize();
    const struct {
        Vector3 euler;
        Vector3 expected;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{-60.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{45.0f, 180.0f, 30.0f}, {0.0f, 0.0f, -1.0f}},
        {{80.0f, -90.0f, -70.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        SetHead(Vector3(0.0f), M::Euler(c.euler));
        const Vector3 flat = manager->CameraForwardYOnly();
        ExpectNear(flat, c.expected, "yaw only");
        // At a pitch of 80 the horizontal part of the view is just cos 80 = 0.17 long, so this
        // catches a result that was flattened without being scaled back to length 1.
        EXPECT_NEAR(M::Magnitude(flat), 1.0f, EPS);
    }
}

TEST_F(CameraManagerTest, ClosestOverlapIsByObjectPositionAndTheFirstListedWinsATie) {
    manager->Initialize();
    manager->ResetTransform();
    const Vector3 head = manager->CameraPosition();
    const int blockMask = Layers::GenerateLayerMask({Layers::CameraBlock});
    EXPECT_EQ(manager->ClosestCameraOverlap(blockMask), nullptr);

    // Boxes 3 wide reach 1.5 from their centre, so with the offsets used here, 1 at most, the head
    // is inside each of them. Their order has to come from the object positions.
    auto box = [&](const char* name, const Vector3& offset, int layer) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(head + offset);
        o->AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 3.0f, 3.0f});
        return o;
    };
    SceneObject* first = box("First", {1.0f, 0.0f, 0.0f}, Layers::CameraBlock);
    box("Second", {-1.0f, 0.0f, 0.0f}, Layers::CameraBlock);
    // Nearest so far at 0.1, yet on another layer: the mask has to drop it before distances are
    // compared.
    box("OtherLayer", {0.1f, 0.0f, 0.0f}, Layers::Wall);
    EXPECT_EQ(manager->OverlapCamera(blockMask).size(), 2u);
    EXPECT_EQ(manager->ClosestCameraOverlap(blockMask), first);

    SceneObject* nearer = box("Nearer", {0.0f, 0.0f, 0.5f}, Layers::CameraBlock);
    EXPECT_EQ(manager->ClosestCameraOverlap(blockMask), nearer);
}

TEST_F(CameraManagerTest, RaycastForwardLooksAlongTheViewWithinDistanceAndMask) {
    manager->Initialize();
    manager->ResetTransform();
    SceneObject* target = world.CreateObject("Target");
    target->SetLayer(Layers::GazeObject);
    target->GetTransform().SetPosition(manager->CameraPosition() + Vector3(0.0f, 0.0f, 5.0f));
    target->AddComponent<Engine::BoxCollider>();
    const int gaze = Layers::GenerateLayerMask({Layers::GazeObject});

    Engine::RaycastHit hit;
    ASSERT_TRUE(manager->RaycastForward(gaze, hit, 100.0f));
    EXPECT_EQ(hit.GetSceneObject(), target);
    // The box reaches 0.5 from its centre at 5, so its near face is at 4.5. The limit of 4 in the
    // next check falls just short of it.
    EXPECT_NEAR(hit.distance, 4.5f, EPS);
    EXPECT_FALSE(manager->RaycastForward(gaze, hit, 4.0f));
    EXPECT_FALSE(manager->RaycastForward(Layers::GenerateLayerMask({Layers::Wall}), hit, 100.0f));

    manager->RotateAround({0.0f, 1.0f, 0.0f}, 90.0f);
    EXPECT_FALSE(manager->RaycastForward(gaze, hit, 100.0f));
}

TEST_F(CameraManagerTest, AttachToCameraUsesOneAttachmentRootThatFollowsTheHead) {
    manager->Initialize();
    SceneObject* hat = world.CreateObject("Hat");
    hat->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    hat->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    manager->AttachToCamera(hat->GetTransform());

    Engine::Transform* root = hat->GetTransform().Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Owner().Name(), "AttachmentRoot");
    EXPECT_EQ(root->Parent(), manager->cameraTransform.Get());
    ExpectNear(hat->GetTransform().LocalPosition(), Vector3(0.0f), "local position reset");
    ExpectNear(hat->GetTransform().LocalScale(), Vector3(1.0f), "unit scale");

    SceneObject* glasses = world.CreateObject("Glasses");
    manager->AttachToCamera(glasses->GetTransform());
    EXPECT_EQ(glasses->GetTransform().Parent(), root);

    SetHead({0.2f, 0.1f, 0.0f}, M::Euler(0.0f, 30.0f, 0.0f));
    ExpectNear(hat->GetTransform().Position(), manager->CameraPosition(), "follows the head");

    // Gone: the next attachment makes a new one.
    world.Destroy(&root->Owner());
    world.Step();
    // The manager has to notice that its attachment root is gone. The checks go by name and
    // parent, since the old root pointer must not be used any more.
    SceneObject* scarf = world.CreateObject("Scarf");
    manager->AttachToCamera(scarf->GetTransform());
    ASSERT_NE(scarf->GetTransform().Parent(), nullptr);
    EXPECT_EQ(scarf->GetTransform().Parent()->Owner().Name(), "AttachmentRoot");
    EXPECT_EQ(scarf->GetTransform().Parent()->Parent(), manager->cameraTransform.Get());
}

TEST_F(CameraManagerTest, RenderScaleAndClipSettingsReachThePlatform) {
    manager->Initialize();
    VRCamera* camera = manager->VRCamera();
    Platform::Headset& headset = Platform::VrService::Of(world).GetHeadset();
    // Changed after Initialize() but before the first frame: the default is read in that frame, so
    // this value still counts.
    camera->defaultRenderScale = 1.5f;
    world.Step();  // first frame of the camera
    EXPECT_FLOAT_EQ(headset.RenderScale(), 1.5f);

    // A scale of 0 is rejected with one error, and the former 1.5 stays in force.
    camera->SetRenderScale(0.0f);
    EXPECT_FLOAT_EQ(headset.RenderScale(), 1.5f);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Render scale 0 refused"), 1);

    camera->SetCullingMask(0x30);
    camera->SetNearClipDistance(0.2f);
    camera->SetFarClipDistance(300.0f);
    EXPECT_EQ(camera->GetCullingMask(), 0x30);
    // Read from the engine camera as well, so the setter cannot pass by keeping the value in the
    // wrapper alone.
    EXPECT_EQ(camera->camera->cullingMask, 0x30);
    EXPECT_FLOAT_EQ(camera->GetNearClipDistance(), 0.2f);
    EXPECT_FLOAT_EQ(camera->GetFarClipDistance(), 300.0f);
}

} // namespace
