#include <gtest/gtest.h>

#include <string>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingScene.h"
#include "platform/render/Camera.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::CameraManager;
using ZUNT::VR::Fade;
using ZUNT::VR::ResourceLoader;
using ZUNT::VR::SceneLoader;
using ZUNT::VR::ScreenFader;
using ZUNT::VR::Morv::LoadingScene;

namespace {

class SceneTransitionerTest : public SceneFlowFixture {
protected:
    /// Opens "Source" with the given rows (and a plain "Target"), past its fade-in.
    void OpenSource(std::vector<Row> rows) {
        ProbeSettings source;
        source.rows = std::move(rows);
        RegisterProbeScene(world, "Source", source);
        RegisterProbeScene(world, "Target", {});
        RegisterProbeScene(world, "Other", {});
        world.LoadScene("Source");
        world.RunFrames(70);
        ASSERT_EQ(Active(), "Source");
        ASSERT_FALSE(Fade::Of(world).IsEnabled);
    }
    SceneTransitioner& Transitioner() { return *SceneTransitioner::Instance(); }
    bool PreloadExists() const { return world.FindObjectOfType<ProbePreloadRequest>(true) != nullptr; }
    Engine::Camera* ViewCamera() { return CameraManager::Instance()->VRCamera()->camera.Get(); }
};

TEST_F(SceneTransitionerTest, ADirectChangeFadesOutThenActivatesTheLoadedScene) {
    OpenSource({RowTo("Target", false)});
    int beforeChange = 0;
    SceneLoader::Instance()->AddOnBeforeSceneChangeDelegate(nullptr, "test", [&] {
        ++beforeChange;
        Events().Note(world, "BeforeChange");
    });

    const long long request = Frame();
    ProbeScene::Instance()->PlaySceneTransition("Target");
    // The fade and the background load both begin with the request.
    EXPECT_TRUE(Transitioner().transitionRequested);
    EXPECT_TRUE(Transitioner().preloadFinished);
    EXPECT_TRUE(SceneLoader::Instance()->SceneLoadRequested());
    EXPECT_TRUE(Fade::Of(world).IsEnabled);
    EXPECT_GT(Fade::Of(world).CurrentColor.a, 0.0f);

    const int fadeFrames = RunUntil([&] { return Transitioner().fadeFinished; });
    EXPECT_GE(fadeFrames, 60);
    EXPECT_EQ(Active(), "Source");  // loaded long ago, held until the screen is dark
    EXPECT_EQ(RunUntilActive("Target", 5), 1);
    EXPECT_EQ(Events().At("Target.FirstFrame"), request + fadeFrames + 1);
    EXPECT_EQ(beforeChange, 1);
    EXPECT_EQ(Events().At("BeforeChange"), request + fadeFrames);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SceneTransitionerTest, TheFadeOutWaitsForItsDelayInUnscaledTime) {
    OpenSource({RowTo("Target", false, nullptr, 0.5f)});
    world.time.timeScale = 0.0f;  // a paused game still leaves
    ProbeScene::Instance()->PlaySceneTransition("Target");
    world.RunFrames(29);
    EXPECT_FALSE(Fade::Of(world).IsEnabled);
    world.RunFrames(2);
    EXPECT_TRUE(Fade::Of(world).IsEnabled);
    EXPECT_GT(RunUntilActive("Target", 200), 0);
}

TEST_F(SceneTransitionerTest, TheShortFormFadesInTheCurrentColourOverTheDefaultTime) {
    OpenSource({});
    ScreenFader::Instance()->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 0.2f));
    Transitioner().defaultFadeOutSecs = 0.5f;
    ProbeScene::Instance()->PlaySceneTransition("Target", false);
    EXPECT_EQ(Fade::Of(world).CurrentColor.r, 1.0f);
    const int fadeFrames = RunUntil([&] { return Transitioner().fadeFinished; });
    EXPECT_GE(fadeFrames, 30);
    EXPECT_LE(fadeFrames, 32);
    EXPECT_GT(RunUntilActive("Target", 5), 0);
}

// On the direct path the background load waits until the preload has issued
// its loads, and activation waits for it to be ready even after the fade.
TEST_F(SceneTransitionerTest, ADirectChangeWithAPreloadWaitsForIt) {
    auto preload = RegisterProbePreload(world, {10, 100, {}});
    OpenSource({RowTo("Target", false, preload)});
    const long long request = Frame();
    ProbeScene::Instance()->PlaySceneTransition("Target");
    EXPECT_EQ(Events().At("Preload.Load"), request);
    EXPECT_FALSE(SceneLoader::Instance()->SceneLoadRequested());

    EXPECT_GT(RunUntil([&] { return SceneLoader::Instance()->SceneLoadRequested(); }), 0);
    EXPECT_EQ(Frame(), Events().At("Preload.Requested"));
    EXPECT_GT(RunUntilActive("Target"), 0);
    EXPECT_GT(Events().At("Target.FirstFrame"), Events().At("Preload.Ready"));
    EXPECT_GT(Events().At("Preload.Ready"), request + 70);  // long after the 1 s fade
    // The request went with the leaving scene.
    EXPECT_FALSE(PreloadExists());
    EXPECT_EQ(Errors(), 0);
}

