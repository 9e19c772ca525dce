#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/scene/VRScene.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

namespace detail {
// The steps of the game scenes' opening that do not depend on the scene class.

/// The loading display exists from the first frame on, even in a scene that never shows it.
void TouchLoadingDisplay();
/// The platform lets the system back button leave the application.
void LetBackButtonLeaveApp(Engine::World& world);
/// Builds the scene's transition table and covers the screen at once.
void InitializeTransitionsInTheDark();
void ShowLoadingDisplay();
void HideLoadingDisplay();
void CalibrateCamera();
/// Fades the scene in over fadeInSecs and calls onFinished at the end, or
/// (fadeInSecs 0 or less) clears the overlay and calls it at once.
void FadeInScene(float fadeInSecs, std::function<void()> onFinished);
/// Reports, once, a scene whose preparation lasts past the stall limit; runs until stopped.
Engine::Routine WatchPreparation(std::string sceneName);
/// The back key (the platform's back button) went down this frame.
bool BackKeyWentDown(Engine::World& world);
void PlaySceneTransition(std::string_view sceneTransitionEventName);
void PlaySceneTransition(std::string sceneName, bool goToLoadingScene);
} // namespace detail

/// The root of every game scene, one per scene, over the scene root of the
/// framework. A game scene opens in the dark: at its first frame the rig,
/// the input and the hands are set up, the transition table is built, the
/// screen is covered and the 2D loading display shows; RunPreFadeInProcess
/// then prepares the scene, however many frames it takes; the camera is
/// calibrated; one frame later the display hides and the scene fades in over
/// fadeInSecs, and OnFadeInFinished follows. The scene leaves only through its
/// transitioner, and the back key quits the application in every game scene.
template <class T>
class MorvScene : public VRScene<T> {
public:
    // --- scene data -------------------------------------------------------------
    /// Length of the first fade-in; 0 or less shows the scene at once.
    float fadeInSecs = 1.0f;
    /// The opening neither shows nor hides the 2D loading display.
    bool dontShowLoading2D = false;

    /// Leaves through the transition of that name (the target scene's name).
    void PlaySceneTransition(std::string_view sceneTransitionEventName) {
        detail::PlaySceneTransition(sceneTransitionEventName);
    }
    /// The transitioner's short form: default fade, no preload, no effect.
    void PlaySceneTransition(std::string sceneName, bool goToLoadingScene) {
        detail::PlaySceneTransition(std::move(sceneName), goToLoadingScene);
    }

protected:
    /// The framework's opening (which ends in Initialize), then the steps every game scene adds.
    /// Overrides call this, before or after their own steps.
    void OnFirstFrame() override {
        VRScene<T>::OnFirstFrame();
        detail::TouchLoadingDisplay();
        detail::LetBackButtonLeaveApp(this->GetWorld());
    }

    void Initialize() override {
        detail::InitializeTransitionsInTheDark();
        this->StartRoutine(InitializeRoutine());
    }

    /// The opening sequence, from the loading display to the fade-in.
    virtual Engine::Routine InitializeRoutine() {
        if (!dontShowLoading2D) detail::ShowLoadingDisplay();
        const Engine::Scene* scene = this->Owner().GetScene();
        const Engine::RoutineHandle watch = this->StartRoutine(detail::WatchPreparation(scene ? scene->name : std::string()));
        co_await RunPreFadeInProcess();
        this->StopRoutine(watch);

        detail::CalibrateCamera();
        co_await Engine::NextFrame();

        if (!dontShowLoading2D) detail::HideLoadingDisplay();
        detail::FadeInScene(fadeInSecs, [self = Engine::Ref<MorvScene>(this)] {
            if (MorvScene* scene = self.Get()) scene->OnFadeInFinished();
        });
    }

    /// Prepares the scene while the screen is dark. An override runs its own
    /// steps and then this base routine to its end (which waits one frame).
    virtual Engine::Routine RunPreFadeInProcess() { co_await Engine::NextFrame(); }

    /// Once, when the first fade-in has ended.
    virtual void OnFadeInFinished() {}

    /// The back key quits at once, nothing saved beyond what is stored. Overrides call this.
    void Tick() override {
        Engine::World& world = this->GetWorld();
        if (detail::BackKeyWentDown(world)) world.application.Quit();
    }
};

} // namespace ZUNT::VR::Morv
