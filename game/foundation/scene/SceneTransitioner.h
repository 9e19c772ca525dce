#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectParams.h"
#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The one way out of a game scene. Each scene places one, with its table of
/// transitions keyed by the target scene's name. Playing a transition takes
/// the first request only: it plays the row's effect, instantiates its
/// preload request, fades out after the row's delay and loads the target in
/// the background, activating it once the load is at 90 %, the preload is
/// ready and the fade has ended. A row may go through the loading scene
/// instead, which then runs the preload and loads the target.
class SceneTransitioner : public SingletonComponent<SceneTransitioner> {
public:
    /// The in-between scene.
    static constexpr std::string_view LOADING_SCENE = "Loading";

    /// One row of a scene's table.
    struct SceneTransitionEvent {
        /// The target scene, and the row's key.
        std::string sceneName;
        bool goToLoadingScene = false;
        /// An object template carrying a SceneTransitionPreloadRequest; none for no preload.
        std::shared_ptr<const Engine::TemplateAsset> preloadRequestTemplate;
        /// Unscaled seconds between the request and the start of the fade-out.
        float fadeDelaySecs = 0.0f;
        float fadeSecs = 1.0f;
        Engine::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
        /// After the fade-out, blend the overlay back to the fader's default colour.
        bool returnFadeToDefaultColor = false;
        /// The transition effect; its template may be empty.
        EffectParams transitionEffectParams;
        bool playEffectAtCamera = false;
        /// Made by Initialize from the description; not scene data.
        Engine::Ref<EffectComponent> transitionEffect;
    };

    // --- scene data -------------------------------------------------------------
    /// Fade-out time of the short forms.
    float defaultFadeOutSecs = 1.0f;
    std::vector<SceneTransitionEvent> sceneTransitionEvents;

    // --- state --------------------------------------------------------------------
    /// Row index by target scene; built by Initialize.
    std::map<std::string, size_t, std::less<>> sceneTransitionEventDic;
    Engine::Ref<SceneTransitionPreloadRequest> preloadRequest;
    /// Set by the first request and never cleared: the transitioner dies with its scene.
    bool transitionRequested = false;
    bool preloadFinished = false;
    bool fadeFinished = false;

    /// Builds the table and creates the rows' effects; the scene root calls it in its first frame.
    void Initialize();

    /// Plays the row for that target; a name not in the table is reported and changes nothing.
    void PlaySceneTransition(std::string_view sceneTransitionEventName);
    void PlaySceneTransition(const SceneTransitionEvent& sceneTransitionEvent);
    /// The full form.
    void PlaySceneTransition(std::string sceneName, bool goToLoadingScene,
                             std::shared_ptr<const Engine::TemplateAsset> preloadRequestTemplate,
                             EffectComponent* transitionEffect, float fadeDelaySecs, float fadeSecs,
                             Engine::Color fadeColor, bool returnFadeToDefaultColor);
    /// No preload, no effect, no delay, defaultFadeOutSecs, the overlay's current colour.
    void PlaySceneTransition(std::string sceneName, bool goToLoadingScene);
    /// The same with the given fade time.
    void PlaySceneTransition(std::string sceneName, bool goToLoadingScene, float fadeSecs);

    /// The row for that target, or null.
    const SceneTransitionEvent* FindSceneTransitionEvent(std::string_view sceneName) const;

private:
    Engine::Routine DelayedFadeRoutine(float fadeDelaySecs, float fadeSecs, Engine::Color fadeColor,
                                       bool returnFadeToDefaultColor);
    Engine::Routine LoadPreloadRequestRoutine();
    Engine::Routine LoadNextSceneRoutine(std::string scene);
    /// The request's object name, for the log.
    std::string PreloadRequestName() const;
};

} // namespace ZUNT::VR::Morv