// Through the loading scene the request is carried over unstarted; the loading
// scene runs it, loads the target once its loads are issued, and lets the
// target in after its own 2 s fade-out.
TEST_F(SceneTransitionerTest, ThroughTheLoadingSceneThePreloadIsCarriedAcross) {
    auto preload = RegisterProbePreload(world, {5, 90, {}});
    OpenSource({RowTo("Target", true, preload)});
    const Engine::Color background = ViewCamera()->backgroundColor;

    ProbeScene::Instance()->PlaySceneTransition("Target");
    EXPECT_TRUE(Transitioner().preloadFinished);
    EXPECT_EQ(LoadingScene::Statics::Of(world).sceneToLoad, "Target");
    EXPECT_TRUE(SceneLoader::Instance()->SceneLoadRequested());  // "Loading", at once

    // Not run by the leaving scene...
    const long long request = Frame();
    while (Active() != "Loading" && Frame() < request + 300) {
        EXPECT_EQ(Events().At("Preload.Load"), -1);
        world.Step();
    }
    ASSERT_EQ(Active(), "Loading");
    // ...but by the loading scene, in its first frame.
    EXPECT_EQ(Events().At("Preload.Load"), Frame());
    EXPECT_TRUE(PreloadExists());
    world.Step();
    EXPECT_NE(ViewCamera()->backgroundColor, background);
    EXPECT_TRUE(LoadingScene::Instance()->particle->IsPlaying());

    ASSERT_GT(RunUntilActive("Target"), 0);
    const Timeline& t = Events();
    EXPECT_LT(t.At("Preload.Requested"), t.At("Preload.Ready"));
    EXPECT_GE(t.At("Target.FirstFrame"), t.At("Preload.Ready") + 120);  // the 2 s fade-out comes after
    EXPECT_FALSE(PreloadExists());
    EXPECT_EQ(ViewCamera()->backgroundColor, background);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SceneTransitionerTest, TheLoadingSceneShowsNoEffectOnceTheTitleHasTurnedItOff) {
    OpenSource({RowTo("Target", true)});
    LoadingScene::Statics::Of(world).isShowTransitionEffect = false;
    ProbeScene::Instance()->PlaySceneTransition("Target");
    ASSERT_GT(RunUntilActive("Loading"), 0);
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(LoadingScene::Instance()->particle->IsPlaying());
        world.Step();
    }
    EXPECT_GT(RunUntilActive("Target"), 0);
}

// A preload whose resources fail still ends: the loader keeps what loaded,
// the failures are logged, and the target opens.
TEST_F(SceneTransitionerTest, APreloadWithFailedResourcesStillLeadsToTheTarget) {
    // Fish the package has no art for, so only the template registered here loads.
    world.resources.RegisterTemplate("Prefabs/ArtAssets/Fish/Fish901", [](Engine::World& w) { return w.CreateObject("Fish901"); });
    auto preload = RegisterProbePreload(world, {0, 0, {901, 902}});
    OpenSource({RowTo("Target", true, preload)});
    ProbeScene::Instance()->PlaySceneTransition("Target");
    ASSERT_GT(RunUntilActive("Target"), 0);

    EXPECT_EQ(Errors("Failed to load resource (async)! Prefabs/ArtAssets/Fish/Fish902"), 1);
    EXPECT_EQ(Errors("Failed to load resource (async)! Images/Fish/Fish901"), 1);
    EXPECT_EQ(Errors("Failed to load resource (async)! Images/Fish/Fish902"), 1);
    EXPECT_EQ(Errors(), 3);
    // The loader it filled came across, its preloaded entries now the new scene's.
    ASSERT_TRUE(ProbeResourceLoader::HasInstance());
    ProbeResourceLoader* loader = ProbeResourceLoader::Instance();
    EXPECT_TRUE(loader->LoadsFinished());
    EXPECT_TRUE(loader->fishResDic.at(901)->fish);
    EXPECT_FALSE(loader->fishResDic.at(902)->fish);
    EXPECT_TRUE(ResourceLoader::Instance()->TemporaryResources().contains("Prefabs/ArtAssets/Fish/Fish901"));
    EXPECT_TRUE(ResourceLoader::Instance()->PreloadedResources().empty());
}

