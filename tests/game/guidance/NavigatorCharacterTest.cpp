/*
 * Exercises the guide character: its voice and lip sync, where it looks, its rod and its speech
 * balloon. Speak puts a clip on the voice source and starts a voice event; while that voice lasts,
 * the lip sync reads the clip's samples at the playing moment and turns them into a blend shape
 * weight on the mouth. Speaking ends when the voice reports its end or, failing that, after a time
 * limit. The balloon tests open the window with its tween and then check its scale against the
 * camera's distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/guidance/navigator/Navigator.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "game/guidance/navigator/RealtimeLipsync.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/game/guidance/NavigatorTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

class NavigatorCharacterTest : public NavigatorTest::GuideTest {
protected:
    // The navigator is initialised here, so each test starts with the rod already hidden.
    void SetUp() override {
        manager = BuildGuide();
        navigator = manager->navigator.Get();
        navigator->Initialize();
        lipsync = navigator->lipsync.Get();
    }

    // Reads the weight back from the mesh, so the tests check what reached the face and not just
    // what the lip sync worked out.
    float MouthWeight() const {
        return lipsync->blendMesh->GetBlendShapeWeight(lipsync->mouthBlendShape);
    }

    FishingNavigatorManager* manager = nullptr;
    Navigator* navigator = nullptr;
    RealtimeLipsync* lipsync = nullptr;
};

// --- lip sync --------------------------------------------------------------------------

struct LipsyncCase {
    const char* name;
    int frames;     // clip frames per channel
    int frequency;
    float sample;   // every sample's value
    float afterSecs;
    // A negative position means that the case does not check it.
    int readPosition;
    float weight;
};

class LipsyncTest : public NavigatorCharacterTest, public ::testing::WithParamInterface<LipsyncCase> {};

TEST_P(LipsyncTest, ReadsTheWindowAtThePlayingMoment) {
    const LipsyncCase& c = GetParam();
    // The clip has one channel, so the number of frames is also the number of samples.
    auto clip = Platform::AudioClip::Create("Test", 1, c.frequency, std::vector<float>(static_cast<size_t>(c.frames), c.sample));
    navigator->voice->clip = clip;
    lipsync->audioSource = navigator->voice.Get();
    // The lip sync is started directly and not through Speak, so no voice event takes part and
    // only the world's clock moves the reading position.
    lipsync->Play();
    world.RunSeconds(c.afterSecs);
    if (c.readPosition >= 0) {
        EXPECT_EQ(lipsync->readPosition, c.readPosition);
    }
    EXPECT_NEAR(lipsync->clampedLipsync, c.weight, 1e-3);
    EXPECT_NEAR(MouthWeight(), c.weight, 1e-3);
}

// 48000 frames at 48000 Hz last 1 s, so after 2 s the position is held at the last index, 47999.
// The 32-frame clip is held at 31 in the same way, but it is too short to fill the window and
// gives 0 although its samples are all 1. The sample of -0.1 gives 30, so negative samples open
// the mouth too.
INSTANTIATE_TEST_SUITE_P(Clips, LipsyncTest,
                         ::testing::Values(LipsyncCase{"PastTheEndStaysOnTheLastSample", 48000, 48000, 0.5f, 2.0f, 47999, 80.0f},
                                           LipsyncCase{"QuietVoice", 48000, 48000, -0.1f, 0.5f, -1, 30.0f},
                                           LipsyncCase{"ShorterThanTheWindowIsSilent", 32, 48000, 1.0f, 0.5f, 31, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorCharacterTest, GeneratedVoiceClipMovesTheMouthUntilTheVoiceEnds) {
    auto clip = Platform::AudioClip::Load(world, "Audio/Navigator/VO_ELSU_0001");
    ASSERT_NE(clip, nullptr) << "the build speaks every clip into the generated resource root";
    EXPECT_GT(clip->Length(), 0.3f);
    navigator->Speak(clip, "PLAY_VO_ELSU_0001");
    EXPECT_TRUE(navigator->IsSpeaking());
    EXPECT_FLOAT_EQ(navigator->voice->Volume(), 0.0f) << "the clip is never heard";
    float loudest = 0.0f;
    std::vector<float> weights;
    // The condition also serves as the sampler. It records the weight before it asks whether the
    // voice has ended, so the last frame is included.
    ASSERT_TRUE(RunUntil([&] {
        loudest = std::max(loudest, MouthWeight());
        weights.push_back(MouthWeight());
        return !navigator->IsSpeaking();
    }));
    EXPECT_GT(loudest, 5.0f) << "spoken samples open the mouth";
    // Together with the peak above, this rules out both a mouth that stays shut and one that stays
    // open for the whole clip.
    EXPECT_GT(std::count_if(weights.begin(), weights.end(), [](float w) { return w < 1.0f; }), 0) << "pauses close it";
    EXPECT_FALSE(lipsync->isPlaying) << "the voice's end stops the lip sync";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(NavigatorCharacterTest, SpeakingWithoutAVoiceEventSetsTheClipOnly) {
    // One second of a constant 0.5 would open the mouth if the lip sync ran, so a weight of 0
    // shows that it was never started.
    auto clip = Platform::AudioClip::Create("Tone", 1, 1000, std::vector<float>(1000, 0.5f));
    navigator->Speak(clip, "");
    EXPECT_EQ(navigator->voice->clip, clip);
    EXPECT_FALSE(navigator->IsSpeaking());
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(MouthWeight(), 0.0f);
}

TEST_F(NavigatorCharacterTest, AVoiceWhoseEndNeverComesEndsAfterItsClipAndOneSecond) {
    // 500 frames at 1000 Hz last 0.5 s, so with the extra second speaking must end at 1.5 s. The
    // checks stand on both sides of that, at 1.4 s and 1.6 s.
    auto clip = Platform::AudioClip::Create("Tone", 1, 1000, std::vector<float>(500, 0.5f));
    navigator->Speak(clip, "PLAY_VO_NOT_IN_ANY_BANK");
    EXPECT_TRUE(navigator->IsSpeaking());
    world.RunSeconds(1.4);
    EXPECT_TRUE(navigator->IsSpeaking());
    world.RunSeconds(0.2);
    EXPECT_FALSE(navigator->IsSpeaking());
    EXPECT_FALSE(lipsync->isPlaying);
    EXPECT_EQ(Warnings("did not report its end"), 1);
}

TEST_F(NavigatorCharacterTest, QuietStopsTheVoiceAndSpeakingEndsWithItsReport) {
    auto clip = Platform::AudioClip::Load(world, "Audio/Navigator/VO_ELSU_0001");
    navigator->Speak(clip, "PLAY_VO_ELSU_0001");
    world.RunFrames(5);
    // Quiet only stops the voice. The speaking state is cleared by the voice's own end report,
    // which arrives with the next step.
    navigator->Quiet();
    EXPECT_TRUE(navigator->IsSpeaking()) << "until the stopped voice reports its end";
    world.Step();
    EXPECT_FALSE(navigator->IsSpeaking());
    // Gives a watch that was still pending time to run out and log its warning.
    world.RunSeconds(3.0);
    EXPECT_EQ(Warnings(), 0) << "the watch of the stopped voice stays quiet";
}

// --- look-at, rod, animation events -------------------------------------------------------

TEST_F(NavigatorCharacterTest, ALockedLookAtIgnoresStopsButTakesNewTargets) {
    Engine::SceneObject* target = world.CreateObject("Target");
    navigator->LookAt(&target->GetTransform());
    navigator->LockLookAt(true);
    // The lock turns this stop into a no-op, while the LookAt below still replaces the target.
    navigator->StopLookAt();
    EXPECT_TRUE(navigator->lookAtIk->LookingAt());
    Engine::SceneObject* other = world.CreateObject("Other");
    navigator->LookAt(&other->GetTransform());
    EXPECT_EQ(navigator->lookAtIk->lookAtTarget.Get(), &other->GetTransform());
    navigator->LockLookAt(false);
    // With the lock gone, the stop works again, here asked for by its name as an animation would
    // do it.
    navigator->AnimationEvent("StopLookAt");
    EXPECT_FALSE(navigator->lookAtIk->LookingAt());
    // Goes through the owner's message dispatch instead of a direct call, so it also checks that
    // the navigator answers to this message name with a string argument.
    navigator->Owner().SendMessage("AnimationEvent", std::string("LookAtCamera"));
    EXPECT_TRUE(navigator->lookAtIk->LookingAt());
}

TEST_F(NavigatorCharacterTest, RodIsHiddenByInitializeAndShownOnRequest) {
    EXPECT_FALSE(navigator->rod->ActiveSelf());
    manager->ShowRod();
    EXPECT_TRUE(navigator->rod->ActiveSelf());
}

// --- the balloon ---------------------------------------------------------------------------

struct BalloonCase {
    const char* name;
    float distance;
    float scale;
};

class BalloonScaleTest : public NavigatorCharacterTest, public ::testing::WithParamInterface<BalloonCase> {};

TEST_P(BalloonScaleTest, KeepsItsSizeAtAnyDistance) {
    NavigatorWindow* window = manager->navigatorWindow.Get();
    // The scale is distance times 0.5, held between 0.6 and 3. At 1 the product 0.5 is raised to
    // 0.6, at 4 it is 2, and at 10 the product 5 is lowered to 3.
    window->minWindowScale = 0.6f;
    window->maxWindowScale = 3.0f;
    window->scalePerUnit = 0.5f;
    const Engine::Vector3 balloon = window->GetTransform().Position();
    // The camera is placed relative to the balloon's own position, so the distance between them is
    // exactly the parameter.
    ZUNT::VR::CameraManager::Instance()->SnapToPosition(balloon + Engine::Vector3(0.0f, 0.0f, GetParam().distance));
    bool called = false;
    window->Show([&called] { called = true; });
    ASSERT_TRUE(RunUntil([window] { return window->isPanelShow; }));
    EXPECT_TRUE(called);
    // The show tween also changes the scale, so the size is read one frame after it has finished.
    world.Step();
    EXPECT_NEAR(window->GetTransform().LocalScale().x, GetParam().scale, 1e-4);
    EXPECT_NEAR(window->GetCurrentDistanceWindowScale(), GetParam().scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Distances, BalloonScaleTest,
                         ::testing::Values(BalloonCase{"OneMetreIsHeldAtTheSmallest", 1.0f, 0.6f},
                                           BalloonCase{"FourMetresScaleWithDistance", 4.0f, 2.0f},
                                           BalloonCase{"TenMetresIsHeldAtTheLargest", 10.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorCharacterTest, StoppingTheBalloonFinishesItsTweenOnce) {
    NavigatorWindow* window = manager->navigatorWindow.Get();
    int shown = 0;
    window->Show([&shown] { ++shown; });
    world.Step();
    // Stopping a running show completes it: the callback runs and the panel counts as shown. The
    // step before makes sure that the tween is under way.
    window->StopWindowAnimation();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(window->isPanelShow);
    EXPECT_FALSE(window->IsAnimateWidndow());
    window->StopWindowAnimation();
    EXPECT_EQ(shown, 1) << "a finished tween does not report again";
}

} // namespace
