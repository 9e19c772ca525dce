/*
 * Checks how a VRScene opens on its first frame: the camera is made ready, input and hands are
 * requested through hooks, the rig is moved to the scene's anchor, and the scene's own
 * Initialize() runs last. Scenes, hooks and the fake rig append lines to one log kept in the
 * World, so tests can compare the order of steps as well as the final state. The fixture installs
 * camera templates, rig provider and hooks before a scene is loaded, and Open() loads one and runs
 * a frame. The last test leaves the input layer out.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/core/camera/CameraInputRig.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTemplates.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/scene/VRScene.h"
#include "framework/core/scene/VRSceneInputHooks.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Vector3;
using Hand = VRSceneInputHooks::Hand;

namespace {

using TestSupport::ExpectNear;

using Lines = std::vector<std::string>;

/// Where every step of the opening writes, so the tests can read the order.
struct OpeningLog {
    Lines lines;
};

// Relies on Value() handing back the same object for the same world, since the writers and the
// tests reach the log through separate calls.
OpeningLog& LogOf(Engine::World& world) { return world.Value<OpeningLog>(); }

class TitleScene : public VRScene<TitleScene> {
public:
    int initializeCount = 0;

protected:
    void OnCreate() override {
        // The override replaces the base step, so the base version has to be called by hand.
        VRScene::OnCreate();
        LogOf(GetWorld()).lines.push_back("Title.OnCreate");
    }
    void Initialize() override {
        ++initializeCount;
        LogOf(GetWorld()).lines.push_back("Title.Initialize");
    }
};

class LobbyScene : public VRScene<LobbyScene> {
protected:
    void Initialize() override { LogOf(GetWorld()).lines.push_back("Lobby.Initialize"); }
};

/// Stands in for the input hub's rig under the controllers.
class FakeInputRig : public CameraInputRig {
public:
    explicit FakeInputRig(Engine::World& world) : world(world) {}
    bool IsInitialized() const override { return true; }
    void SnapToAnchor(Engine::Transform& anchor, bool matchRotation) override {
        // Gives lines such as "rig.SnapToAnchor LobbyAnchor rotated". RigCalls() filters on the
        // "rig." prefix, so the lines logged here must keep it.
        log.push_back("rig.SnapToAnchor " + anchor.Owner().Name() + (matchRotation ? " rotated" : ""));
    }
    void SnapToPosition(const Vector3&) override { log.push_back("rig.SnapToPosition"); }
    void SnapToRotation(const Engine::Quaternion&) override { log.push_back("rig.SnapToRotation"); }
    void ResetTransform() override { log.push_back("rig.ResetTransform"); }
    void ApplyHorizontalOffset() override {}
    void ApplyEyeLevelOffset() override {}

private:
    Engine::World& world;
    // This initialiser reads the world member, so world must stay declared above it.
    Lines& log = LogOf(world).lines;
};

/// Stands in for a hand-set manager placed in a scene.
struct FakeHandManager : Engine::Component {
    bool hideHandsOnStart = false;
};

/// Stands in for the controllers' hands.
struct FakeHands {
    bool rightShown = false;
    bool leftShown = false;
    int customHandsInitialized = 0;
};

class VRSceneTest : public ::testing::Test {
protected:
    VRSceneTest() {
        CameraTemplates::Register(world);
        // The lambdas capture the fixture and read rig and hands when called, so they see the
        // current state of both.
        CameraInputRig::SetProvider(world, [this]() -> CameraInputRig* { return &rig; });

        // The input layer's side: what the hub and the hand manager would do.
        VRSceneInputHooks& hooks = VRSceneInputHooks::Of(world);
        hooks.initializeInput = [this] {
            // Records whether the camera manager was initialized at the moment input is requested,
            // so one log line proves that the camera comes first.
            Trace().push_back(std::string("input.Initialize camera ") +
                            (CameraManager::Instance()->initialized ? "ready" : "missing"));
        };
        hooks.showHand = [this](Hand hand) {
            Trace().push_back(hand == Hand::Right ? "hand.Right" : "hand.Left");
            (hand == Hand::Right ? hands.rightShown : hands.leftShown) = true;
        };
        hooks.initializeCustomHands = [this] {
            FakeHandManager* manager = world.FindObjectOfType<FakeHandManager>();
            // A scene without a manager leaves no line and no count, which is how the Bare case
            // expects 0.
            if (!manager) return;
            Trace().push_back("hands.InitializeCustomHands");
            ++hands.customHandsInitialized;
            // Hides hands that showHand has already shown. This hook has to run after showHand, or
            // the hands would end up visible in HiddenHands.
            if (manager->hideHandsOnStart) hands.rightShown = hands.leftShown = false;
        };

        world.RegisterScene("Title", [](Engine::World& w) {
            Engine::SceneObject* anchor = w.CreateObject("TitleAnchor");
            // A yaw of 90 degrees turns forward from +z to +x, so a rig that took only the
            // position would fail the direction check.
            anchor->GetTransform().SetPositionAndRotation(Vector3(2.0f, 0.5f, -3.0f), Engine::Math::Euler(0.0f, 90.0f, 0.0f));
            // The anchor is assigned after AddComponent(), so it may still be unset during
            // OnCreate(). The opening waits for the first frame and finds it.
            w.CreateObject("Title")->AddComponent<TitleScene>()->initialCameraAnchor = &anchor->GetTransform();
        });
        world.RegisterScene("Lobby", [](Engine::World& w) {
            Engine::SceneObject* anchor = w.CreateObject("LobbyAnchor");
            anchor->GetTransform().SetPosition(Vector3(-4.0f, 0.0f, 7.0f));
            w.CreateObject("Lobby")->AddComponent<LobbyScene>()->initialCameraAnchor = &anchor->GetTransform();
        });
        // Sets no anchor, which selects the path that resets the rig to the origin.
        world.RegisterScene("Bare", [](Engine::World& w) { w.CreateObject("Bare")->AddComponent<LobbyScene>(); });
        world.RegisterScene("HiddenHands", [](Engine::World& w) {
            w.CreateObject("Bare")->AddComponent<LobbyScene>();
            w.CreateObject("HandManager")->AddComponent<FakeHandManager>()->hideHandsOnStart = true;
        });
        world.RegisterScene("CustomHands", [](Engine::World& w) {
            w.CreateObject("Bare")->AddComponent<LobbyScene>();
            w.CreateObject("HandManager")->AddComponent<FakeHandManager>();
        });
    }

    Lines& Trace() { return LogOf(world).lines; }
    /// What reached the input rig.
    Lines RigCalls() {
        Lines out;
        for (const std::string& line : Trace())
            if (line.starts_with("rig.")) out.push_back(line);
        return out;
    }

    /// Loads a scene and runs its first frame.
    void Open(const char* scene) {
        // Clears the log only. The flags and the counter in hands carry over from a scene opened
        // earlier in the same test.
        Trace().clear();
        world.LoadScene(scene);
        world.Step();
    }

    int CameraCount() { return static_cast<int>(world.FindObjectsOfType<VRCamera>().size()); }
    // This is the camera manager's own transform, which really moves, whereas FakeInputRig only
    // logs what it is told.
    Engine::Transform& Rig() { return CameraManager::Instance()->CacheTransform(); }

    // Declared first because capture and rig are built from it; it is also destroyed after them.
    Engine::World world;
    ConsoleCapture capture{world.console};
    FakeInputRig rig{world};
    FakeHands hands;
};

TEST_F(VRSceneTest, OpeningRunsOnceInOrderBeforeTheScenesOwnSetUp) {
    Trace().clear();
    world.LoadScene("Title");
    EXPECT_EQ((Lines{"Title.OnCreate"}), Trace()) << "nothing of the opening runs at creation";
    EXPECT_FALSE(CameraManager::HasInstance());

    world.Step();
    EXPECT_EQ((Lines{"Title.OnCreate", "input.Initialize camera ready", "hand.Right", "hand.Left",
                     "rig.SnapToAnchor TitleAnchor rotated", "Title.Initialize"}),
              Trace());

    ASSERT_TRUE(CameraManager::Instance()->initialized);
    EXPECT_EQ(1, CameraCount());
    ExpectNear(Rig().Position(), Vector3(2.0f, 0.5f, -3.0f), 1e-5f);
    ExpectNear(Rig().Forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-5f);
    EXPECT_TRUE(hands.rightShown && hands.leftShown);
    EXPECT_EQ(TitleScene::Instance(), world.FindObjectOfType<TitleScene>());

    // Further frames must not run the opening again, so the count stays at 1.
    world.RunFrames(3);
    EXPECT_EQ(1, TitleScene::Instance()->initializeCount);
    EXPECT_EQ(0, capture.Count(LogSeverity::Error));
    EXPECT_EQ(0, capture.Count(LogSeverity::Warning));
}

TEST_F(VRSceneTest, LaterScenesResnapTheRigWithoutASecondCamera) {
    Open("Title");
    const CameraManager* manager = CameraManager::Instance();
    // Kept to compare addresses after the next load: an equal pointer shows that the camera was
    // reused, not rebuilt.
    const Engine::Transform* head = manager->cameraTransform.Get();
    ASSERT_NE(nullptr, head);

    Open("Lobby");
    EXPECT_EQ(manager, CameraManager::Instance());
    EXPECT_EQ(head, CameraManager::Instance()->cameraTransform.Get());
    EXPECT_EQ(1, CameraCount());
    EXPECT_FALSE(TitleScene::HasInstance()) << "the root goes with its scene";
    ExpectNear(Rig().Position(), Vector3(-4.0f, 0.0f, 7.0f), 1e-5f);
    ExpectNear(Rig().Forward(), Vector3(0.0f, 0.0f, 1.0f), 1e-5f);  // the anchor's rotation is matched
    EXPECT_EQ((Lines{"rig.SnapToAnchor LobbyAnchor rotated"}), RigCalls());
    EXPECT_EQ("input.Initialize camera ready", Trace().front()) << "the hub is asked every scene; it acts once";
    EXPECT_EQ("Lobby.Initialize", Trace().back());
}

// One row of the table: the scene to open after Title and the state expected afterwards. The rig
// is checked only when rigAtOrigin is true.
struct SceneCase {
    const char* scene;
    bool rigAtOrigin;
    bool handsShown;
    int customHandsInitialized;
};
// GoogleTest finds this by argument type and prints the scene name in failures instead of the raw
// bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class VRSceneDataTest : public VRSceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(VRSceneDataTest, AnchorAndHandSetComeFromTheScene) {
    const SceneCase& c = GetParam();
    Open("Title");  // leaves the rig turned and away from the origin

    Open(c.scene);
    // The rig comes from (2, 0.5, -3) facing +x, so standing at the origin facing +z proves a real
    // reset and not an untouched start.
    if (c.rigAtOrigin) {
        ExpectNear(Rig().Position(), Vector3(0.0f), 1e-5f);
        ExpectNear(Rig().Forward(), Vector3(0.0f, 0.0f, 1.0f), 1e-5f);
        EXPECT_EQ((Lines{"rig.ResetTransform"}), RigCalls());
    }
    EXPECT_EQ(c.handsShown, hands.rightShown);
    EXPECT_EQ(c.handsShown, hands.leftShown);
    // Title has no hand manager and adds nothing to the counter, so the total comes from the
    // second scene alone.
    EXPECT_EQ(c.customHandsInitialized, hands.customHandsInitialized);
    EXPECT_EQ("Lobby.Initialize", Trace().back()) << "the scene's own set-up comes last";
    EXPECT_EQ(0, capture.Count(LogSeverity::Error));
}

INSTANTIATE_TEST_SUITE_P(Scenes, VRSceneDataTest,
                         ::testing::Values(SceneCase{"Bare", true, true, 0},
                                           SceneCase{"CustomHands", true, true, 1},
                                           SceneCase{"HiddenHands", true, false, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Uses no fixture, since VRSceneTest would install the hooks and the rig provider. With neither
// set, the opening must still place the camera at the anchor, run Initialize() once and log no
// error.
TEST(VRSceneWithoutInput, OpensWithTheCameraAloneWhenNoInputLayerIsInstalled) {
    Engine::World world;
    ConsoleCapture capture{world.console};
    CameraTemplates::Register(world);
    world.RegisterScene("Title", [](Engine::World& w) {
        Engine::SceneObject* anchor = w.CreateObject("TitleAnchor");
        anchor->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 1.0f));
        w.CreateObject("Title")->AddComponent<TitleScene>()->initialCameraAnchor = &anchor->GetTransform();
    });
    world.LoadScene("Title");
    world.Step();
    ASSERT_TRUE(CameraManager::Instance()->initialized);
    ExpectNear(CameraManager::Instance()->CacheTransform().Position(), Vector3(1.0f, 0.0f, 1.0f), 1e-5f);
    EXPECT_EQ(1, TitleScene::Instance()->initializeCount);
    EXPECT_EQ(0, capture.Count(LogSeverity::Error));
}

} // namespace