TEST_F(SceneTransitionerTest, ASecondRequestIsRefusedAndTheFirstGoesOn) {
    OpenSource({RowTo("Target", false), RowTo("Other", false)});
    ProbeScene::Instance()->PlaySceneTransition("Target");
    world.RunFrames(20);
    ProbeScene::Instance()->PlaySceneTransition("Other");
    EXPECT_EQ(Errors("[SceneTransitioner] Scene transition has already been requested! Ignoring scene transition request for Other"), 1);
    EXPECT_GT(RunUntilActive("Target", 200), 0);
    EXPECT_EQ(Errors(), 1);
}

TEST_F(SceneTransitionerTest, TheTableKeepsOneRowPerTargetAndMakesTheEffects) {
    world.resources.RegisterTemplate("Tests/TransitionEffect", [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("TransitionEffect");
        object->AddComponent<ZUNT::VR::EffectComponent>();
        return object;
    });
    Row withEffect = RowTo("Target", false);
    withEffect.transitionEffectParams.name = "Warp";
    withEffect.transitionEffectParams.template_ = world.resources.Load<Engine::TemplateAsset>("Tests/TransitionEffect");
    withEffect.playEffectAtCamera = true;
    OpenSource({withEffect, RowTo("Target", true), RowTo("Other", false)});

    EXPECT_EQ(Errors("[SceneTransitioner] Scene transition Target is in the transition table twice; the first row is used"), 1);
    ASSERT_EQ(Transitioner().sceneTransitionEventDic.size(), 2u);
    const Row* row = Transitioner().FindSceneTransitionEvent("Target");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->goToLoadingScene);
    ZUNT::VR::EffectComponent* effect = row->transitionEffect.Get();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->playAtTr.Get(), CameraManager::Instance()->cameraTransform.Get());
    EXPECT_FALSE(effect->hasPlayed);
    EXPECT_FALSE(Transitioner().FindSceneTransitionEvent("Other")->transitionEffect);

    ProbeScene::Instance()->PlaySceneTransition("Target");
    EXPECT_TRUE(effect->hasPlayed);
}

// Waits that never end: each is reported once after 30 s, and the change
// still happens when what it waited for finally comes.
TEST_F(SceneTransitionerTest, APreloadThatNeverIssuesItsLoadsIsReportedAndWaitedFor) {
    auto preload = RegisterProbePreload(world, {-1, 0, {}});
    OpenSource({RowTo("Target", false, preload)});
    ProbeScene::Instance()->PlaySceneTransition("Target");
    world.RunSeconds(29.0);
    EXPECT_EQ(Errors(), 0);
    world.RunSeconds(60.0);
    EXPECT_EQ(Errors("[SceneTransitioner] Preload request ProbePreload has not requested its resource loads after 30 seconds; Target waits"), 1);
    EXPECT_EQ(Errors("[SceneTransitioner] Preload request ProbePreload is not ready after 30 seconds; still waiting"), 1);
    EXPECT_EQ(Errors(), 2);
    EXPECT_EQ(Active(), "Source");
    EXPECT_FALSE(SceneLoader::Instance()->SceneLoadRequested());
}

TEST_F(SceneTransitionerTest, APreloadThatNeverGetsReadyInTheLoadingSceneIsReported) {
    auto preload = RegisterProbePreload(world, {0, -1, {}});
    OpenSource({RowTo("Target", true, preload)});
    ProbeScene::Instance()->PlaySceneTransition("Target");
    ASSERT_GT(RunUntilActive("Loading"), 0);
    world.RunSeconds(90.0);
    EXPECT_EQ(Errors("[LoadingScene] Preload request ProbePreload is not ready after 30 seconds; still waiting"), 1);
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(Active(), "Loading");
    // The target is loaded and held; nothing else changed.
    EXPECT_TRUE(SceneLoader::Instance()->SceneLoadRequested());
    EXPECT_FALSE(Fade::Of(world).IsEnabled);
}

TEST_F(SceneTransitionerTest, ASceneLoadThatNeverCompletesIsReportedAndGoesOnWhenFree) {
    OpenSource({RowTo("Target", false)});
    world.RegisterScene("Blocker", [](Engine::World&) {});
    // A held load ahead of it keeps the target's load from progressing.
    auto blocker = world.LoadSceneAsync("Blocker", Engine::LoadSceneMode::Additive);
    blocker->allowSceneActivation = false;
    ProbeScene::Instance()->PlaySceneTransition("Target");
    world.RunSeconds(45.0);
    EXPECT_EQ(Errors("[SceneTransitioner] Scene Target is still loading after 30 seconds; still waiting"), 1);
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(Active(), "Source");

    blocker->allowSceneActivation = true;
    EXPECT_GT(RunUntilActive("Target", 100), 0);
    EXPECT_EQ(Errors(), 1);
}

} // namespace
