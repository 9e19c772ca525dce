/*
 * Bridges two scenes: it runs a carried preload and loads the target in the background, holding
 * the target back until the preload and this scene's own fade-in have both finished.
 * RunPreFadeInProcess starts two routines that run side by side and meet through preloadFinished
 * and fadeFinished. The target's name and the effect switch are read from the world-scoped
 * Statics, so they must be set before this scene opens. At the end the screen fades out, and the
 * fade's callback lets the target activate.
 */
#include "game/foundation/scene/LoadingScene.h"

#include <memory>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/scene/StallWatch.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr const char* CALLER = "LoadingScene";

// If formatting fails, the raw format is used, so a report still has its text.
std::string StallText(std::string_view format, std::string_view name) {
    return Engine::TryFormat(format, name, StallWatch::REPORT_AFTER_SECS).value_or(std::string(format));
}
} // namespace

LoadingScene::Statics& LoadingScene::Statics::Of(Engine::World& world) { return world.Value<Statics>(); }

void LoadingScene::SetCameraBackground(const Engine::Color& color) {
    CameraManager* rig = CameraManager::Instance();
    ::ZUNT::VR::VRCamera* vrCamera = rig ? rig->VRCamera() : nullptr;
    if (Engine::Camera* camera = vrCamera ? vrCamera->camera.Get() : nullptr) camera->backgroundColor = color;
}

void LoadingScene::OnFirstFrame() {
    CameraManager* rig = CameraManager::Instance();
    ::ZUNT::VR::VRCamera* vrCamera = rig ? rig->VRCamera() : nullptr;
    // The old color is saved before it is overwritten, since the callback of the fade-out puts it
    // back.
    if (Engine::Camera* camera = vrCamera ? vrCamera->camera.Get() : nullptr) {
        beforeColor = camera->backgroundColor;
        camera->backgroundColor = backgroundColor;
    }
    if (!Statics::Of(GetWorld()).isShowTransitionEffect) {
        if (Engine::ParticleSystem* effect = particle.Get()) effect->Stop();
    }
    MorvScene::OnFirstFrame();
}

Engine::Routine LoadingScene::RunPreFadeInProcess() {
    // The one the leaving scene kept across the change, if it carried one.
    preloadRequest = GetWorld().FindObjectOfType<SceneTransitionPreloadRequest>();
    // Either branch leads to preloadFinished being set; without the else, LoadNextSceneRoutine
    // would wait for ever when no request was carried over.
    if (preloadRequest)
        StartRoutine(LoadPreloadRequestRoutine(preloadRequest));
    else
        preloadFinished = true;
    // Started, not awaited: the load waits for fadeFinished, and the fade-in begins only after
    // this routine has ended, so awaiting it here would leave the scene dark.
    StartRoutine(LoadNextSceneRoutine());
    co_await Engine::NextFrame();
}

Engine::Routine LoadingScene::LoadPreloadRequestRoutine(Engine::Ref<SceneTransitionPreloadRequest> request) {
    const std::string name = request->Owner().Name();
    request->Load();
    // Awaited apart from the call: GCC 12 destroys the temporaries of a co_await's own expression twice.
    Engine::Routine ready = WaitUntilWatched([request] { return !request || request->IsReady(); }, CALLER,
                                             StallText("Preload request {0} is not ready after {1} seconds; still waiting", name));
    co_await ready;
    // The wait above also ends when the request has vanished, so it is looked up again before use.
    if (SceneTransitionPreloadRequest* done = request.Get()) GetWorld().Destroy(done->GetSceneObject());
    co_await Engine::NextFrame();
    preloadFinished = true;
}

Engine::Routine LoadingScene::LoadNextSceneRoutine() {
    const std::string target = Statics::Of(GetWorld()).sceneToLoad;
    // The target's load is held back until the request has asked for its own resources or is gone,
    // not until those resources have arrived.
    if (preloadRequest) {
        Engine::Ref<SceneTransitionPreloadRequest> request = preloadRequest;
        const std::string name = request->Owner().Name();
        Engine::Routine requested = WaitUntilWatched(
            [request] { return !request || request->ResourceLoadsRequested(); }, CALLER,
            Engine::TryFormat("Preload request {0} has not requested its resource loads after {1} seconds; {2} waits",
                              name, StallWatch::REPORT_AFTER_SECS, target)
                .value_or(target));
        co_await requested;
    }

    SceneLoader* loader = SceneLoader::Instance();
    std::shared_ptr<Engine::AsyncOperation> operation = loader ? loader->LoadSceneAsync(target, true) : nullptr;
    // A missing loader ends the routine here too, with no fade-out started.
    if (!operation) co_return;  // refused; the scene loader has said why
    // Set before the first wait on the operation, or the target could come in ahead of the preload
    // and the fade.
    operation->allowSceneActivation = false;
    // A progress of 0.9 counts as loaded here, while activation is still held back.
    Engine::Routine loaded = WaitUntilWatched([operation] { return operation->Progress() >= 0.9f; }, CALLER,
                                              StallText("Scene {0} is still loading after {1} seconds; still waiting", target));
    // Both flags are then polled once per frame, so a load that completes during the fade-in still
    // waits for the fade to end.
    co_await loaded;
    while (!(preloadFinished && fadeFinished)) co_await Engine::NextFrame();

    // With the switch off, OnFirstFrame has already stopped the effect.
    if (Statics::Of(GetWorld()).isShowTransitionEffect) {
        if (Engine::ParticleSystem* effect = particle.Get()) effect->Stop();
    }
    // The callback shares ownership of the operation but only refers to the scene, so the target
    // is activated even if the scene object has gone by then.
    Engine::Ref<LoadingScene> self(this);
    ScreenFader::Instance()->FadeOut(FADE_OUT_SECS, [self, operation] {
        // Restored while the screen is covered, just before the target comes in.
        if (LoadingScene* scene = self.Get()) scene->SetCameraBackground(scene->beforeColor);
        operation->allowSceneActivation = true;
    });
}

// --- the scene --------------------------------------------------------------------

void LoadingScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        // No rows: the loading scene leaves through the scene loader itself.
        GameSceneParts::AddFaderAndTransitioner(w, {});
        auto* scene = w.CreateObject("LoadingScene")->AddComponent<LoadingScene>();
        scene->backgroundColor = Engine::Color(0.02f, 0.03f, 0.06f, 1.0f);
        scene->fadeInSecs = 0.5f;
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);

        Engine::SceneObject* effect = w.CreateObject("LoadingParticle", scene->GetSceneObject());
        effect->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 1.2f, 2.0f));
        // Plays by itself from its first step, unless the scene stops it at its first frame.
        auto* particles = effect->AddComponent<Engine::ParticleSystem>();
        particles->useUnscaledTime = true;
        // OnFirstFrame and LoadNextSceneRoutine stop the effect through this reference.
        scene->particle = particles;
    });
}

} // namespace ZUNT::VR::Morv
