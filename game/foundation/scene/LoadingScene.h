#pragma once

#include <string>
#include <string_view>

#include "game/foundation/scene/MorvScene.h"
#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The in-between scene "Loading": shown while the preload request that the
/// leaving scene carried over runs and the target scene loads in the
/// background; it fades out over 2 s and then lets the target in.
class LoadingScene : public MorvScene<LoadingScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Loading";
    static constexpr float FADE_OUT_SECS = 2.0f;

    /// What outlives every scene: the target, and whether the particle effect shows.
    struct Statics {
        /// Set by the transitioner before it loads "Loading".
        std::string sceneToLoad;
        /// The title turns it off when it leaves; nothing turns it back on during the run.
        bool isShowTransitionEffect = true;

        static Statics& Of(Engine::World& world);
    };

    // --- scene data -------------------------------------------------------------
    /// The camera's background while this scene is shown.
    Engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<Engine::ParticleSystem> particle;

    // --- state ------------------------------------------------------------------
    /// The camera's background before this scene changed it.
    Engine::Color beforeColor{0.0f};
    Engine::Ref<SceneTransitionPreloadRequest> preloadRequest;
    bool preloadFinished = false;
    bool fadeFinished = false;

    /// The scene "Loading" (its background, particle effect, fader and empty table).
    static void RegisterScene(Engine::World& world);

protected:
    void OnFirstFrame() override;
    /// Starts the carried preload and the target's load; ends without the base.
    Engine::Routine RunPreFadeInProcess() override;
    void OnFadeInFinished() override { fadeFinished = true; }

private:
    Engine::Routine LoadPreloadRequestRoutine(Engine::Ref<SceneTransitionPreloadRequest> request);
    Engine::Routine LoadNextSceneRoutine();
    void SetCameraBackground(const Engine::Color& color);
};

} // namespace ZUNT::VR::Morv
