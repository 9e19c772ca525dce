/*
 * Carries a scene change from request to activation. Initialize must run before transitions are
 * played by name, since it builds the lookup and the effects. The shorter PlaySceneTransition
 * forms end in the full one, which accepts a single request and starts routines for the fade, the
 * scene load and, on the direct path, the preload. These routines meet through preloadFinished and
 * fadeFinished: LoadNextSceneRoutine holds the loaded scene back until both are set.
 */
#include "game/foundation/scene/SceneTransitioner.h"

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingScene.h"
#include "game/foundation/scene/StallWatch.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr const char* CALLER = "SceneTransitioner";
}

// The dictionary stores row positions, so rows must not be reordered or removed afterwards. With
// rows Title, Stage, Title it ends up as Title to 0 and Stage to 1. A row without an effect
// template keeps a null effect, which playing takes as no effect.
void SceneTransitioner::Initialize() {
    sceneTransitionEventDic.clear();
    for (size_t i = 0; i < sceneTransitionEvents.size(); ++i) {
        SceneTransitionEvent& row = sceneTransitionEvents[i];
        if (row.transitionEffectParams.template_) {
            // The camera transform has to be in the parameters before CreateEffect uses them.
            // Without a camera manager the row's own transform stays.
            if (row.playEffectAtCamera) {
                if (CameraManager* camera = CameraManager::Instance())
                    row.transitionEffectParams.playAtTransform = camera->cameraTransform;
            }
            row.transitionEffect = row.transitionEffectParams.CreateEffect(&Owner());
        }
        // One row per target: a second row for the same scene is a data mistake, and the first one stays.
        if (!sceneTransitionEventDic.emplace(row.sceneName, i).second)
            DEBUG_LOG_ERROR("Scene transition {0} is in the transition table twice; the first row is used", row.sceneName);
    }
}

const SceneTransitioner::SceneTransitionEvent* SceneTransitioner::FindSceneTransitionEvent(std::string_view sceneName) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto it = sceneTransitionEventDic.find(sceneName);
    return it == sceneTransitionEventDic.end() ? nullptr : &sceneTransitionEvents[it->second];
}

void SceneTransitioner::PlaySceneTransition(std::string_view sceneTransitionEventName) {
    const SceneTransitionEvent* row = FindSceneTransitionEvent(sceneTransitionEventName);
    if (!row) {
        // Nothing starts, so a later request for a row that exists still works.
        const Engine::Scene* scene = Owner().GetScene();
        DEBUG_LOG_ERROR("Scene transition {0} is not in the transition table of scene {1}! Ignoring scene transition request",
                        sceneTransitionEventName, scene ? scene->name : std::string());
        return;
    }
    PlaySceneTransition(*row);
}

void SceneTransitioner::PlaySceneTransition(const SceneTransitionEvent& row) {
    // Get yields null when the row has no effect or it has been destroyed, and the full form then
    // plays none.
    PlaySceneTransition(row.sceneName, row.goToLoadingScene, row.preloadRequestTemplate, row.transitionEffect.Get(),
                        row.fadeDelaySecs, row.fadeSecs, row.fadeColor, row.returnFadeToDefaultColor);
}

void SceneTransitioner::PlaySceneTransition(std::string sceneName, bool goToLoadingScene) {
    PlaySceneTransition(std::move(sceneName), goToLoadingScene, defaultFadeOutSecs);
}

void SceneTransitioner::PlaySceneTransition(std::string sceneName, bool goToLoadingScene, float fadeSecs) {
    ScreenFader* fader = ScreenFader::Instance();
    // The colour is read at the time of the request, so a fade in the short forms keeps whatever
    // colour the overlay has then.
    const Engine::Color color = fader ? fader->CurrentColor() : Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    PlaySceneTransition(std::move(sceneName), goToLoadingScene, nullptr, nullptr, 0.0f, fadeSecs, color, false);
}

void SceneTransitioner::PlaySceneTransition(std::string sceneName, bool goToLoadingScene,
                                            std::shared_ptr<const Engine::TemplateAsset> preloadRequestTemplate,
                                            EffectComponent* transitionEffect, float fadeDelaySecs, float fadeSecs,
                                            Engine::Color fadeColor, bool returnFadeToDefaultColor) {
    if (transitionRequested) {
        DEBUG_LOG_ERROR("Scene transition has already been requested! Ignoring scene transition request for {0}", sceneName);
        return;
    }
    // Set before the effect and the template run, so a request they might trigger in turn is
    // refused.
    transitionRequested = true;
    Engine::World& world = GetWorld();

    // The effect starts with the request, not with the fade; fadeDelaySecs is the time it gets
    // before the screen begins to darken.
    if (transitionEffect) transitionEffect->PlayEffect();

    if (preloadRequestTemplate) {
        Engine::SceneObject* instance = world.Instantiate(*preloadRequestTemplate);
        preloadRequest = instance ? instance->GetComponent<SceneTransitionPreloadRequest>() : nullptr;
        if (!preloadRequest) {
            // A template without its request would hold the change for ever; it goes on without a preload.
            DEBUG_LOG_ERROR("Preload request template {0} has no SceneTransitionPreloadRequest; going to {1} without a preload",
                            preloadRequestTemplate->path, sceneName);
            if (instance) world.Destroy(instance);
        }
    }
    // With no request there is nobody to set this flag later, and the final wait in
    // LoadNextSceneRoutine would never end.
    if (!preloadRequest) preloadFinished = true;

    std::string sceneToLoad = sceneName;
    if (goToLoadingScene) {
        if (SceneTransitionPreloadRequest* request = preloadRequest.Get()) {
            // The loading scene finds it there and runs it.
            world.KeepAcrossLoads(request->GetSceneObject());
            // The preload counts as finished here because this scene does not run it: Load is left
            // to the loading scene, and waiting for it would block the way there.
            preloadFinished = true;
        }
        // The true target is left in the loading scene's statics before the load starts, while the
        // local name is switched to the loading scene.
        LoadingScene::Statics::Of(world).sceneToLoad = sceneName;
        sceneToLoad = std::string(LOADING_SCENE);
    } else if (preloadRequest) {
        StartRoutine(LoadPreloadRequestRoutine());
    }

    // Fade and load run side by side, and the slower one sets the moment of change. With a delay
    // of 0.5 s and a fade of 1 s, a load of 3 s changes scene after about 3 s, a load of 1 s after
    // about 1.5 s.
    StartRoutine(DelayedFadeRoutine(fadeDelaySecs, fadeSecs, fadeColor, returnFadeToDefaultColor));
    StartRoutine(LoadNextSceneRoutine(std::move(sceneToLoad)));
}

