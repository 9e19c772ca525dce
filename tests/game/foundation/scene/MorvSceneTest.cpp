#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingDisplay2D.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "platform/vr/VrService.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::CameraManager;
using ZUNT::VR::Fade;
using ZUNT::VR::Morv::LoadingDisplay2D;

namespace {

/// What one frame of the opening looked like, sampled after the frame.
struct FrameSample {
    bool displayShowing = false;
    bool overlayDrawn = false;
    float overlayAlpha = 0.0f;
    float overlayRed = 0.0f;
    bool calibrated = false;
};

class MorvSceneTest : public SceneFlowFixture {
protected:
    MorvSceneTest() {
        // The head sits off the rig's centre, so the calibration shows in the camera's offset.
        Platform::VrService::Of(world).SetHeadPosition(Engine::Vector3(0.3f, 0.0f, 0.2f));
    }

    FrameSample Sample() {
        FrameSample s;
        s.displayShowing = LoadingDisplay2D::HasInstance() && LoadingDisplay2D::Instance()->Showing();
        const Fade::State& overlay = Fade::Of(world);
        s.overlayDrawn = overlay.IsEnabled;
        s.overlayAlpha = overlay.CurrentColor.a;
        s.overlayRed = overlay.CurrentColor.r;
        const ZUNT::VR::VRCamera* camera = CameraManager::HasInstance() ? CameraManager::Instance()->VRCamera() : nullptr;
        s.calibrated = camera && std::fabs(camera->calibratedHorizontalOffset.x + 0.3f) < 1e-4f;
        return s;
    }
    /// Loads the probe scene outside a frame (it is built at once) and samples frames 1 to count.
    std::vector<FrameSample> Open(const ProbeSettings& settings, int count) {
        RegisterProbeScene(world, "Probe", settings);
        // Calibrated by an earlier opening of this run: back to uncalibrated, so this one shows.
        if (CameraManager::HasInstance())
            if (ZUNT::VR::VRCamera* camera = CameraManager::Instance()->VRCamera())
                camera->calibratedHorizontalOffset = Engine::Vector3(0.0f);
        world.LoadScene("Probe");
        std::vector<FrameSample> frames(1);  // frame 0: before the first frame
        for (int i = 0; i < count; ++i) {
            world.Step();
            frames.push_back(Sample());
        }
        return frames;
    }
    /// The first frame in which the sample holds, or -1.
    static int FirstFrame(const std::vector<FrameSample>& frames, bool (*test)(const FrameSample&)) {
        for (size_t i = 1; i < frames.size(); ++i)
            if (test(frames[i])) return static_cast<int>(i);
        return -1;
    }
};

// The opening frame by frame: shown in the dark from the first frame, the
// preparation, the calibration the frame it ends, then one frame later the
// display hides and the fade-in begins (or, without a fade, the scene shows).
TEST_F(MorvSceneTest, TheOpeningFrameByFrame) {
    struct Case {
        const char* name;
        float fadeInSecs;
        bool dontShowLoading2D;
        int prepareFrames;
        int calibrated;      // frame of the calibration
        int revealStarts;    // first frame whose overlay is no longer fully opaque
        int fadeInFinished;  // frame of OnFadeInFinished
    };
    // At 60 frames a second a 1 s fade lowers the overlay over 60 or 61 steps
    // (the sum of the frame times lands just short of 1) and reports in the
    // frame after it reaches clear.
    const Case cases[] = {
        {"fade 1 s", 1.0f, false, 0, 2, 3, 64},
        {"fade 0 shows at once", 0.0f, false, 0, 2, 3, 3},
        {"negative fade shows at once", -1.0f, false, 0, 2, 3, 3},
        {"no loading display", 1.0f, true, 0, 2, 3, 64},
        {"no loading display, no fade", 0.0f, true, 0, 2, 3, 3},
        {"five frames of preparation", 0.5f, false, 5, 7, 8, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeSettings settings;
        settings.fadeInSecs = c.fadeInSecs;
        settings.dontShowLoading2D = c.dontShowLoading2D;
        settings.prepareFrames = c.prepareFrames;
        Events() = {};
        const long long start = Frame();
        std::vector<FrameSample> frames = Open(settings, 80);
        auto at = [&](const char* what) { return static_cast<int>(Events().At(what) - start); };

        EXPECT_EQ(at("Probe.FirstFrame"), 1);
        EXPECT_EQ(at("Probe.PrepareStart"), 1);
        EXPECT_EQ(at("Probe.PrepareEnd"), c.calibrated);
        EXPECT_EQ(FirstFrame(frames, [](const FrameSample& s) { return s.calibrated; }), c.calibrated);
        EXPECT_EQ(FirstFrame(frames, [](const FrameSample& s) { return !s.overlayDrawn || s.overlayAlpha < 1.0f; }),
                  c.revealStarts);
        EXPECT_EQ(at("Probe.FadeInFinished"), c.fadeInFinished);

        // Dark until the reveal, shown from the first frame until then (unless told not to).
        for (int f = 1; f < c.revealStarts; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            EXPECT_TRUE(frames[f].overlayDrawn);
            EXPECT_EQ(frames[f].overlayAlpha, 1.0f);
            EXPECT_EQ(frames[f].displayShowing, !c.dontShowLoading2D);
            // While shown, the display's pulse is the overlay's colour (from its
            // second frame on, when it first runs in a run); without it, plain black.
            if (c.dontShowLoading2D) { EXPECT_EQ(frames[f].overlayRed, 0.0f); }
            else if (f >= 2) { EXPECT_GT(frames[f].overlayRed, 0.0f); }
        }
        EXPECT_FALSE(frames[c.revealStarts].displayShowing);
        EXPECT_FALSE(frames.back().overlayDrawn);
        // The display exists from the first frame even when the scene never shows it.
        EXPECT_TRUE(LoadingDisplay2D::HasInstance());
        EXPECT_TRUE(world.application.backButtonLeavesApp);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MorvSceneTest, TheRigStandsAtTheAnchorOrAtItsDefaultPlace) {
    CameraManager::Instance()->GetTransform().SetPosition(Engine::Vector3(5.0f, 1.0f, 5.0f));
    ProbeSettings settings;
    settings.anchor = false;
    Open(settings, 1);
    EXPECT_EQ(CameraManager::Instance()->GetTransform().Position(), Engine::Vector3(0.0f));

    settings.anchor = true;
    Open(settings, 1);
    const Engine::Transform& rig = CameraManager::Instance()->GetTransform();
    EXPECT_NEAR(rig.Position().x, PROBE_ANCHOR.x, 1e-5f);
    EXPECT_NEAR(rig.Position().z, PROBE_ANCHOR.z, 1e-5f);
    EXPECT_NEAR(rig.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(MorvSceneTest, TheBackKeyQuitsEvenDuringTheDarkOpening) {
    ProbeSettings settings;
    settings.prepareFrames = -1;  // never ready: the screen stays dark
    Open(settings, 10);
    EXPECT_TRUE(Fade::Of(world).IsEnabled);
    Platform::VrService::Of(world).PressKey(Platform::KeyCode::Escape);
    world.RunFrames(100);
    EXPECT_TRUE(world.application.quitRequested);
    EXPECT_EQ(Frame(), 11);  // the frame the key went down was the last
}

// A preparation that never ends keeps the screen dark, as it must, but says so
// once after 30 s instead of leaving the player in the dark without a word.
TEST_F(MorvSceneTest, APreparationThatNeverEndsIsReportedOnceAfterThirtySeconds) {
    ProbeSettings settings;
    settings.prepareFrames = -1;
    Open(settings, 29 * 60);
    EXPECT_EQ(Errors(), 0);
    world.RunSeconds(2.0);
    EXPECT_EQ(Errors("[MorvScene] Scene Probe is still preparing after 30 seconds; still waiting"), 1);
    world.RunSeconds(60.0);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(LoadingDisplay2D::Instance()->Showing());
    EXPECT_EQ(Fade::Of(world).CurrentColor.a, 1.0f);
    EXPECT_EQ(Events().At("Probe.PrepareEnd"), -1);
}

TEST_F(MorvSceneTest, ATransitionNameMissingFromTheTableChangesNothing) {
    ProbeSettings settings;
    settings.rows = {RowTo("Target", false)};
    RegisterProbeScene(world, "Target", {});
    Open(settings, 5);

    ProbeScene::Instance()->PlaySceneTransition("Nowhere");
    EXPECT_EQ(Errors("[SceneTransitioner] Scene transition Nowhere is not in the transition table of scene Probe!"), 1);
    SceneTransitioner* transitioner = SceneTransitioner::Instance();
    EXPECT_FALSE(transitioner->transitionRequested);
    world.RunFrames(120);
    EXPECT_EQ(Active(), "Probe");
    EXPECT_FALSE(Fade::Of(world).IsEnabled);

    // A row that is there still works afterwards.
    ProbeScene::Instance()->PlaySceneTransition("Target");
    EXPECT_GT(RunUntilActive("Target", 200), 0);
    EXPECT_EQ(Errors(), 1);
}

} // namespace
