/*
 * Carries out the steps of opening, fading and leaving a game scene for the MorvScene template,
 * which decides their order. The display, transitioner, fader and camera manager are looked up at
 * each use, and a missing one is skipped. FadeInScene calls its callback even then, so that the
 * opening can complete.
 */
#include "game/foundation/scene/MorvScene.h"

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingDisplay2D.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "game/foundation/scene/StallWatch.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR::Morv::detail {

// The lookup itself is the purpose here, so the unused result is no reason to remove the call.
void TouchLoadingDisplay() { LoadingDisplay2D::Instance(); }

void LetBackButtonLeaveApp(Engine::World& world) { world.application.backButtonLeavesApp = true; }

void InitializeTransitionsInTheDark() {
    if (SceneTransitioner* transitioner = SceneTransitioner::Instance()) transitioner->Initialize();
    if (ScreenFader* fader = ScreenFader::Instance()) fader->SnapOut();
}

void ShowLoadingDisplay() {
    if (LoadingDisplay2D* display = LoadingDisplay2D::Instance()) display->Show();
}

void HideLoadingDisplay() {
    if (LoadingDisplay2D* display = LoadingDisplay2D::Instance()) display->Hide();
}

void CalibrateCamera() {
    if (CameraManager* camera = CameraManager::Instance()) camera->Calibrate();
}

void FadeInScene(float fadeInSecs, std::function<void()> onFinished) {
    ScreenFader* fader = ScreenFader::Instance();
    if (fadeInSecs > 0.0f && fader) {
        fader->FadeIn(fadeInSecs, std::move(onFinished));
        // The callback now belongs to the fader and must not be called below as well.
        return;
    }
    if (fader) fader->SnapIn();
    // Needed without a fader too: the loading scene, for one, lets its target in only after this
    // callback has set fadeFinished.
    if (onFinished) onFinished();
}

Engine::Routine WatchPreparation(std::string sceneName) {
    // Lives in the routine's own frame, so the time it has counted survives each wait.
    StallWatch watch;
    for (;;) {
        co_await Engine::NextFrame();
        // Unscaled time keeps the count running even when the game's time scale is zero.
        if (watch.Advance(Engine::World::Current()->time.unscaledDeltaTime))
            Debug::LogError(Debug::From{"MorvScene"}, "Scene {0} is still preparing after {1} seconds; still waiting",
                            sceneName, StallWatch::REPORT_AFTER_SECS);
    }
}

bool BackKeyWentDown(Engine::World& world) {
    return Platform::VrService::Of(world).GetKeyboard().GetKeyDown(Platform::KeyCode::Escape);
}

void PlaySceneTransition(std::string_view sceneTransitionEventName) {
    if (SceneTransitioner* transitioner = SceneTransitioner::Instance())
        transitioner->PlaySceneTransition(sceneTransitionEventName);
}

// The second argument selects this overload; a name alone goes to the one above.
void PlaySceneTransition(std::string sceneName, bool goToLoadingScene) {
    if (SceneTransitioner* transitioner = SceneTransitioner::Instance())
        transitioner->PlaySceneTransition(std::move(sceneName), goToLoadingScene);
}

} // namespace ZUNT::VR::Morv::detail