std::string SceneTransitioner::PreloadRequestName() const {
    const SceneTransitionPreloadRequest* request = preloadRequest.Get();
    return request ? request->Owner().Name() : std::string("(gone)");
}

Engine::Routine SceneTransitioner::DelayedFadeRoutine(float fadeDelaySecs, float fadeSecs, Engine::Color fadeColor,
                                                      bool returnFadeToDefaultColor) {
    float timer = 0.0f;
    // A delay of 0 skips the loop and fades at once. A delay of 0.05 s with frames of 0.02 s waits
    // three frames, as the timer passes 0.02 and 0.04 and stops at 0.06.
    while (timer < fadeDelaySecs) {
        timer += GetWorld().time.unscaledDeltaTime;
        co_await Engine::NextFrame();
    }
    // The fader calls back later, perhaps when this component is gone, hence the Ref instead of a
    // plain this.
    Engine::Ref<SceneTransitioner> self(this);
    ScreenFader::Instance()->FadeOut(fadeSecs, fadeColor, returnFadeToDefaultColor, [self] {
        if (SceneTransitioner* transitioner = self.Get()) transitioner->fadeFinished = true;
    });
}

Engine::Routine SceneTransitioner::LoadPreloadRequestRoutine() {
    preloadRequest->Load();
    // A request destroyed meanwhile has nothing left to wait for.
    Engine::Routine ready = WaitUntilWatched(
        [self = Engine::Ref<SceneTransitioner>(this)] {
            SceneTransitioner* t = self.Get();
            return !t || !t->preloadRequest || t->preloadRequest->IsReady();
        },
        CALLER,
        Engine::TryFormat("Preload request {0} is not ready after {1} seconds; still waiting", PreloadRequestName(),
                          StallWatch::REPORT_AFTER_SECS)
            .value_or("Preload request is not ready; still waiting"));
    // Awaited apart from the call: GCC 12 destroys the temporaries of a co_await's own expression twice.
    co_await ready;
    // Also reached when the request was destroyed during the wait, so its loss cannot hold up the
    // change.
    preloadFinished = true;
}

Engine::Routine SceneTransitioner::LoadNextSceneRoutine(std::string scene) {
    // On the way to the loading scene a request may exist but has not been started, so waiting for
    // its loads here would never end.
    if (preloadRequest && scene != LOADING_SCENE) {
        Engine::Routine requested = WaitUntilWatched(
            [self = Engine::Ref<SceneTransitioner>(this)] {
                SceneTransitioner* t = self.Get();
                return !t || !t->preloadRequest || t->preloadRequest->ResourceLoadsRequested();
            },
            CALLER,
            Engine::TryFormat("Preload request {0} has not requested its resource loads after {1} seconds; {2} waits",
                              PreloadRequestName(), StallWatch::REPORT_AFTER_SECS, scene)
                .value_or(scene));
        co_await requested;
    }

    SceneLoader* loader = SceneLoader::Instance();
    std::shared_ptr<Engine::AsyncOperation> operation = loader ? loader->LoadSceneAsync(scene, false) : nullptr;
    if (!operation) co_return;  // refused; the scene loader has said why
    // Held back before the first wait below; otherwise the new scene could appear before the fade
    // has ended.
    operation->allowSceneActivation = false;

    // Progress of 0.9 already counts as loaded, because activation is still held back at this
    // point.
    Engine::Routine loaded = WaitUntilWatched(
        [operation] { return operation->Progress() >= 0.9f; }, CALLER,
        Engine::TryFormat("Scene {0} is still loading after {1} seconds; still waiting", scene, StallWatch::REPORT_AFTER_SECS)
            .value_or(scene));
    co_await loaded;
    while (!(preloadFinished && fadeFinished)) co_await Engine::NextFrame();

    // Activation comes last because it lets the new scene replace this one, and this component
    // goes with its scene.
    SceneLoader::Instance()->PostLoadAsync();
    operation->allowSceneActivation = true;
}

} // namespace ZUNT::VR::Morv
